/*
 * Reads and writes the dates, times, durations and colour scheme names that scripts use. Each
 * parser trims the text, matches it against an anchored pattern, and lets QDate or QTime refuse
 * values that cannot exist, such as 2023-02-30 or 25:00. Only then does it encode the value as a
 * day count plus a fraction of a day. The formatters first round a moment to the whole second in
 * partsOf, and then print its parts.
 */
#include "cli/ScriptValues.h"

#include "texts/BuiltInTexts.h"
#include "texts/UiTexts.h"

#include <QDate>
#include <QRegularExpression>
#include <array>
#include <cmath>

namespace {

// The note dialog's scheme items; their English names are the built-in
// texts of their rows.
QString englishSchemeName(int scheme)
{
    // scheme must be an index into ColorSchemeNames; both callers loop over exactly its size.
    return BuiltInTexts::english(ColorSchemeNames[static_cast<size_t>(scheme)]);
}

constexpr qint64 SecondsPerDay = 86400;
// Ten years of 365 days: 315,360,000 seconds.
constexpr qint64 LongestDuration = 3650 * SecondsPerDay;

std::optional<QDate> dateOf(const QString &year, const QString &month, const QString &day)
{
    const QDate date(year.toInt(), month.toInt(), day.toInt());
    // The pattern allows years 0000..9999, so the lower limit is enforced here; an impossible day
    // makes the QDate invalid.
    if (!date.isValid() || date.year() < 1900 || date.year() > 9999)
        return std::nullopt;
    return date;
}

std::optional<QTime> timeOf(const QString &hour, const QString &minute, const QString &second)
{
    // A missing seconds group counts as 0; QTime refuses hours above 23 and minutes or seconds
    // above 59.
    const QTime time(hour.toInt(), minute.toInt(), second.isEmpty() ? 0 : second.toInt());
    if (!time.isValid())
        return std::nullopt;
    return time;
}

DateTime encode(const QDate &date)
{
    return encodeDate(date.year(), date.month(), date.day());
}

DateTime encode(const QTime &time)
{
    return encodeTime(time.hour(), time.minute(), time.second());
}

struct Parts
{
    int year, month, day, hour, minute, second;
};

// Rounded to the second, so 10:15:00 never reads back as 10:14:59.
Parts partsOf(DateTime moment)
{
    // Example: 10:15 is 36900 seconds, and a stored 0.4270833 gives 36899.99…, which rounds back
    // to 36900. The floor below keeps secondOfDay in 0..86399 even for moments before day 0.
    const double seconds = std::round(moment * SecondsPerDay);
    const double days = std::floor(seconds / SecondsPerDay);
    const qint64 secondOfDay = static_cast<qint64>(seconds - days * SecondsPerDay);
    uint16_t year = 0, month = 0, day = 0;
    decodeDate(days, year, month, day);
    // For 36900 seconds this gives 36900/3600 = 10 hours, (36900/60) % 60 = 15 minutes and 0
    // seconds.
    return {year, month, day, int(secondOfDay / 3600), int(secondOfDay / 60 % 60), int(secondOfDay % 60)};
}

} // namespace

namespace ScriptValues {

std::optional<DateTime> parseDateTime(const QString &text)
{
    static const QRegularExpression pattern(
        QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2}) (\\d{1,2}):(\\d{2})(?::(\\d{2}))?$"));
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    const std::optional<QDate> date = dateOf(match.captured(1), match.captured(2), match.captured(3));
    const std::optional<QTime> time = timeOf(match.captured(4), match.captured(5), match.captured(6));
    if (!date || !time)
        return std::nullopt;
    // The day number plus the fraction: a date and 12:00 give date + 0.5.
    return encode(*date) + encode(*time);
}

std::optional<DateTime> parseDate(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})$"));
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    const std::optional<QDate> date = dateOf(match.captured(1), match.captured(2), match.captured(3));
    if (!date)
        return std::nullopt;
    return encode(*date);
}

std::optional<DateTime> parseTimeOfDay(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,2}):(\\d{2})$"));
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    const std::optional<QTime> time = timeOf(match.captured(1), match.captured(2), QString());
    if (!time)
        return std::nullopt;
    return encode(*time);
}

std::optional<qint64> parseDuration(const QString &text)
{
    // At most twelve digits, so toLongLong cannot overflow before the range check below.
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,12})([smhd])$"));
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    const qint64 count = match.captured(1).toLongLong();
    const QChar unit = match.captured(2).at(0);
    // Any letter other than s, m or h must be d, since the pattern allows only these four.
    const qint64 unitSeconds = unit == u's' ? 1 : unit == u'm' ? 60 : unit == u'h' ? 3600 : SecondsPerDay;
    // Dividing the limit, rather than multiplying the count, keeps count * unitSeconds from
    // overflowing. "3650d" passes, while "3651d" and "0s" fail.
    if (count <= 0 || count > LongestDuration / unitSeconds)
        return std::nullopt;
    return count * unitSeconds;
}

DateTime addSeconds(DateTime from, qint64 seconds)
{
    // from is rounded to a whole second first, so the result always lies on a second.
    const double total = std::round(from * SecondsPerDay) + static_cast<double>(seconds);
    return total / SecondsPerDay;
}

int schemeByName(const QString &name, const UiTexts *texts)
{
    const QString wanted = name.trimmed();
    if (wanted.isEmpty())
        return -1;
    for (int i = 0; i < static_cast<int>(ColorSchemeNames.size()); ++i) {
        // Each scheme is compared in English and then in translation before the next one is tried,
        // so the lowest index with a match wins.
        if (wanted.compare(englishSchemeName(i), Qt::CaseInsensitive) == 0)
            return i;
        // With no texts only the English names count; an empty translation never matches.
        const QString translated = texts ? texts->text(ColorSchemeNames[static_cast<size_t>(i)]).trimmed() : QString();
        if (!translated.isEmpty() && wanted.compare(translated, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString schemeNames()
{
    QStringList names;
    for (int i = 0; i < static_cast<int>(ColorSchemeNames.size()); ++i)
        names.append(englishSchemeName(i));
    return names.join(QStringLiteral(", "));
}

QString formatDate(DateTime date)
{
    const Parts p = partsOf(date);
    return QString::asprintf("%04d-%02d-%02d", p.year, p.month, p.day);
}

QString formatMinute(DateTime moment)
{
    const Parts p = partsOf(moment);
    return QString::asprintf("%04d-%02d-%02d %02d:%02d", p.year, p.month, p.day, p.hour, p.minute);
}

QString formatIso(DateTime moment)
{
    const Parts p = partsOf(moment);
    return QString::asprintf("%04d-%02d-%02dT%02d:%02d:%02d", p.year, p.month, p.day, p.hour, p.minute, p.second);
}

} // namespace ScriptValues
