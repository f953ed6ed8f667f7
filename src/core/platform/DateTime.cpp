/*
 * Converts between the stored day-count doubles and civil dates, times, Qt date types and locale
 * text. Every decoder first passes the value through split, which yields whole days since
 * 1899-12-30 plus milliseconds into the day. Days are moved to the Unix epoch with the 25569-day
 * offset and converted by an era-based proleptic Gregorian algorithm that works in 400-year
 * cycles. The current moment comes from a replaceable clock held in one function-local static, so
 * setClock changes what every later now() call returns.
 */
#include "platform/DateTime.h"

#include <QLocale>
#include <cmath>

namespace {

constexpr int64_t MSecsPerDay = 86400000;
// Days from 1899-12-30 to 1970-01-01.
constexpr int64_t UnixEpochOffset = 25569;

// The static is built on first use; an empty function here means the system clock.
ClockFunction &clockFunction()
{
    static ClockFunction clock;
    return clock;
}

// Days since 1970-01-01 from a civil date and back (proleptic Gregorian).
int64_t daysFromCivil(int64_t y, unsigned m, unsigned d)
{
    // Counts the year from 1 March, so January and February belong to the year before and the leap
    // day falls at the year's end.
    y -= m <= 2;
    // The 400-year era is found by floor division, so negative years also land in the right era.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of the March-based year; e.g. 1 January (m = 1): (153 * 10 + 2) / 5 + 0 = 306.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // Here 719468 is the day count from 0000-03-01 to 1970-01-01; e.g. 1970-01-01 gives era 4, doe
    // 135080, and 4 * 146097 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void civilFromDays(int64_t z, int64_t &y, unsigned &m, unsigned &d)
{
    // Shifts the count so that day 0 is 0000-03-01, the start of an era.
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Subtracting and adding the leap days of the 4-, 100- and 400-year cycles lets one division
    // by 365 give the year of the era.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    // March-based months 10 and 11 become January and February, which moves them into the next
    // civil year.
    m = mp + (mp < 10 ? 3 : -9);
    y += m <= 2;
}

// Whole days since 1899-12-30 and milliseconds into the day. The date is the
// integer part; the time is the fraction's magnitude, rounded to the
// millisecond with the carry going into the day.
void split(DateTime value, int64_t &days, int64_t &msecs)
{
    // A NaN or infinite value is read as the base date at midnight.
    if (!std::isfinite(value))
        value = 0;
    if (value >= 0) {
        // Rounding the whole value to milliseconds carries into the day; e.g. 0.9999999999 gives
        // 86400000 ms, which is day 1 at 0 ms.
        const auto total = static_cast<int64_t>(std::llround(value * MSecsPerDay));
        days = total / MSecsPerDay;
        msecs = total % MSecsPerDay;
        return;
    }
    // For negative values the fraction's magnitude is the time; e.g. -1.25 gives day -1 at 06:00.
    double whole = 0;
    const double fraction = std::modf(value, &whole);
    days = static_cast<int64_t>(whole);
    msecs = std::llround(-fraction * MSecsPerDay);
    // A fraction that rounds to a whole day moves the day one further back; e.g. -1.9999999999
    // gives day -2 at 0 ms.
    if (msecs >= MSecsPerDay) {
        msecs -= MSecsPerDay;
        --days;
    }
}

} // namespace

DateTime systemNow()
{
    return fromQDateTime(QDateTime::currentDateTime());
}

DateTime now()
{
    const ClockFunction &clock = clockFunction();
    return clock ? clock() : systemNow();
}

void setClock(ClockFunction clock)
{
    clockFunction() = std::move(clock);
}

void decodeDate(DateTime value, uint16_t &year, uint16_t &month, uint16_t &day)
{
    int64_t days = 0, msecs = 0;
    split(value, days, msecs);
    int64_t y = 0;
    unsigned m = 0, d = 0;
    // Subtracting the offset turns the value into days since 1970-01-01; e.g. 25569.5 gives
    // 1970-01-01.
    civilFromDays(days - UnixEpochOffset, y, m, d);
    year = static_cast<uint16_t>(y);
    month = static_cast<uint16_t>(m);
    day = static_cast<uint16_t>(d);
}

void decodeTime(DateTime value, uint16_t &hour, uint16_t &minute, uint16_t &second, uint16_t &msec)
{
    int64_t days = 0, msecs = 0;
    split(value, days, msecs);
    hour = static_cast<uint16_t>(msecs / 3600000);
    minute = static_cast<uint16_t>(msecs / 60000 % 60);
    second = static_cast<uint16_t>(msecs / 1000 % 60);
    msec = static_cast<uint16_t>(msecs % 1000);
}

DateTime encodeDate(int year, int month, int day)
{
    // Adds the offset back; e.g. 1970-01-01 gives 25569.0.
    return static_cast<double>(daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day))
                               + UnixEpochOffset);
}

DateTime encodeTime(int hour, int minute, int second, int msec)
{
    // The time as a fraction of a day; e.g. 12:00:00 gives 43200000 / 86400000 = 0.5.
    return (((hour * 60.0 + minute) * 60.0 + second) * 1000.0 + msec) / MSecsPerDay;
}

DateTime encodeDateTime(int year, int month, int day, int hour, int minute, int second, int msec)
{
    return encodeDate(year, month, day) + encodeTime(hour, minute, second, msec);
}

int dayOfWeek(DateTime value)
{
    int64_t days = 0, msecs = 0;
    split(value, days, msecs);
    // 1899-12-30 was a Saturday (7).
    const int64_t r = ((days % 7) + 7) % 7;
    // Remainder 0 (Saturday) gives 7, and remainder 1 gives 1 (Sunday).
    return static_cast<int>((r + 6) % 7) + 1;
}

void decodeIsoWeekMonth(DateTime value, uint16_t &year, uint16_t &month)
{
    int64_t days = 0, msecs = 0;
    split(value, days, msecs);
    // The whole-day value drops the time, and (d + 5) % 7 + 1 turns Sunday 1 into 7 and Monday 2
    // into 1.
    const int isoWeekDay = (dayOfWeek(static_cast<double>(days)) + 5) % 7 + 1; // Monday 1 .. Sunday 7
    // The Thursday of the same Monday-based week; e.g. a Sunday (7) steps back three days.
    const int64_t thursday = days + (4 - isoWeekDay);
    uint16_t day = 0;
    decodeDate(static_cast<double>(thursday), year, month, day);
}

QDateTime toQDateTime(DateTime value)
{
    uint16_t y, mo, d, h, mi, s, ms;
    decodeDate(value, y, mo, d);
    decodeTime(value, h, mi, s, ms);
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms));
}

DateTime fromQDateTime(const QDateTime &value)
{
    const QDate date = value.date();
    const QTime time = value.time();
    // The date and clock fields are taken as they stand; no time-zone conversion is applied.
    return encodeDateTime(date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second(),
                          time.msec());
}

QString dateTimeToStr(DateTime value)
{
    const QLocale locale = QLocale::system();
    const QDateTime moment = toQDateTime(value);
    QString text = locale.toString(moment.date(), QLocale::ShortFormat);
    int64_t days = 0, msecs = 0;
    split(value, days, msecs);
    // Only a value exactly at midnight, after rounding to the millisecond, shows the date alone.
    if (msecs != 0) {
        // The long time format may carry a time-zone name; a note's date line
        // wants the clock time only.
        QString format = locale.timeFormat(QLocale::LongFormat);
        format.remove(QLatin1Char('t'));
        text += QLatin1Char(' ') + locale.toString(moment.time(), format.trimmed());
    }
    return text;
}
