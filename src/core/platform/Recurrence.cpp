/*
 * Parses a short iCalendar text (one DTSTART, optional RRULE, any RDATE and EXDATE lines) into a
 * Recurrence and finds the occurrence after a moment or the last one in a range. Moments are kept
 * as whole seconds of local wall-clock time, derived from the program's DateTime day counts.
 * libical expands the RRULE; walk merges its occurrences with the sorted RDATE list, drops EXDATE
 * matches and repeats, and maps each through the local clock before the caller's visitor decides
 * whether to go on. nextAfter and lastBetween are both built on walk.
 */
#include "platform/Recurrence.h"

#include <libical/ical.h>

#include <QDate>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <ctime>
#include <mutex>

namespace {

using Seconds = int64_t;
constexpr Seconds SecondsPerDay = 86400;
// A rule can ask for an occurrence every second for centuries; a search gives
// up after this many steps rather than hold the program.
constexpr int MaxSteps = 2'000'000;
// The iterator's start is moved this much before the moment looked for: an
// occurrence the daylight-saving change moves later may still count.
constexpr Seconds StartMargin = SecondsPerDay;

void keepLibicalQuiet()
{
    // A rule the user typed wrong is an answer, never the end of the program.
    static std::once_flag once;
    // call_once sets this just once, even when parse runs on several threads at the same time.
    std::call_once(once, [] { icalerror_set_errors_are_fatal(0); });
}

Seconds toSeconds(DateTime moment)
{
    // DateTime counts days, so the day fraction is scaled and rounded to whole seconds: a fraction
    // of 0.25 becomes 21600 seconds, 06:00.
    return std::llround(moment * SecondsPerDay);
}

struct WallClock
{
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

WallClock wallClockOf(Seconds seconds)
{
    // Floor division, so a moment before day zero still gets a non-negative inDay: -1 second gives
    // days = -1 and inDay = 86399, 23:59:59.
    const Seconds days = seconds >= 0 ? seconds / SecondsPerDay : -((-seconds + SecondsPerDay - 1) / SecondsPerDay);
    const Seconds inDay = seconds - days * SecondsPerDay;
    uint16_t year = 0, month = 0, day = 0;
    decodeDate(static_cast<DateTime>(days), year, month, day);
    // Example: inDay 3725 gives hour 1, minute 62 % 60 = 2, second 5, so 01:02:05.
    return {year, month, day, int(inDay / 3600), int(inDay / 60 % 60), int(inDay % 60)};
}

Seconds secondsOf(const WallClock &clock)
{
    return toSeconds(encodeDateTime(clock.year, clock.month, clock.day, clock.hour, clock.minute, clock.second));
}

// The same number encodeDateTime gives for the moment, so that moments
// compare equal whichever way they were made.
DateTime toDateTime(Seconds seconds)
{
    const WallClock c = wallClockOf(seconds);
    return encodeDateTime(c.year, c.month, c.day, c.hour, c.minute, c.second);
}

icaltimetype toIcal(Seconds seconds)
{
    const WallClock clock = wallClockOf(seconds);
    // Begins from libical's null time, so the fields not set here keep its values and no zone is
    // attached.
    icaltimetype time = icaltime_null_time();
    time.year = clock.year;
    time.month = clock.month;
    time.day = clock.day;
    time.hour = clock.hour;
    time.minute = clock.minute;
    time.second = clock.second;
    return time;
}

Seconds fromIcal(const icaltimetype &time)
{
    // A date-only value counts as midnight of that day.
    return secondsOf({time.year, time.month, time.day, time.is_date ? 0 : time.hour, time.is_date ? 0 : time.minute,
                      time.is_date ? 0 : time.second});
}

// The wall-clock time as the local clock reads it: a time that a change to
// summer time skips is read with the offset before it (02:30 becomes 03:30).
Seconds asClockReads(Seconds wall)
{
    const WallClock clock = wallClockOf(wall);
    std::tm fields{};
    fields.tm_year = clock.year - 1900;
    fields.tm_mon = clock.month - 1;
    fields.tm_mday = clock.day;
    fields.tm_hour = clock.hour;
    fields.tm_min = clock.minute;
    fields.tm_sec = clock.second;
    // -1 lets mktime decide whether summer time applies to this wall time.
    fields.tm_isdst = -1;
    const std::time_t instant = std::mktime(&fields);
    std::tm local{};
    // When the local conversion fails, the wall time is used unchanged.
    if (instant == std::time_t(-1) || !localtime_r(&instant, &local))
        return wall;
    return secondsOf({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                      local.tm_sec});
}

std::optional<Seconds> parseTime(const QString &params, const QString &value, QString *error)
{
    // Any parameter text containing TZID, in any case, is refused; other parameters pass without
    // being checked.
    if (params.contains(QLatin1String("TZID"), Qt::CaseInsensitive)) {
        *error = QStringLiteral("time zones (TZID) are not supported; give the local time");
        return std::nullopt;
    }
    const QByteArray text = value.trimmed().toLatin1();
    const icaltimetype time = icaltime_from_string(text.constData());
    icalerror_clear_errno();
    // The fields are checked directly: 20240230 fails because QDate has no 30 February.
    const bool real = QDate(time.year, time.month, time.day).isValid() && time.hour < 24 && time.minute < 60
                      && time.second < 60;
    if (icaltime_is_null_time(time) || !icaltime_is_valid_time(time) || !real || time.year < 1900
        || time.year > 9999) {
        *error = QStringLiteral("not a date or date-time: %1").arg(value.trimmed());
        return std::nullopt;
    }
    // For a value ending in Z, 12:00:00Z reads as 13:00:00 in a zone one hour ahead of UTC.
    if (icaltime_is_utc(time)) {
        // A moment in UTC is kept as the local clock shows it.
        const std::time_t instant = icaltime_as_timet(time);
        std::tm local{};
        localtime_r(&instant, &local);
        return secondsOf({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                          local.tm_sec});
    }
    return fromIcal(time);
}

bool parseTimes(const QString &params, const QString &values, std::vector<Seconds> &out, QString *error)
{
    // Each comma-separated value is parsed on its own; the first bad one fails the call, leaving
    // the values before it already appended to out.
    for (const QString &value : values.split(QLatin1Char(','))) {
        const std::optional<Seconds> time = parseTime(params, value, error);
        if (!time)
            return false;
        out.push_back(*time);
    }
    // The whole list is sorted again, so several RDATE or EXDATE lines merge into one ordered
    // list, as walk's lower_bound and binary_search need.
    std::sort(out.begin(), out.end());
    return true;
}

class Iterator
{
public:
    Iterator(const QByteArray &rule, Seconds start, Seconds from)
    {
        // An empty rule leaves no iterator: valid() is false and next() yields nothing.
        if (rule.isEmpty())
            return;
        icalrecurrencetype recur = icalrecurrencetype_from_string(rule.constData());
        m_iterator = icalrecur_iterator_new(recur, toIcal(start));
        icalerror_clear_errno();
        // Skipping ahead is much faster, but a counted rule must be walked
        // from its start.
        if (m_iterator && recur.count == 0 && from - StartMargin > start)
            icalrecur_iterator_set_start(m_iterator, toIcal(from - StartMargin));
    }
    ~Iterator()
    {
        if (m_iterator)
            icalrecur_iterator_free(m_iterator);
    }
    // Not copyable, so the libical iterator is freed exactly once, by the destructor.
    Iterator(const Iterator &) = delete;
    Iterator &operator=(const Iterator &) = delete;

    bool valid() const { return m_iterator != nullptr; }

    std::optional<Seconds> next()
    {
        if (!m_iterator)
            return std::nullopt;
        const icaltimetype time = icalrecur_iterator_next(m_iterator);
        // A null time from libical ends the sequence.
        if (icaltime_is_null_time(time))
            return std::nullopt;
        return fromIcal(time);
    }

private:
    icalrecur_iterator *m_iterator = nullptr;
};

} // namespace

std::optional<Recurrence> Recurrence::parse(const QString &text, QString *error)
{
    keepLibicalQuiet();
    QString ignored;
    // why refers to the caller's string or a local one, so messages can be written without
    // checking for null.
    QString &why = error ? *error : ignored;
    Recurrence rule;
    bool haveStart = false;
    // Lines may be split by any run of CR and LF; blank lines are dropped.
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts);
    for (const QString &rawLine : lines) {
        const QString line = rawLine.trimmed();
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        // A colon at position 0 is also refused, since the line would have no name.
        if (colon <= 0) {
            why = QStringLiteral("not an iCalendar line: %1").arg(line);
            return std::nullopt;
        }
        const QString head = line.left(colon);
        const QString value = line.mid(colon + 1);
        const qsizetype semicolon = head.indexOf(QLatin1Char(';'));
        // With no semicolon, left(-1) gives the whole head.
        const QString name = head.left(semicolon).toUpper();
        const QString params = semicolon < 0 ? QString() : head.mid(semicolon + 1);
        // A second DTSTART, like a second RRULE, fails the whole rule through the final branch as
        // an unexpected line.
        if (name == QLatin1String("DTSTART") && !haveStart) {
            const std::optional<Seconds> start = parseTime(params, value, &why);
            if (!start)
                return std::nullopt;
            rule.m_start = *start;
            haveStart = true;
        } else if (name == QLatin1String("RRULE") && rule.m_rrule.isEmpty()) {
            const QByteArray value8 = value.trimmed().toLatin1();
            const icalrecurrencetype recur = icalrecurrencetype_from_string(value8.constData());
            icalerror_clear_errno();
            // An empty value, or one for which libical reports no frequency, fails the whole rule.
            if (value8.isEmpty() || recur.freq == ICAL_NO_RECURRENCE) {
                why = QStringLiteral("not a recurrence rule: %1").arg(value.trimmed());
                return std::nullopt;
            }
            rule.m_rrule = value8;
        } else if (name == QLatin1String("RDATE")) {
            if (!parseTimes(params, value, rule.m_dates, &why))
                return std::nullopt;
        } else if (name == QLatin1String("EXDATE")) {
            if (!parseTimes(params, value, rule.m_skipped, &why))
                return std::nullopt;
        } else {
            why = QStringLiteral("unexpected line: %1").arg(line);
            return std::nullopt;
        }
    }
    if (!haveStart) {
        why = QStringLiteral("the rule has no start (DTSTART)");
        return std::nullopt;
    }
    // The iterator is built from the start only to prove that libical accepts the rule, then
    // thrown away.
    if (!rule.m_rrule.isEmpty() && !Iterator(rule.m_rrule, rule.m_start, rule.m_start).valid()) {
        why = QStringLiteral("the recurrence rule is refused: %1").arg(rule.rrule());
        return std::nullopt;
    }
    return rule;
}

QString Recurrence::text() const
{
    // Stamps are local time with no Z, so parse reads them back to the same seconds: 5 March 2024
    // 07:08:09 becomes 20240305T070809.
    const auto stamp = [](Seconds seconds) {
        const WallClock c = wallClockOf(seconds);
        return QString::asprintf("%04d%02d%02dT%02d%02d%02d", c.year, c.month, c.day, c.hour, c.minute, c.second);
    };
    const auto list = [&](const std::vector<Seconds> &times) {
        QStringList stamps;
        for (Seconds time : times)
            stamps << stamp(time);
        return stamps.join(QLatin1Char(','));
    };
    QStringList lines{QStringLiteral("DTSTART:") + stamp(m_start)};
    if (!m_rrule.isEmpty())
        lines << QStringLiteral("RRULE:") + rrule();
    if (!m_dates.empty())
        lines << QStringLiteral("RDATE:") + list(m_dates);
    if (!m_skipped.empty())
        lines << QStringLiteral("EXDATE:") + list(m_skipped);
    // Joined with a bare LF, which parse's line split accepts.
    return lines.join(QLatin1Char('\n'));
}

DateTime Recurrence::start() const
{
    return toDateTime(m_start);
}

// Calls visit(occurrence as the clock reads it) in order of the occurrences,
// from about `from` on, until it returns false.
template <typename Visit>
void Recurrence::walk(Seconds from, Visit &&visit) const
{
    Iterator iterator(m_rrule, m_start, from);
    // Without a rule the start is the first occurrence; with one, the rule
    // says whether its start is one.
    std::optional<Seconds> fromRule = m_rrule.isEmpty() ? std::optional<Seconds>(m_start) : iterator.next();
    // RDATEs more than a day before from are skipped, the same margin the iterator uses, so both
    // sources begin at the same point.
    auto date = std::lower_bound(m_dates.begin(), m_dates.end(), from - StartMargin);
    std::optional<Seconds> last;
    // Skipped and repeated moments also count as steps, so a rule whose occurrences are all
    // excluded still ends.
    for (int step = 0; step < MaxSteps; ++step) {
        // The RDATE is taken when it comes no later than the rule's next occurrence, so the merged
        // order stays ascending.
        const bool takeDate = date != m_dates.end() && (!fromRule || *date <= *fromRule);
        if (!takeDate && !fromRule)
            return;
        const Seconds wall = takeDate ? *date : *fromRule;
        if (takeDate)
            ++date;
        // The rule also advances when the RDATE taken equals its occurrence: with the rule at
        // 10:00 and an RDATE at 10:00, both move on, and 10:00 is visited once.
        if (!takeDate || (fromRule && *fromRule == wall))
            fromRule = m_rrule.isEmpty() ? std::nullopt : iterator.next();
        // Exclusions are matched on the wall time before the clock mapping; last drops a moment
        // equal to the one just visited.
        if (last == wall || std::binary_search(m_skipped.begin(), m_skipped.end(), wall))
            continue;
        last = wall;
        if (!visit(asClockReads(wall)))
            return;
    }
}

std::optional<DateTime> Recurrence::nextAfter(DateTime after) const
{
    const Seconds limit = toSeconds(after);
    std::optional<DateTime> found;
    walk(limit, [&](Seconds occurrence) {
        // An occurrence exactly at after is passed over; only a later one is returned.
        if (occurrence <= limit)
            return true;
        found = toDateTime(occurrence);
        return false;
    });
    return found;
}

std::optional<DateTime> Recurrence::lastBetween(DateTime after, DateTime upTo) const
{
    const Seconds low = toSeconds(after);
    const Seconds high = toSeconds(upTo);
    std::optional<DateTime> found;
    walk(low, [&](Seconds occurrence) {
        // The range is open at after and closed at upTo; the walk stops at the first occurrence
        // past upTo, and found keeps the latest one before it.
        if (occurrence > high)
            return false;
        if (occurrence > low)
            found = toDateTime(occurrence);
        return true;
    });
    return found;
}
