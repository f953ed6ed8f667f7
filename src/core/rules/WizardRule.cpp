/*
 * Translates between the recurrence wizard's choices and recurrence text made of DTSTART, RRULE
 * and RDATE lines. ruleOf writes a WizardChoice out; choiceOf parses text through Recurrence,
 * reads its RRULE parts back into a choice and accepts it only when ruleOf reproduces the same
 * text. The rest builds single RRULE values from short inputs (a duration, a day of the month, a
 * month-day), adds an UNTIL, joins a start with a rule, and reports why a rule text cannot be
 * used.
 */
#include "rules/WizardRule.h"

#include "notes/StoredNote.h"
#include "notes/StoredText.h"
#include "platform/Recurrence.h"

#include <QDate>
#include <QMap>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <QRegularExpression>

namespace WizardRules {

namespace {

const char *frequencyName(Frequency frequency)
{
    switch (frequency) {
    case Frequency::Minutely:
        return "MINUTELY";
    case Frequency::Hourly:
        return "HOURLY";
    case Frequency::Daily:
        return "DAILY";
    case Frequency::Weekly:
        return "WEEKLY";
    case Frequency::Monthly:
        return "MONTHLY";
    case Frequency::Yearly:
        break;
    }
    return "YEARLY";
}

QString stamp(DateTime moment, bool withTime)
{
    // decodeDate and decodeTime fill these by reference; the stamp is zero-padded and carries no
    // time zone suffix.
    uint16_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, msec = 0;
    decodeDate(moment, year, month, day);
    decodeTime(moment, hour, minute, second, msec);
    if (!withTime)
        return QString::asprintf("%04d%02d%02d", year, month, day);
    return QString::asprintf("%04d%02d%02dT%02d%02d%02d", year, month, day, hour, minute, second);
}

// Sunday first, 0..6; dayList writes days in this order, so BYDAY=MO,SU reads but is written as
// SU,MO and fails choiceOf's round trip.
constexpr const char *DayCodes[7] = {"SU", "MO", "TU", "WE", "TH", "FR", "SA"};

int dayFromCode(const QString &code)
{
    for (int day = 0; day < 7; ++day) {
        if (code == QLatin1String(DayCodes[day]))
            return day;
    }
    // -1 for an unknown code, which the readers take as a rule the page cannot show.
    return -1;
}

QString dayList(const std::array<bool, 7> &days)
{
    QStringList codes;
    for (int day = 0; day < 7; ++day) {
        if (days[day])
            codes << QLatin1String(DayCodes[day]);
    }
    return codes.join(QLatin1Char(','));
}

bool anyOf(const std::array<bool, 7> &days)
{
    return std::find(days.begin(), days.end(), true) != days.end();
}

QString repeatPart(const WizardChoice &choice)
{
    using Repeat = WizardChoice::Repeat;
    // An interval below 1 is written as 1, and everyN leaves 1 out of the text.
    const int interval = std::max(1, choice.interval);
    QString rule;
    switch (choice.repeat) {
    case Repeat::Weekly:
        rule = everyN(Frequency::Weekly, interval);
        if (anyOf(choice.weekDays))
            rule += QStringLiteral(";BYDAY=") + dayList(choice.weekDays);
        return rule;
    case Repeat::Monthly:
        // The month-day choices always repeat every month; readRuleParts refuses them with another
        // interval.
        rule = everyN(Frequency::Monthly, 1);
        switch (choice.monthDays) {
        case WizardChoice::MonthDays::First:
            return rule + QStringLiteral(";BYMONTHDAY=1");
        case WizardChoice::MonthDays::Last:
            return rule + QStringLiteral(";BYMONTHDAY=-1");
        case WizardChoice::MonthDays::Chosen: {
            QStringList days;
            // Days are written in the order stored, neither sorted nor checked.
            for (int day : choice.daysOfMonth)
                days << QString::number(day);
            return rule + QStringLiteral(";BYMONTHDAY=") + days.join(QLatin1Char(','));
        }
        case WizardChoice::MonthDays::WeekDayOfWeek:
            break;
        }
        // Example: weekOfMonth 2 and dayOfWeek 1 give FREQ=MONTHLY;BYDAY=2MO.
        return rule + QStringLiteral(";BYDAY=%1%2").arg(choice.weekOfMonth).arg(QLatin1String(DayCodes[choice.dayOfWeek % 7]));
    case Repeat::SelectedDates:
        // Selected dates have no RRULE; ruleOf writes them as RDATE.
        return QString();
    case Repeat::EveryMinutes:
        rule = everyN(Frequency::Minutely, interval);
        break;
    case Repeat::EveryHours:
        rule = everyN(Frequency::Hourly, interval);
        break;
    case Repeat::EveryDays:
        rule = everyN(Frequency::Daily, interval);
        break;
    case Repeat::EveryMonths:
        return everyN(Frequency::Monthly, interval);
    case Repeat::EveryYears:
        return everyN(Frequency::Yearly, interval);
    }
    // Minute, hour and day repeats may be limited to viewing days, e.g.
    // FREQ=HOURLY;INTERVAL=2;BYDAY=MO,FR.
    if (anyOf(choice.viewingDays))
        rule += QStringLiteral(";BYDAY=") + dayList(choice.viewingDays);
    return rule;
}

DateTime dayOf(DateTime moment)
{
    // The whole part is taken as the day and the fraction as its time, as timeOfDay in ruleOf
    // relies on.
    return std::floor(moment);
}

} // namespace

QString ruleOf(const WizardChoice &choice)
{
    using Repeat = WizardChoice::Repeat;
    // Every selected date gets the start's time of day, so all come due at the same hour.
    const DateTime timeOfDay = choice.start - dayOf(choice.start);
    QStringList lines;
    std::vector<DateTime> dates;
    // With Only once, chosen dates are ignored and the start alone is written.
    if (choice.repeat == Repeat::SelectedDates && choice.ending != WizardChoice::Ending::OnlyOnce) {
        for (DateTime date : choice.dates)
            dates.push_back(dayOf(date) + timeOfDay);
        std::sort(dates.begin(), dates.end());
    }
    // Chosen dates start at the first of them; the rule has no other start.
    const DateTime start = dates.empty() ? choice.start : dates.front();
    lines << QStringLiteral("DTSTART:") + stamp(start, true);
    if (choice.ending == WizardChoice::Ending::OnlyOnce)
        return lines.join(QLatin1Char('\n'));
    if (!dates.empty()) {
        QStringList stamps;
        // The first date is already DTSTART, so RDATE lists the rest; a single date gives no RDATE
        // line.
        for (std::size_t i = 1; i < dates.size(); ++i)
            stamps << stamp(dates[i], true);
        if (!stamps.isEmpty())
            lines << QStringLiteral("RDATE:") + stamps.join(QLatin1Char(','));
        return lines.join(QLatin1Char('\n'));
    }
    QString rule = repeatPart(choice);
    // SelectedDates with no dates chosen comes here with an empty rule, and only DTSTART is
    // written.
    if (rule.isEmpty())
        return lines.join(QLatin1Char('\n'));
    if (choice.ending == WizardChoice::Ending::Until)
        rule = until(rule, choice.endDate);
    lines << QStringLiteral("RRULE:") + rule;
    return lines.join(QLatin1Char('\n'));
}

namespace {

std::optional<DateTime> timeFromStamp(const QString &text)
{
    // Only a full stamp with a time parses; a date-only UNTIL makes readRuleParts refuse the rule.
    const QDateTime moment = QDateTime::fromString(text, QStringLiteral("yyyyMMdd'T'HHmmss"));
    if (!moment.isValid())
        return std::nullopt;
    return fromQDateTime(moment);
}

// The page's reading of RRULE parts; false for a part it has no control for.
bool readRuleParts(const QString &rrule, WizardChoice &choice)
{
    using Repeat = WizardChoice::Repeat;
    QMap<QString, QString> parts;
    for (const QString &part : rrule.split(QLatin1Char(';'))) {
        const qsizetype equals = part.indexOf(QLatin1Char('='));
        // A part with no '=' or an empty name makes the rule unreadable.
        if (equals <= 0)
            return false;
        // A repeated name keeps its last value, and the text written back then differs, so
        // choiceOf refuses it.
        parts.insert(part.left(equals), part.mid(equals + 1));
    }
    const QString frequency = parts.take(QStringLiteral("FREQ"));
    // Parts are taken out as they are read; a non-number INTERVAL reads as 0, is written as no
    // INTERVAL, and fails the round trip.
    choice.interval = parts.contains(QStringLiteral("INTERVAL")) ? parts.take(QStringLiteral("INTERVAL")).toInt() : 1;
    if (parts.contains(QStringLiteral("UNTIL"))) {
        const std::optional<DateTime> last = timeFromStamp(parts.take(QStringLiteral("UNTIL")));
        if (!last)
            return false;
        choice.ending = WizardChoice::Ending::Until;
        // Only the day of UNTIL is kept; until writes it back at 23:59:59, so any other time fails
        // the round trip.
        choice.endDate = dayOf(*last);
    }
    const QString byDay = parts.take(QStringLiteral("BYDAY"));
    const QString byMonthDay = parts.take(QStringLiteral("BYMONTHDAY"));
    // Anything left, BYMONTH included, is a part the page has no control for.
    if (!parts.isEmpty())
        return false;
    std::array<bool, 7> days{};
    // An ordinal day such as 2MO or -1FR: one digit, optionally negative, then a day code.
    static const QRegularExpression ordinalDay(QStringLiteral("^(-?\\d)([A-Z]{2})$"));
    if (!byDay.isEmpty()) {
        const QRegularExpressionMatch ordinal = ordinalDay.match(byDay);
        // An ordinal BYDAY with another frequency falls through to the plain list, where its code
        // is unknown and the rule is refused.
        if (frequency == QLatin1String("MONTHLY") && ordinal.hasMatch()) {
            choice.repeat = Repeat::Monthly;
            choice.monthDays = WizardChoice::MonthDays::WeekDayOfWeek;
            choice.weekOfMonth = ordinal.captured(1).toInt();
            choice.dayOfWeek = dayFromCode(ordinal.captured(2));
            return byMonthDay.isEmpty() && choice.interval == 1 && choice.dayOfWeek >= 0;
        }
        for (const QString &code : byDay.split(QLatin1Char(','))) {
            const int day = dayFromCode(code);
            if (day < 0)
                return false;
            days[day] = true;
        }
    }
    if (frequency == QLatin1String("WEEKLY")) {
        choice.repeat = Repeat::Weekly;
        choice.weekDays = days;
        // An empty BYDAY is the same as all seven days unticked.
        return byMonthDay.isEmpty();
    }
    if (frequency == QLatin1String("MINUTELY") || frequency == QLatin1String("HOURLY")
        || frequency == QLatin1String("DAILY")) {
        choice.repeat = frequency == QLatin1String("MINUTELY") ? Repeat::EveryMinutes
                        : frequency == QLatin1String("HOURLY") ? Repeat::EveryHours
                                                                : Repeat::EveryDays;
        choice.viewingDays = days;
        return byMonthDay.isEmpty();
    }
    // Yearly and plain monthly repeats have no day-of-week control.
    if (!byDay.isEmpty())
        return false;
    if (frequency == QLatin1String("YEARLY")) {
        choice.repeat = Repeat::EveryYears;
        return byMonthDay.isEmpty();
    }
    if (frequency != QLatin1String("MONTHLY"))
        return false;
    if (byMonthDay.isEmpty()) {
        choice.repeat = Repeat::EveryMonths;
        return true;
    }
    choice.repeat = Repeat::Monthly;
    if (byMonthDay == QLatin1String("1") || byMonthDay == QLatin1String("-1")) {
        choice.monthDays = byMonthDay == QLatin1String("1") ? WizardChoice::MonthDays::First
                                                             : WizardChoice::MonthDays::Last;
        return choice.interval == 1;
    }
    choice.monthDays = WizardChoice::MonthDays::Chosen;
    for (const QString &day : byMonthDay.split(QLatin1Char(',')))
        choice.daysOfMonth.push_back(day.toInt());
    return choice.interval == 1;
}

} // namespace

std::optional<WizardChoice> choiceOf(const QString &text)
{
    const std::optional<Recurrence> rule = Recurrence::parse(text);
    if (!rule)
        return std::nullopt;
    WizardChoice choice;
    choice.start = rule->start();
    // Text with neither RRULE nor RDATE reads as Only once.
    choice.ending = WizardChoice::Ending::OnlyOnce;
    QString rdates;
    for (const QString &line : rule->text().split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("RRULE:"))) {
            choice.ending = WizardChoice::Ending::Never;
            if (!readRuleParts(line.mid(6), choice))
                return std::nullopt;
        } else if (line.startsWith(QLatin1String("RDATE:"))) {
            rdates = line.mid(6);
        }
    }
    // RDATE counts only without an RRULE; the start's day becomes the first selected date, and
    // stamps that do not parse are skipped, which then fails the round trip.
    if (!rdates.isEmpty() && choice.ending == WizardChoice::Ending::OnlyOnce) {
        choice.ending = WizardChoice::Ending::Never;
        choice.repeat = WizardChoice::Repeat::SelectedDates;
        choice.dates.push_back(dayOf(choice.start));
        for (const QString &date : rdates.split(QLatin1Char(','))) {
            if (const std::optional<DateTime> moment = timeFromStamp(date))
                choice.dates.push_back(dayOf(*moment));
        }
    }
    // Only what the page writes back as it was read is the page's to show.
    if (ruleOf(choice) != rule->text())
        return std::nullopt;
    return choice;
}

QString everyN(Frequency frequency, int interval)
{
    QString rule = QStringLiteral("FREQ=") + QLatin1String(frequencyName(frequency));
    // Example: Hourly with 3 gives FREQ=HOURLY;INTERVAL=3; an interval of 1 or less adds nothing.
    if (interval > 1)
        rule += QStringLiteral(";INTERVAL=%1").arg(interval);
    return rule;
}

std::optional<QString> everyFromDuration(const QString &text)
{
    // One to six digits and one lowercase unit: "90m" gives FREQ=MINUTELY;INTERVAL=90; "w" means
    // weeks.
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,6})([mhdw])$"));
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    const int count = match.hasMatch() ? match.captured(1).toInt() : 0;
    // No match and a count of 0 both give no rule.
    if (count <= 0)
        return std::nullopt;
    const QChar unit = match.captured(2).at(0);
    const Frequency frequency = unit == u'm'   ? Frequency::Minutely
                                : unit == u'h' ? Frequency::Hourly
                                : unit == u'd' ? Frequency::Daily
                                               : Frequency::Weekly;
    return everyN(frequency, count);
}

std::optional<QString> monthlyOnDay(const QString &text)
{
    const QString value = text.trimmed();
    if (value.compare(QLatin1String("last"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("FREQ=MONTHLY;BYMONTHDAY=-1");
    static const QRegularExpression pattern(QStringLiteral("^\\d{1,2}$"));
    // One or two digits only; "07" gives BYMONTHDAY=7.
    const int day = pattern.match(value).hasMatch() ? value.toInt() : 0;
    if (day < 1 || day > 31)
        return std::nullopt;
    return QStringLiteral("FREQ=MONTHLY;BYMONTHDAY=%1").arg(day);
}

std::optional<QString> yearlyOnDate(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d{2})-(\\d{2})$"));
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    // Two digits each, month first: "12-31" passes, "2-28" does not.
    const int month = match.captured(1).toInt();
    const int day = match.captured(2).toInt();
    // A leap year's calendar holds every day a year can have.
    if (!QDate(2000, month, day).isValid())
        return std::nullopt;
    return QStringLiteral("FREQ=YEARLY;BYMONTH=%1;BYMONTHDAY=%2").arg(month).arg(day);
}

QString until(const QString &rrule, DateTime lastDay)
{
    // The last day runs to 23:59:59, so occurrences during it still count.
    return rrule + QStringLiteral(";UNTIL=") + stamp(lastDay, false) + QStringLiteral("T235959");
}

QString compose(DateTime start, const QString &rule)
{
    const QString trimmed = rule.trimmed();
    // Text holding a colon that does not start with RRULE: is taken as a complete rule and
    // returned as it is; otherwise the start is put before it.
    if (trimmed.contains(QLatin1Char(':')) && !trimmed.startsWith(QLatin1String("RRULE:"), Qt::CaseInsensitive))
        return trimmed;
    QString value = trimmed;
    if (value.startsWith(QLatin1String("RRULE:"), Qt::CaseInsensitive))
        value = value.mid(6);
    // A bare FREQ=DAILY becomes a DTSTART line of the start's stamp followed by RRULE:FREQ=DAILY.
    return QStringLiteral("DTSTART:") + stamp(start, true) + QStringLiteral("\nRRULE:") + value;
}

QString problemWith(const QString &text, DateTime now)
{
    QString error;
    const std::optional<Recurrence> rule = Recurrence::parse(text, &error);
    if (!rule)
        return error;
    // The checks run in order (parse error, no later occurrence, length), and only the first
    // problem found is reported.
    if (!rule->nextAfter(now))
        return QStringLiteral("the rule never comes due after now");
    if (StoredText::fit(text, PathFieldWidth) != text)
        return QStringLiteral("the rule is longer than a note holds (%1 bytes)").arg(PathFieldWidth - 1);
    // An empty string means the rule can be used.
    return QString();
}

} // namespace WizardRules
