/*
 * Converts one note to an iCalendar VTODO, and a VTODO or VEVENT back into a note, through
 * libical. toTask starts from a clone of the previous task and removes what the note owns: the
 * standard properties in OwnedKinds, the note's own X- properties and libical's error notes. It
 * then adds the note's identity, texts, alarm and look, so properties another program put in the
 * task survive a round trip. fromItem starts from a copy of a base note and overwrites it with the
 * identity, texts and alarm the item gives, then with colours, size, flags and actions. Every
 * entry point turns off libical's fatal errors first.
 */
#include "sync/TaskCodec.h"

#include "platform/Recurrence.h"
#include "rules/NoteActions.h"

#include <QColor>
#include <QDate>
#include <QRegularExpression>
#include <QStringList>
#include <cmath>
#include <ctime>
#include <mutex>

namespace {

// DateTime values count days, so this constant turns a fraction of a day into seconds and back.
constexpr int SecondsPerDay = 86400;

// The properties of the note's own; everything else in a task is kept.
namespace Prop {
// Each property is written by addLook or addAlarmOf and read by the matching reader; when read,
// names match in any case.
constexpr const char *Background = "X-PINVALE-BACKGROUND";
constexpr const char *HeaderColor = "X-PINVALE-HEADER-COLOR";
constexpr const char *TextColor = "X-PINVALE-TEXT-COLOR";
constexpr const char *Size = "X-PINVALE-SIZE";
constexpr const char *Vip = "X-PINVALE-VIP";
constexpr const char *OnTop = "X-PINVALE-ON-TOP";
constexpr const char *PlaySound = "X-PINVALE-PLAY-SOUND";
constexpr const char *Sound = "X-PINVALE-SOUND";
constexpr const char *EveryStart = "X-PINVALE-EVERY-START";
// An Alarm Wizard note: its rule stays a rule, even one a daily or weekly
// note could keep.
constexpr const char *Wizard = "X-PINVALE-WIZARD";
constexpr const char *Actions = "X-PINVALE-ACTIONS";
constexpr const char *OwnPrefix = "X-PINVALE-";
} // namespace Prop

// Standard properties that toTask writes again each time; a previous task's copies are removed
// first so none is doubled.
constexpr icalproperty_kind OwnedKinds[] = {ICAL_UID_PROPERTY,   ICAL_SUMMARY_PROPERTY, ICAL_DESCRIPTION_PROPERTY,
                                            ICAL_DUE_PROPERTY,   ICAL_DTSTART_PROPERTY, ICAL_RRULE_PROPERTY,
                                            ICAL_RDATE_PROPERTY, ICAL_EXDATE_PROPERTY,  ICAL_DTSTAMP_PROPERTY};

// Indexed by the note's day number, Sunday first: day d is bit d + 1 of the note's week-days byte.
const icalrecurrencetype_weekday WeekDays[7] = {ICAL_SUNDAY_WEEKDAY,   ICAL_MONDAY_WEEKDAY, ICAL_TUESDAY_WEEKDAY,
                                                ICAL_WEDNESDAY_WEEKDAY, ICAL_THURSDAY_WEEKDAY, ICAL_FRIDAY_WEEKDAY,
                                                ICAL_SATURDAY_WEEKDAY};

// With fatal errors on, libical can abort on a parse error. The setting is global, so turning it
// off once per process is enough.
void keepLibicalQuiet()
{
    static std::once_flag once;
    std::call_once(once, [] { icalerror_set_errors_are_fatal(0); });
}

// Takes ownership of a string libical allocated: it is copied as UTF-8 and then freed.
QString takeString(char *text)
{
    const QString result = QString::fromUtf8(text);
    free(text);
    return result;
}

// ---- writing ----------------------------------------------------------

icaltimetype wallClock(DateTime moment, bool dateOnly)
{
    uint16_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, msec = 0;
    // moment counts days and is first rounded to whole seconds, so a value just short of a full
    // second is not cut down. Example: 0.5 becomes 43200 seconds and is written as 12:00:00; a
    // date-only value keeps only the date and sets is_date.
    const qint64 seconds = std::llround(moment * SecondsPerDay);
    const DateTime rounded = DateTime(seconds) / SecondsPerDay;
    decodeDate(rounded, year, month, day);
    decodeTime(rounded, hour, minute, second, msec);
    icaltimetype time = icaltime_null_time();
    time.year = year;
    time.month = month;
    time.day = day;
    if (dateOnly) {
        time.is_date = 1;
    } else {
        time.hour = hour;
        time.minute = minute;
        time.second = second;
    }
    return time;
}

void addX(icalcomponent *task, const char *name, const QString &value)
{
    // icalproperty_new_x takes only the value, so the name is set afterwards.
    icalproperty *property = icalproperty_new_x(value.toUtf8().constData());
    icalproperty_set_x_name(property, name);
    icalcomponent_add_property(task, property);
}

QString yesNo(bool value)
{
    return value ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
}

// Written as #RRGGBB in capitals, which QColor::fromString in readColor reads back.
QString colorText(Rgb color)
{
    return toQColor(color).name().toUpper();
}

// Decides what dropOwned removes; anything this does not claim stays in the task.
bool owned(icalproperty *property)
{
    const icalproperty_kind kind = icalproperty_isa(property);
    if (kind == ICAL_XLICERROR_PROPERTY)
        return true; // libical's note on what it could not read
    if (kind == ICAL_X_PROPERTY) {
        const char *name = icalproperty_get_x_name(property);
        // Any X- property with the note's prefix counts, including names this code never writes.
        return name && QByteArray(name).startsWith(Prop::OwnPrefix);
    }
    return std::find(std::begin(OwnedKinds), std::end(OwnedKinds), kind) != std::end(OwnedKinds);
}

bool isDisplayAlarm(icalcomponent *alarm)
{
    icalproperty *action = icalcomponent_get_first_property(alarm, ICAL_ACTION_PROPERTY);
    // Only DISPLAY alarms are the note's; alarms of other actions are always kept.
    return action && icalproperty_get_action(action) == ICAL_ACTION_DISPLAY;
}

// What the note owns goes; the rest of the previous task stays as it was.
// Its display alarms stay while the note has an alarm (another program may
// remind ahead of the due time); a note that has none drops them.
void dropOwned(icalcomponent *task, bool alarmed)
{
    // Properties are collected first and removed afterwards, so the component's iterator is not
    // disturbed by removal in the middle of the walk.
    std::vector<icalproperty *> properties;
    for (icalproperty *p = icalcomponent_get_first_property(task, ICAL_ANY_PROPERTY); p;
         p = icalcomponent_get_next_property(task, ICAL_ANY_PROPERTY)) {
        if (owned(p))
            properties.push_back(p);
    }
    for (icalproperty *p : properties) {
        icalcomponent_remove_property(task, p);
        icalproperty_free(p);
    }
    std::vector<icalcomponent *> alarms;
    for (icalcomponent *c = icalcomponent_get_first_component(task, ICAL_VALARM_COMPONENT); c;
         c = icalcomponent_get_next_component(task, ICAL_VALARM_COMPONENT)) {
        // When the note has an alarm, every display alarm stays, and addAlarm then keeps them
        // instead of adding its own.
        if (!alarmed && isDisplayAlarm(c))
            alarms.push_back(c);
    }
    for (icalcomponent *c : alarms) {
        icalcomponent_remove_component(task, c);
        icalcomponent_free(c);
    }
}

void addAlarm(icalcomponent *task, const Note &note, icalparameter_related related)
{
    // Any display alarm already in the task, whatever its trigger, stands for the note's alarm, so
    // the note never gets two.
    for (icalcomponent *c = icalcomponent_get_first_component(task, ICAL_VALARM_COMPONENT); c;
         c = icalcomponent_get_next_component(task, ICAL_VALARM_COMPONENT)) {
        if (isDisplayAlarm(c))
            return; // the task has its own
    }
    icalcomponent *alarm = icalcomponent_new_valarm();
    icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
    // A zero offset from the start or the end named by related, so the alarm fires at DTSTART or
    // DUE itself.
    icaltriggertype trigger{};
    trigger.time = icaltime_null_time();
    trigger.duration = icaldurationtype_null_duration();
    icalproperty *triggerProperty = icalproperty_new_trigger(trigger);
    icalproperty_add_parameter(triggerProperty, icalparameter_new_related(related));
    icalcomponent_add_property(alarm, triggerProperty);
    // The display alarm gets a description even when the note has no header.
    const QString shown = note.header.isEmpty() ? QStringLiteral("Pinvale") : note.header;
    icalcomponent_add_property(alarm, icalproperty_new_description(shown.toUtf8().constData()));
    icalcomponent_add_component(task, alarm);
}

QString weeklyRule(const Note &note)
{
    QStringList parts{QStringLiteral("FREQ=WEEKLY")};
    // BYDAY is left out when every day is set, which a weekly rule means anyway. Example: Monday
    // and Friday give FREQ=WEEKLY;BYDAY=MO,FR.
    if (note.weekDays() != WeekDaysEveryDay) {
        QStringList days;
        for (int day = 0; day < 7; ++day) {
            if (note.weekDays() >> (day + 1) & 1)
                days << QString::fromLatin1(icalrecur_weekday_to_string(WeekDays[day]));
        }
        parts << QStringLiteral("BYDAY=") + days.join(QLatin1Char(','));
    }
    // BYMONTH is written only for a note limited to some months; the reader treats a rule without
    // it as monthly.
    if (!note.monthly()) {
        // December's flag is the week-days byte itself: set while any day is.
        QStringList months;
        for (int month = 0; month < 12; ++month) {
            if (note.months(month))
                months << QString::number(month + 1);
        }
        parts << QStringLiteral("BYMONTH=") + months.join(QLatin1Char(','));
    }
    return parts.join(QLatin1Char(';'));
}

void addRule(icalcomponent *task, const QString &rule)
{
    // The rule text is plain ASCII, so Latin-1 loses nothing.
    const icalrecurrencetype recurrence = icalrecurrencetype_from_string(rule.toLatin1().constData());
    icalcomponent_add_property(task, icalproperty_new_rrule(recurrence));
}

// The wizard's DTSTART, RRULE, RDATE and EXDATE lines, read by libical.
void addWizardRule(icalcomponent *task, const QString &rule)
{
    // A stored rule that Recurrence::parse refuses leaves the task without a rule.
    const std::optional<Recurrence> recurrence = Recurrence::parse(rule);
    if (!recurrence)
        return;
    // libical parses whole components, so the lines are wrapped in a VTODO with CRLF line ends.
    QByteArray wrapped = "BEGIN:VTODO\r\n";
    wrapped += recurrence->text().toUtf8().replace('\n', "\r\n");
    wrapped += "\r\nEND:VTODO\r\n";
    IcalComponent parsed(icalparser_parse_string(wrapped.constData()));
    if (!parsed)
        return;
    std::vector<icalproperty *> properties;
    for (icalproperty *p = icalcomponent_get_first_property(parsed.get(), ICAL_ANY_PROPERTY); p;
         p = icalcomponent_get_next_property(parsed.get(), ICAL_ANY_PROPERTY))
        properties.push_back(p);
    // Each property is detached from the parsed copy before it is added, so freeing that copy does
    // not free the property as well.
    for (icalproperty *p : properties) {
        icalcomponent_remove_property(parsed.get(), p);
        icalcomponent_add_property(task, p);
    }
}

void addAlarmOf(icalcomponent *task, const Note &note)
{
    // The due moment is made from the whole days of alarmDate and the fraction of a day in
    // alarmTime.
    const DateTime day = std::floor(note.alarmDate);
    const DateTime time = note.alarmTime - std::floor(note.alarmTime);
    // A daily or weekly note keeps no start date, so today at the note's time serves as DTSTART.
    const DateTime today = std::floor(now());
    switch (note.alarmKind) {
    // A note shown now has no due time; toTask told dropOwned that it has no alarm, so its display
    // alarms are gone.
    case AlarmKind::Now:
        return;
    case AlarmKind::EveryStart:
        addX(task, Prop::EveryStart, yesNo(true));
        return;
    // One-off alarms fire at the due time, so their alarm is related to the end (DUE). The
    // repeating kinds break out to an alarm related to the start.
    case AlarmKind::DateAndTime:
        icalcomponent_add_property(task, icalproperty_new_due(wallClock(day + time, false)));
        addAlarm(task, note, ICAL_RELATED_END);
        return;
    case AlarmKind::Date:
        icalcomponent_add_property(task, icalproperty_new_due(wallClock(day, true)));
        addAlarm(task, note, ICAL_RELATED_END);
        return;
    case AlarmKind::Daily:
        icalcomponent_add_property(task, icalproperty_new_dtstart(wallClock(today + time, false)));
        addRule(task, QStringLiteral("FREQ=DAILY"));
        break;
    case AlarmKind::WeeklyAtTime:
        icalcomponent_add_property(task, icalproperty_new_dtstart(wallClock(today + time, false)));
        addRule(task, weeklyRule(note));
        break;
    case AlarmKind::Weekly:
        icalcomponent_add_property(task, icalproperty_new_dtstart(wallClock(today, true)));
        addRule(task, weeklyRule(note));
        break;
    case AlarmKind::Wizard:
        // The wizard's own lines bring DTSTART. The X flag makes the reader keep the full rule
        // even when a simple kind could hold it.
        addWizardRule(task, wizardRuleOf(note));
        addX(task, Prop::Wizard, yesNo(true));
        break;
    }
    addAlarm(task, note, ICAL_RELATED_START);
}

void addLook(icalcomponent *task, const Note &note)
{
    addX(task, Prop::Background, colorText(note.backgrColor));
    addX(task, Prop::HeaderColor, colorText(note.headColor));
    addX(task, Prop::TextColor, colorText(note.textColor));
    addX(task, Prop::Size, QStringLiteral("%1x%2").arg(note.width).arg(note.height));
    addX(task, Prop::Vip, yesNo(note.vip));
    addX(task, Prop::OnTop, yesNo(note.onTop));
    addX(task, Prop::PlaySound, yesNo(note.playSound));
    // The sound name is written only when set, so a reader without it keeps its own default.
    if (!note.soundFile.isEmpty())
        addX(task, Prop::Sound, note.soundFile);
    const NoteActions actions = NoteActionsText::read(actionsTextOf(note));
    // Actions travel switched off; readActions decides at the reading end whether they run.
    if (!actions.isEmpty()) {
        NoteActions carried = actions;
        carried.enabled = false; // whoever reads it turns them on
        addX(task, Prop::Actions, NoteActionsText::write(carried));
    }
}

IcalComponent previousTask(const icalcomponent *previous)
{
    // Without a previous task, or when it holds no VTODO, a fresh task is made.
    if (!previous)
        return IcalComponent(icalcomponent_new_vtodo());
    // The cast only serves libical calls that take non-const pointers; the clone leaves the
    // caller's component as it was.
    auto *source = const_cast<icalcomponent *>(previous);
    // A whole calendar given as previous yields its first VTODO.
    if (icalcomponent_isa(source) == ICAL_VCALENDAR_COMPONENT)
        source = icalcomponent_get_first_component(source, ICAL_VTODO_COMPONENT);
    if (!source || icalcomponent_isa(source) != ICAL_VTODO_COMPONENT)
        return IcalComponent(icalcomponent_new_vtodo());
    return IcalComponent(icalcomponent_new_clone(source));
}

// ---- reading ----------------------------------------------------------

struct Moment
{
    // Counts days, as DateTime does; dateOnly marks a date with no time of day.
    DateTime value = 0;
    bool dateOnly = false;
};

std::optional<Moment> localOf(icaltimetype time)
{
    // Null and invalid times give nothing, which readTime reports as present but unreadable.
    if (icaltime_is_null_time(time) || !icaltime_is_valid_time(time))
        return std::nullopt;
    // UTC and zoned times are moved to this computer's local wall clock; floating times and dates
    // are taken as they stand.
    if (!time.is_date && (icaltime_is_utc(time) || time.zone)) {
        const std::time_t instant = icaltime_as_timet_with_zone(time, time.zone);
        std::tm local{};
        if (!localtime_r(&instant, &local))
            return std::nullopt;
        time.year = local.tm_year + 1900;
        time.month = local.tm_mon + 1;
        time.day = local.tm_mday;
        time.hour = local.tm_hour;
        time.minute = local.tm_min;
        time.second = local.tm_sec;
    }
    // Checked after the conversion as well: a year outside 1900..9999 or an impossible date or
    // time is refused instead of being encoded.
    if (time.year < 1900 || time.year > 9999 || !QDate(time.year, time.month, time.day).isValid() || time.hour > 23
        || time.minute > 59 || time.second > 59)
        return std::nullopt;
    if (time.is_date)
        return Moment{encodeDate(time.year, time.month, time.day), true};
    return Moment{encodeDateTime(time.year, time.month, time.day, time.hour, time.minute, time.second), false};
}

struct TimeRead
{
    bool present = false;
    std::optional<Moment> moment; // empty when present but unreadable
};

TimeRead readTime(icalcomponent *item, icalproperty_kind kind)
{
    // An absent property gives present false; a present one that cannot be read gives an empty
    // moment, which callers treat as malformed.
    icalproperty *property = icalcomponent_get_first_property(item, kind);
    if (!property)
        return {};
    const icaltimetype time = icalproperty_get_datetime_with_component(property, item);
    // TZID is resolved against the item's time zones; errno is cleared so that a failed lookup
    // does not linger into later libical calls.
    icalerror_clear_errno();
    return {true, localOf(time)};
}

QString xValue(icalcomponent *item, const char *name)
{
    // Takes the first X property whose name matches in any case, with line ends turned into
    // newlines; absent and empty values both give an empty string.
    for (icalproperty *p = icalcomponent_get_first_property(item, ICAL_X_PROPERTY); p;
         p = icalcomponent_get_next_property(item, ICAL_X_PROPERTY)) {
        const char *pName = icalproperty_get_x_name(p);
        if (pName && qstricmp(pName, name) == 0) {
            const char *value = icalproperty_get_x(p);
            QString text = value ? QString::fromUtf8(value) : QString();
            text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
            text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
            return text;
        }
    }
    return QString();
}

bool hasX(icalcomponent *item, const char *name)
{
    for (icalproperty *p = icalcomponent_get_first_property(item, ICAL_X_PROPERTY); p;
         p = icalcomponent_get_next_property(item, ICAL_X_PROPERTY)) {
        const char *pName = icalproperty_get_x_name(p);
        if (pName && qstricmp(pName, name) == 0)
            return true;
    }
    return false;
}

QString textOf(icalcomponent *item, icalproperty_kind kind)
{
    icalproperty *property = icalcomponent_get_first_property(item, kind);
    const char *value = property ? icalvalue_get_text(icalproperty_get_value(property)) : nullptr;
    QString text = value ? QString::fromUtf8(value) : QString();
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

void readFlag(icalcomponent *item, const char *name, bool &field)
{
    // Only TRUE or FALSE, in any case, change the field; anything else keeps the value from base.
    const QString value = xValue(item, name).trimmed();
    if (value.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0)
        field = true;
    else if (value.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0)
        field = false;
}

void readColor(icalcomponent *item, const char *name, Rgb &field)
{
    // Accepts anything QColor::fromString reads; an invalid or absent value keeps the base colour.
    const QColor color = QColor::fromString(xValue(item, name).trimmed());
    if (color.isValid())
        field = fromQColor(color);
}

void readLook(icalcomponent *item, Note &note)
{
    readColor(item, Prop::Background, note.backgrColor);
    readColor(item, Prop::HeaderColor, note.headColor);
    readColor(item, Prop::TextColor, note.textColor);
    // Example: "240x180" sets width 240 and height 180; a sign or more than five digits leaves the
    // base size.
    static const QRegularExpression size(QStringLiteral("^(\\d{1,5})x(\\d{1,5})$"));
    const QRegularExpressionMatch match = size.match(xValue(item, Prop::Size).trimmed());
    if (match.hasMatch()) {
        note.width = match.captured(1).toInt();
        note.height = match.captured(2).toInt();
    }
    readFlag(item, Prop::Vip, note.vip);
    readFlag(item, Prop::OnTop, note.onTop);
    readFlag(item, Prop::PlaySound, note.playSound);
    // hasX tells an absent sound, which keeps the base sound, from an empty one, which clears it;
    // only the first line is taken.
    if (hasX(item, Prop::Sound))
        note.soundFile = xValue(item, Prop::Sound).section(QLatin1Char('\n'), 0, 0);
}

// A note from elsewhere runs nothing until its user says so; the same
// actions as this computer's note keep its choice.
void readActions(icalcomponent *item, Note &note)
{
    NoteActions actions = NoteActionsText::read(xValue(item, Prop::Actions));
    const NoteActions local = NoteActionsText::read(actionsTextOf(note));
    // The actions are on only when the note being updated already runs the same sites and programs
    // with its actions on; otherwise they are off.
    actions.enabled = local.sites == actions.sites && local.programs == actions.programs && local.enabled;
    // A note with no actions and nothing turned on keeps no actions text at all.
    actionsTextOf(note) = actions.isEmpty() && !actions.enabled ? QString() : NoteActionsText::write(actions);
}

NoteId identityOf(const QString &uid)
{
    // A UID this program wrote holds the note's id itself.
    const NoteId id = NoteIds::fromText(uid.trimmed());
    if (!id.isNull())
        return id;
    // A task made elsewhere: the same UID always names the same note.
    static const QUuid space(QStringLiteral("{6f1c7d2a-3b8e-4c55-9a0e-2d7b5e8f41c3}"));
    // A version 5 UUID hashes the namespace together with the UID text, so importing the same task
    // twice gives the same id.
    return QUuid::createUuidV5(space, uid);
}

std::vector<icalrecurrencetype> rulesOf(icalcomponent *item)
{
    std::vector<icalrecurrencetype> rules;
    for (icalproperty *p = icalcomponent_get_first_property(item, ICAL_RRULE_PROPERTY); p;
         p = icalcomponent_get_next_property(item, ICAL_RRULE_PROPERTY))
        rules.push_back(icalproperty_get_rrule(p));
    return rules;
}

bool none(const short *list)
{
    // libical ends a by_ list with ICAL_RECURRENCE_ARRAY_MAX, so a list is empty when its first
    // slot holds that value.
    return list[0] == ICAL_RECURRENCE_ARRAY_MAX;
}

// A rule with nothing but its frequency (and for weekly the days and months).
bool plain(const icalrecurrencetype &rule, bool weekly)
{
    // Anything beyond this needs the wizard's full rule: an interval other than 1, COUNT, UNTIL,
    // BYHOUR, BYSETPOS or another week start. A daily rule may also carry no BYDAY and no BYMONTH.
    return rule.interval == 1 && rule.count == 0 && icaltime_is_null_time(rule.until) && none(rule.by_second)
           && none(rule.by_minute) && none(rule.by_hour) && none(rule.by_month_day) && none(rule.by_year_day)
           && none(rule.by_week_no) && none(rule.by_set_pos) && (weekly || (none(rule.by_day) && none(rule.by_month)))
           && (rule.week_start == ICAL_MONDAY_WEEKDAY || rule.week_start == ICAL_NO_WEEKDAY);
}

bool readWeekly(const icalrecurrencetype &rule, Note &note)
{
    uint8_t days = 0;
    for (int i = 0; i < ICAL_BY_DAY_SIZE && rule.by_day[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i) {
        // A positioned day, such as the second Monday, cannot be a weekly note.
        if (icalrecurrencetype_day_position(rule.by_day[i]) != 0)
            return false;
        // libical numbers the days Sunday 1 to Saturday 7, the same bits that weeklyRule reads.
        days |= uint8_t(1 << int(icalrecurrencetype_day_day_of_week(rule.by_day[i])));
    }
    bool months[12] = {};
    for (int i = 0; i < ICAL_BY_MONTH_SIZE && rule.by_month[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i) {
        if (rule.by_month[i] < 1 || rule.by_month[i] > 12)
            return false;
        months[rule.by_month[i] - 1] = true;
    }
    note.setWeekDays(none(rule.by_day) ? WeekDaysEveryDay : days);
    note.setMonthly(none(rule.by_month) ? 1 : 0);
    // Only January to November are set here; December's flag is the week-days byte set above.
    for (int month = 0; month < 11; ++month)
        note.setMonths(month, months[month] ? 1 : 0);
    return true;
}

// Writes each property as its own iCalendar line, so Recurrence::parse sees the task's rule lines
// as they stand.
QString propertyLines(icalcomponent *item, icalproperty_kind kind)
{
    QStringList lines;
    for (icalproperty *p = icalcomponent_get_first_property(item, kind); p;
         p = icalcomponent_get_next_property(item, kind))
        lines << takeString(icalproperty_as_ical_string_r(p)).trimmed();
    return lines.join(QLatin1Char('\n'));
}

// The rule as the note keeps it: its start in local time, the rest as the
// task gives it; Recurrence checks it.
bool readWizard(icalcomponent *item, const Moment &start, Note &note, QString &problem)
{
    // DTSTART is written fresh from the local start as a floating time, so the rule runs on this
    // computer's clock. The task's own DTSTART and its zone are not used.
    IcalComponent lines(icalcomponent_new_vtodo());
    icalcomponent_add_property(lines.get(), icalproperty_new_dtstart(wallClock(start.value, false)));
    QStringList text{takeString(icalproperty_as_ical_string_r(
        icalcomponent_get_first_property(lines.get(), ICAL_DTSTART_PROPERTY))).trimmed()};
    for (icalproperty_kind kind : {ICAL_RRULE_PROPERTY, ICAL_RDATE_PROPERTY, ICAL_EXDATE_PROPERTY}) {
        const QString more = propertyLines(item, kind);
        if (!more.isEmpty())
            text << more;
    }
    // why receives the reason from Recurrence, and it goes into the problem line.
    QString why;
    const std::optional<Recurrence> rule = Recurrence::parse(text.join(QLatin1Char('\n')), &why);
    if (!rule) {
        problem = QStringLiteral("unsupported recurrence: %1").arg(why);
        return false;
    }
    // The occurrence this computer last showed stays while the rule does.
    if (note.alarmKind != AlarmKind::Wizard || wizardRuleOf(note) != rule->text())
        note.alarmDate = 0;
    note.alarmKind = AlarmKind::Wizard;
    wizardRuleOf(note) = rule->text();
    return true;
}

bool readRepeating(icalcomponent *item, const Moment &start, Note &note, QString &problem)
{
    const std::vector<icalrecurrencetype> rules = rulesOf(item);
    const bool extra = icalcomponent_get_first_property(item, ICAL_RDATE_PROPERTY)
                       || icalcomponent_get_first_property(item, ICAL_EXDATE_PROPERTY);
    // The wizard flag forces the full rule even for a plain daily or weekly rule.
    const bool wizard = xValue(item, Prop::Wizard).trimmed().compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0;
    if (!wizard && rules.size() == 1 && !extra && plain(rules[0], rules[0].freq == ICAL_WEEKLY_RECURRENCE)) {
        // The start's time of day, as a fraction of a day.
        const DateTime time = start.value - std::floor(start.value);
        // Example: DTSTART at 08:30 with FREQ=DAILY gives a daily note at 08:30; a date-only
        // DTSTART with FREQ=DAILY gives the every-day weekly note below.
        if (rules[0].freq == ICAL_DAILY_RECURRENCE && !start.dateOnly) {
            note.alarmKind = AlarmKind::Daily;
            note.alarmTime = time;
            return true;
        }
        if (rules[0].freq == ICAL_DAILY_RECURRENCE) {
            // Every day, all day: the weekly note of every day.
            note.alarmKind = AlarmKind::Weekly;
            note.setWeekDays(WeekDaysEveryDay);
            note.setMonthly(1);
            return true;
        }
        // A weekly rule that readWeekly refuses falls through to the wizard.
        if (rules[0].freq == ICAL_WEEKLY_RECURRENCE && readWeekly(rules[0], note)) {
            note.alarmKind = start.dateOnly ? AlarmKind::Weekly : AlarmKind::WeeklyAtTime;
            if (!start.dateOnly)
                note.alarmTime = time;
            return true;
        }
    }
    return readWizard(item, start, note, problem);
}

// The moments a note can keep: the years 1900 to 9999.
bool keepable(DateTime moment)
{
    // The upper bound is the day after 31 December 9999, so any time on that day is still kept.
    return moment >= encodeDate(1900, 1, 1) && moment < encodeDate(9999, 12, 31) + 1;
}

icalcomponent *firstAlarm(icalcomponent *item)
{
    return icalcomponent_get_first_component(item, ICAL_VALARM_COMPONENT);
}

// When an alarm goes off: at its own moment, or its offset from the start
// or the end (DUE of a task, DTEND of an event) of the item.
std::optional<DateTime> alarmMoment(icalcomponent *item, icalcomponent *alarm, QString &problem)
{
    icalproperty *property = icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY);
    if (!property) {
        problem = QStringLiteral("malformed: an alarm without a trigger");
        return std::nullopt;
    }
    const icaltriggertype trigger = icalproperty_get_trigger(property);
    // An absolute trigger is used as it is; a relative one needs an anchor.
    if (!icaltime_is_null_time(trigger.time)) {
        const std::optional<Moment> at = localOf(trigger.time);
        if (!at)
            problem = QStringLiteral("malformed: an alarm's time cannot be read");
        return at ? std::optional<DateTime>(at->value) : std::nullopt;
    }
    icalparameter *related = icalproperty_get_first_parameter(property, ICAL_RELATED_PARAMETER);
    const bool fromEnd = related && icalparameter_get_related(related) == ICAL_RELATED_END;
    const bool task = icalcomponent_isa(item) == ICAL_VTODO_COMPONENT;
    // RELATED=END anchors on the DUE of a task or the DTEND of an event, and anything else on
    // DTSTART. If that property is absent, the item's main time is tried: DUE for a task, DTSTART
    // for an event.
    TimeRead anchor = readTime(item, fromEnd ? (task ? ICAL_DUE_PROPERTY : ICAL_DTEND_PROPERTY) : ICAL_DTSTART_PROPERTY);
    if (!anchor.present)
        anchor = readTime(item, task ? ICAL_DUE_PROPERTY : ICAL_DTSTART_PROPERTY);
    if (!anchor.moment) {
        problem = QStringLiteral("malformed: the alarm's start or end is missing or cannot be read");
        return std::nullopt;
    }
    const int offset = icaldurationtype_as_int(trigger.duration);
    // Example: DUE at 10:00 and TRIGGER:-PT15M give an offset of -900 seconds, which is 9:45 on
    // the same day.
    const DateTime moment = anchor.moment->value + DateTime(offset) / SecondsPerDay;
    if (!keepable(moment)) {
        problem = QStringLiteral("malformed: the alarm's moment is out of range");
        return std::nullopt;
    }
    return moment;
}

void setDue(Note &note, DateTime moment)
{
    const qint64 seconds = std::llround(moment * SecondsPerDay);
    // Floor division, so a moment before day 0 still splits into a whole day and a non-negative
    // time. Example: -0.25 days is -21600 seconds, which gives day -1 and time 0.75.
    const qint64 days = seconds >= 0 ? seconds / SecondsPerDay : -((-seconds + SecondsPerDay - 1) / SecondsPerDay);
    note.alarmKind = AlarmKind::DateAndTime;
    note.alarmDate = DateTime(days);
    note.alarmTime = DateTime(seconds - days * SecondsPerDay) / SecondsPerDay;
}

bool readTaskAlarm(icalcomponent *item, Note &note, QString &problem)
{
    // A note shown at every start carries no times, so this flag is checked before them.
    if (xValue(item, Prop::EveryStart).trimmed().compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0) {
        note.alarmKind = AlarmKind::EveryStart;
        return true;
    }
    const TimeRead start = readTime(item, ICAL_DTSTART_PROPERTY);
    const TimeRead due = readTime(item, ICAL_DUE_PROPERTY);
    // An unreadable time refuses the item instead of quietly dropping its alarm.
    if ((start.present && !start.moment) || (due.present && !due.moment)) {
        problem = QStringLiteral("malformed: its start or due time cannot be read");
        return false;
    }
    const bool repeating = icalcomponent_get_first_property(item, ICAL_RRULE_PROPERTY)
                           || icalcomponent_get_first_property(item, ICAL_RDATE_PROPERTY);
    if (repeating) {
        if (!start.moment && !due.moment) {
            problem = QStringLiteral("unsupported recurrence: a rule without a start");
            return false;
        }
        // The start is the rule's anchor, and DUE serves only when there is no start.
        return readRepeating(item, start.moment ? *start.moment : *due.moment, note, problem);
    }
    // For a single task the due time wins over the start.
    const std::optional<Moment> when = due.moment ? due.moment : start.moment;
    if (!when) {
        note.alarmKind = AlarmKind::Now; // no due time: it comes up once, now
        return true;
    }
    // A date without a time is kept as a date only.
    if (when->dateOnly) {
        note.alarmKind = AlarmKind::Date;
        note.alarmDate = when->value;
        return true;
    }
    setDue(note, when->value);
    return true;
}

bool readEventAlarm(icalcomponent *item, Note &note, QString &problem)
{
    // Only the first alarm of an event counts; an event without one is skipped.
    icalcomponent *alarm = firstAlarm(item);
    if (!alarm) {
        problem = QStringLiteral("an event without an alarm");
        return false;
    }
    // A repeating event is refused instead of being reduced to one moment.
    if (icalcomponent_get_first_property(item, ICAL_RRULE_PROPERTY)
        || icalcomponent_get_first_property(item, ICAL_RDATE_PROPERTY)) {
        problem = QStringLiteral("unsupported recurrence: a repeating event");
        return false;
    }
    const std::optional<DateTime> at = alarmMoment(item, alarm, problem);
    if (!at)
        return false;
    setDue(note, *at);
    return true;
}

QString nameOf(icalcomponent *item)
{
    const QString summary = textOf(item, ICAL_SUMMARY_PROPERTY).section(QLatin1Char('\n'), 0, 0);
    // Example: SUMMARY "Call home" gives ' "Call home"', with a leading space so it can follow
    // "task" or "event"; a long summary keeps its first 60 characters.
    return summary.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(summary.left(60));
}

IcalComponent parseText(const QString &text)
{
    keepLibicalQuiet();
    const QByteArray bytes = text.toUtf8();
    IcalComponent parsed(icalparser_parse_string(bytes.constData()));
    // Parse problems are left inside the tree; errno is cleared so that none carries over to the
    // next libical call.
    icalerror_clear_errno();
    return parsed;
}

} // namespace

namespace TaskCodec {

IcalComponent toTask(const Note &note, const icalcomponent *previous)
{
    keepLibicalQuiet();
    IcalComponent task = previousTask(previous);
    icalcomponent *t = task.get();
    // A task made elsewhere keeps the UID it came with.
    QString uid = NoteIds::toText(note.id);
    // An old UID is kept only when it still maps to this note's id, so a task made elsewhere keeps
    // its UID from one write to the next.
    if (icalproperty *old = icalcomponent_get_first_property(t, ICAL_UID_PROPERTY)) {
        const QString oldUid = QString::fromUtf8(icalproperty_get_uid(old));
        if (!oldUid.isEmpty() && identityOf(oldUid) == note.id)
            uid = oldUid;
    }
    // Removal comes before any addition, so nothing the note writes is removed again and nothing
    // is doubled. Display alarms stay only when the note has a due time or a rule.
    dropOwned(t, note.alarmKind != AlarmKind::Now && note.alarmKind != AlarmKind::EveryStart);
    icalcomponent_add_property(t, icalproperty_new_uid(uid.toUtf8().constData()));
    // DTSTAMP records, in UTC, when this text was written.
    icalcomponent_add_property(t, icalproperty_new_dtstamp(icaltime_current_time_with_zone(icaltimezone_get_utc_timezone())));
    // libical reads a property without a value as an error: an empty text is left out.
    if (!note.header.isEmpty())
        icalcomponent_add_property(t, icalproperty_new_summary(note.header.toUtf8().constData()));
    if (!note.text.isEmpty())
        icalcomponent_add_property(t, icalproperty_new_description(note.text.toUtf8().constData()));
    // Runs after dropOwned, so the alarm check inside sees only the display alarms that were kept.
    addAlarmOf(t, note);
    addLook(t, note);
    return task;
}

QString encode(const Note &note, const QString &previous)
{
    // An empty previous text gives a fresh task. Text that does not parse gives a null component,
    // which previousTask also replaces with a fresh task.
    const IcalComponent old = previous.isEmpty() ? IcalComponent() : parseText(previous);
    const IcalComponent task = toTask(note, old.get());
    return takeString(icalcomponent_as_ical_string_r(task.get()));
}

TaskDecoding fromItem(icalcomponent *item, const Note &base)
{
    keepLibicalQuiet();
    TaskDecoding result;
    // A null item reads as no component and gets the same answer as any other wrong kind.
    const icalcomponent_kind kind = item ? icalcomponent_isa(item) : ICAL_NO_COMPONENT;
    if (kind != ICAL_VTODO_COMPONENT && kind != ICAL_VEVENT_COMPONENT) {
        result.problem = QStringLiteral("malformed: neither a task nor an event");
        return result;
    }
    const QString what = (kind == ICAL_VTODO_COMPONENT ? QStringLiteral("task") : QStringLiteral("event")) + nameOf(item);
    icalproperty *uid = icalcomponent_get_first_property(item, ICAL_UID_PROPERTY);
    const char *uidText = uid ? icalproperty_get_uid(uid) : nullptr;
    // A UID is required, because the note's id is made from it.
    if (!uidText || !*uidText) {
        result.problem = QStringLiteral("%1: malformed: it has no UID").arg(what);
        return result;
    }
    // libical marks what it could not read with X-LIC-ERROR, and such an item is refused as a
    // whole.
    if (icalproperty *error = icalcomponent_get_first_property(item, ICAL_XLICERROR_PROPERTY)) {
        result.problem = QStringLiteral("%1: malformed: %2").arg(what, QString::fromUtf8(icalproperty_get_xlicerror(error)));
        return result;
    }
    Note note;
    // Whatever the item does not say comes from base, including an alarm date that readWizard may
    // keep.
    note.assign(base);
    note.id = identityOf(QString::fromUtf8(uidText));
    // The header is the summary's first line only; the text keeps every line.
    note.header = textOf(item, ICAL_SUMMARY_PROPERTY).section(QLatin1Char('\n'), 0, 0);
    note.text = textOf(item, ICAL_DESCRIPTION_PROPERTY);
    QString problem;
    const bool read = kind == ICAL_VTODO_COMPONENT ? readTaskAlarm(item, note, problem)
                                                    : readEventAlarm(item, note, problem);
    if (!read) {
        result.problem = QStringLiteral("%1: %2").arg(what, problem);
        return result;
    }
    // Otherwise a rule from base would linger in a note that is not a wizard note.
    if (note.alarmKind != AlarmKind::Wizard)
        wizardRuleOf(note).clear();
    // Look and actions are read only once the alarm has been taken, and they override base field
    // by field.
    readLook(item, note);
    readActions(item, note);
    result.note = note;
    return result;
}

TaskDecoding decode(const QString &text, const Note &base)
{
    const IcalComponent parsed = parseText(text);
    icalcomponent *item = parsed.get();
    // A whole calendar gives its first task, or its first event when it has no task. A bare
    // component is passed on as it is, and fromItem refuses any other kind.
    if (item && icalcomponent_isa(item) == ICAL_VCALENDAR_COMPONENT) {
        item = icalcomponent_get_first_component(parsed.get(), ICAL_VTODO_COMPONENT);
        if (!item)
            item = icalcomponent_get_first_component(parsed.get(), ICAL_VEVENT_COMPONENT);
    }
    if (!item) {
        TaskDecoding result;
        result.problem = QStringLiteral("malformed: no task or event can be read");
        return result;
    }
    return fromItem(item, base);
}

} // namespace TaskCodec
