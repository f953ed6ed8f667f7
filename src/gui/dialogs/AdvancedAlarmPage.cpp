/*
 * Builds and runs the note dialog's advanced alarm page: a checkable group whose controls describe
 * a WizardChoice (start, ending, frequency and its details), turned into rule text by
 * WizardRules::ruleOf and read back by WizardRules::choiceOf. load() shows a rule, and keeps any
 * text that choiceOf cannot read as it is until a control is edited; rule() returns that text or
 * the rule built from the controls. m_handWritten and m_edited are the state that load(), rule()
 * and the edit handler share. Every control change goes through update(), which reads the choice
 * back, shows and hides the frequency's controls, lists the next due moments from Recurrence and
 * emits changed(). The controls are built and filled before connectControls() runs, so their first
 * values do not count as edits.
 */
#include "dialogs/AdvancedAlarmPage.h"

#include "platform/Recurrence.h"
#include "texts/UiTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

using Repeat = WizardChoice::Repeat;

// The frequency box's items, in the order of their texts.
constexpr Repeat FrequencyItems[] = {Repeat::Weekly,       Repeat::Monthly,   Repeat::SelectedDates,
                                     Repeat::EveryMinutes, Repeat::EveryHours, Repeat::EveryDays,
                                     Repeat::EveryMonths,  Repeat::EveryYears};
// update() lists at most this many upcoming due moments.
constexpr int NextMomentsShown = 3;
constexpr int WeeklyEveryX = 2; // the weekly frequency box's "Every X weeks"

// Calendar date of a moment, taken through toQDateTime; the time of day is dropped.
QDate dateOf(DateTime moment)
{
    return toQDateTime(moment).date();
}

// Moment at the start of the given calendar date, built with encodeDate; readChoice adds the time
// of day to it.
DateTime dayOf(const QDate &date)
{
    return encodeDate(date.year(), date.month(), date.day());
}

// Index of a frequency in the frequency box; a frequency not in FrequencyItems falls back to item
// 0, Weekly.
int frequencyItem(Repeat repeat)
{
    for (int i = 0; i < int(std::size(FrequencyItems)); ++i) {
        if (FrequencyItems[i] == repeat)
            return i;
    }
    return 0;
}

// The stacked page that shows a frequency's own controls.
int pageOf(Repeat repeat)
{
    // The numbers follow the order in which buildRepeat adds the pages: every interval frequency,
    // minutes through years, shares page 3 with the interval spin box and viewing days.
    switch (repeat) {
    case Repeat::Weekly:
        return 0;
    case Repeat::Monthly:
        return 1;
    case Repeat::SelectedDates:
        return 2;
    default:
        return 3;
    }
}

// Trims the text and drops one trailing colon, so a label such as "Date:" gives the accessible
// name "Date".
QString withoutColon(QString text)
{
    text = text.trimmed();
    if (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text;
}

} // namespace

// Lays out the checkable on/off group with start/end and repeat side by side, then the next
// moments and a red problem label beneath; the group starts unchecked.
AdvancedAlarmPage::AdvancedAlarmPage(const UiTexts &texts, QWidget *parent) : QWidget(parent), m_texts(texts)
{
    auto *column = new QVBoxLayout(this);
    m_onGroup = new QGroupBox(this);
    m_onGroup->setCheckable(true);
    m_onGroup->setChecked(false);
    auto *inner = new QVBoxLayout(m_onGroup);
    m_quickOffLabel = new QLabel(m_onGroup);
    inner->addWidget(m_quickOffLabel);
    auto *row = new QHBoxLayout;
    row->addWidget(buildStartEnd(), 0, Qt::AlignTop);
    row->addWidget(buildRepeat(), 1);
    inner->addLayout(row);
    auto *next = new QHBoxLayout;
    m_nextLabel = new QLabel(m_onGroup);
    m_nextMoments = new QLabel(m_onGroup);
    m_nextMoments->setWordWrap(true);
    next->addWidget(m_nextLabel, 0, Qt::AlignTop);
    next->addWidget(m_nextMoments, 1);
    inner->addLayout(next);
    m_problemLabel = new QLabel(m_onGroup);
    m_problemLabel->setWordWrap(true);
    QPalette palette = m_problemLabel->palette();
    palette.setColor(QPalette::WindowText, QColor(255, 0, 0));
    m_problemLabel->setPalette(palette);
    inner->addWidget(m_problemLabel);
    column->addWidget(m_onGroup);
    column->addStretch(1);

    // A fresh choice starts at the current moment rounded down by the 24*60 factor, which treats
    // moments as counted in days: 720.576 minutes into a day floors to 720, that is 12:00. It is
    // shown before connectControls, so these values do not mark the page as edited.
    WizardChoice fresh;
    fresh.start = std::floor(now() * 24 * 60) / (24 * 60);
    showChoice(fresh);
    // applyLanguage fills every text and ends with its own update(); the final update() runs again
    // once the signals are connected.
    nameControls();
    applyLanguage();
    connectControls();
    update();
}

// Start date and time, then three radio buttons for how the alarm ends; the end date sits under
// the Until button in the second column.
QWidget *AdvancedAlarmPage::buildStartEnd()
{
    m_startEndGroup = new QGroupBox(m_onGroup);
    auto *grid = new QGridLayout(m_startEndGroup);
    m_dateLabel = new QLabel(m_startEndGroup);
    m_timeLabel = new QLabel(m_startEndGroup);
    m_startDate = new QDateEdit(m_startEndGroup);
    m_startDate->setCalendarPopup(true);
    m_startTime = new QTimeEdit(m_startEndGroup);
    m_startTime->setDisplayFormat(QStringLiteral("HH:mm"));
    m_dateLabel->setBuddy(m_startDate);
    m_timeLabel->setBuddy(m_startTime);
    m_onlyOnce = new QRadioButton(m_startEndGroup);
    m_withoutEnd = new QRadioButton(m_startEndGroup);
    m_untilDate = new QRadioButton(m_startEndGroup);
    m_endDate = new QDateEdit(m_startEndGroup);
    m_endDate->setCalendarPopup(true);
    grid->addWidget(m_dateLabel, 0, 0);
    grid->addWidget(m_startDate, 0, 1);
    grid->addWidget(m_timeLabel, 1, 0);
    grid->addWidget(m_startTime, 1, 1);
    grid->addWidget(m_onlyOnce, 2, 0, 1, 2);
    grid->addWidget(m_withoutEnd, 3, 0, 1, 2);
    grid->addWidget(m_untilDate, 4, 0, 1, 2);
    grid->addWidget(m_endDate, 5, 1);
    return m_startEndGroup;
}

// The frequency box gets one empty item per FrequencyItems entry and takes its texts from
// applyLanguage; the stacked pages must be added in the order pageOf returns.
QWidget *AdvancedAlarmPage::buildRepeat()
{
    m_repeatGroup = new QGroupBox(m_onGroup);
    auto *column = new QVBoxLayout(m_repeatGroup);
    auto *row = new QHBoxLayout;
    m_frequencyLabel = new QLabel(m_repeatGroup);
    m_frequency = new QComboBox(m_repeatGroup);
    for (int i = 0; i < int(std::size(FrequencyItems)); ++i)
        m_frequency->addItem(QString());
    m_frequencyLabel->setBuddy(m_frequency);
    row->addWidget(m_frequencyLabel);
    row->addWidget(m_frequency, 1);
    column->addLayout(row);
    m_frequencyPages = new QStackedWidget(m_repeatGroup);
    m_frequencyPages->addWidget(buildWeekly());
    m_frequencyPages->addWidget(buildMonthly());
    m_frequencyPages->addWidget(buildDates());
    m_frequencyPages->addWidget(buildEvery());
    column->addWidget(m_frequencyPages);
    return m_repeatGroup;
}

// Weekly page: a box of three intervals (every week, every two weeks, every X weeks with m_weeks
// from 1 to 52) and seven day boxes, four to a row, so days 0-3 fill row 1 and days 4-6 fill row
// 2.
QWidget *AdvancedAlarmPage::buildWeekly()
{
    auto *page = new QWidget(m_frequencyPages);
    auto *grid = new QGridLayout(page);
    m_weeklyLabel = new QLabel(page);
    m_weeklyFrequency = new QComboBox(page);
    m_weeklyFrequency->addItems({QString(), QString(), QString()});
    m_weeklyLabel->setBuddy(m_weeklyFrequency);
    m_weeks = new QSpinBox(page);
    m_weeks->setRange(1, 52);
    grid->addWidget(m_weeklyLabel, 0, 0, 1, 2);
    grid->addWidget(m_weeklyFrequency, 0, 2, 1, 2);
    grid->addWidget(m_weeks, 0, 4);
    for (int day = 0; day < 7; ++day) {
        m_weekDays[day] = new QCheckBox(page);
        grid->addWidget(m_weekDays[day], 1 + day / 4, day % 4);
    }
    return page;
}

// Monthly page: the schedule type box's four items map by index onto WizardChoice::MonthDays, and
// item d-1 of the days list is day d.
QWidget *AdvancedAlarmPage::buildMonthly()
{
    auto *page = new QWidget(m_frequencyPages);
    auto *grid = new QGridLayout(page);
    m_scheduleLabel = new QLabel(page);
    m_scheduleType = new QComboBox(page);
    m_scheduleType->addItems({QString(), QString(), QString(), QString()});
    m_scheduleLabel->setBuddy(m_scheduleType);
    m_daysOfMonth = new QListWidget(page);
    m_daysOfMonth->setFlow(QListView::LeftToRight);
    m_daysOfMonth->setWrapping(true);
    m_daysOfMonth->setResizeMode(QListView::Adjust);
    m_daysOfMonth->setUniformItemSizes(true);
    for (int day = 1; day <= 31; ++day) {
        auto *item = new QListWidgetItem(QString::number(day), m_daysOfMonth);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    // Keeps at least five text lines of day numbers visible, plus 12 pixels.
    m_daysOfMonth->setMinimumHeight(5 * m_daysOfMonth->fontMetrics().height() + 12);
    m_weekOfMonthLabel = new QLabel(page);
    m_weekOfMonth = new QComboBox(page);
    // Seven week choices: items 0 to 5 are weeks 1 to 6 and item 6 is the last week, as showChoice
    // and readChoice map them.
    m_weekOfMonth->addItems({QString(), QString(), QString(), QString(), QString(), QString(), QString()});
    m_weekOfMonthLabel->setBuddy(m_weekOfMonth);
    m_dayOfWeekLabel = new QLabel(page);
    m_dayOfWeek = new QComboBox(page);
    m_dayOfWeek->addItems({QString(), QString(), QString(), QString(), QString(), QString(), QString()});
    m_dayOfWeekLabel->setBuddy(m_dayOfWeek);
    grid->addWidget(m_scheduleLabel, 0, 0);
    grid->addWidget(m_scheduleType, 0, 1);
    grid->addWidget(m_daysOfMonth, 1, 0, 1, 2);
    grid->addWidget(m_weekOfMonthLabel, 2, 0);
    grid->addWidget(m_weekOfMonth, 2, 1);
    grid->addWidget(m_dayOfWeekLabel, 3, 0);
    grid->addWidget(m_dayOfWeek, 3, 1);
    return page;
}

// Selected dates page: a date picker that starts at today, the add and remove buttons, and the
// list of chosen dates.
QWidget *AdvancedAlarmPage::buildDates()
{
    auto *page = new QWidget(m_frequencyPages);
    auto *grid = new QGridLayout(page);
    m_dateToAdd = new QDateEdit(page);
    m_dateToAdd->setCalendarPopup(true);
    m_dateToAdd->setDate(dateOf(now()));
    m_addDate = new QPushButton(page);
    m_removeDate = new QPushButton(page);
    m_dates = new QListWidget(page);
    grid->addWidget(m_dateToAdd, 0, 0);
    grid->addWidget(m_addDate, 0, 1);
    grid->addWidget(m_dates, 1, 0, 2, 1);
    grid->addWidget(m_removeDate, 1, 1, Qt::AlignTop);
    return page;
}

// Page shared by every interval frequency: the interval from 1 to 999 and seven viewing-day boxes
// in rows 2 and 3.
QWidget *AdvancedAlarmPage::buildEvery()
{
    auto *page = new QWidget(m_frequencyPages);
    auto *grid = new QGridLayout(page);
    m_interval = new QSpinBox(page);
    m_interval->setRange(1, 999);
    m_viewingLabel = new QLabel(page);
    grid->addWidget(m_interval, 0, 0);
    grid->addWidget(m_viewingLabel, 1, 0, 1, 4);
    for (int day = 0; day < 7; ++day) {
        m_viewingDays[day] = new QCheckBox(page);
        grid->addWidget(m_viewingDays[day], 2 + day / 4, day % 4);
    }
    grid->setRowStretch(4, 1); // the days stay under their label, the room goes below
    return page;
}

// Gives the controls fixed object names that do not change with the language; each week-day and
// viewing-day box is numbered 0 to 6.
void AdvancedAlarmPage::nameControls()
{
    const std::pair<QObject *, const char *> names[] = {
        {m_onGroup, "advancedAlarmGroup"}, {m_startDate, "wizardStartDate"},  {m_startTime, "wizardStartTime"},
        {m_onlyOnce, "wizardOnlyOnce"},    {m_withoutEnd, "wizardWithoutEnd"}, {m_untilDate, "wizardUntil"},
        {m_endDate, "wizardEndDate"},      {m_frequency, "wizardFrequency"},  {m_weeklyFrequency, "wizardWeekly"},
        {m_weeks, "wizardWeeks"},          {m_scheduleType, "wizardSchedule"}, {m_daysOfMonth, "wizardDaysOfMonth"},
        {m_weekOfMonth, "wizardWeekOfMonth"}, {m_dayOfWeek, "wizardDayOfWeek"}, {m_dateToAdd, "wizardDateToAdd"},
        {m_addDate, "wizardAddDate"},      {m_removeDate, "wizardRemoveDate"}, {m_dates, "wizardDates"},
        {m_interval, "wizardInterval"},    {m_nextMoments, "wizardNextMoments"}, {m_problemLabel, "wizardProblem"},
    };
    for (const auto &[control, name] : names)
        control->setObjectName(QLatin1String(name));
    for (int day = 0; day < 7; ++day) {
        m_weekDays[day]->setObjectName(QStringLiteral("wizardWeekDay%1").arg(day));
        m_viewingDays[day]->setObjectName(QStringLiteral("wizardViewingDay%1").arg(day));
    }
}

void AdvancedAlarmPage::connectControls()
{
    // Any change to a control marks the page as edited, so rule() stops returning a hand-written
    // rule, and then redraws; toggling the group itself also counts as an edit.
    const auto edited = [this] {
        m_edited = true;
        update();
    };
    connect(m_onGroup, &QGroupBox::toggled, this, edited);
    for (QDateEdit *date : {m_startDate, m_endDate})
        connect(date, &QDateEdit::dateChanged, this, edited);
    connect(m_startTime, &QTimeEdit::timeChanged, this, edited);
    for (QRadioButton *button : {m_onlyOnce, m_withoutEnd, m_untilDate})
        connect(button, &QRadioButton::toggled, this, edited);
    for (QComboBox *box : {m_frequency, m_weeklyFrequency, m_scheduleType, m_weekOfMonth, m_dayOfWeek})
        connect(box, &QComboBox::currentIndexChanged, this, edited);
    for (QSpinBox *spin : {m_weeks, m_interval})
        connect(spin, &QSpinBox::valueChanged, this, edited);
    for (const auto &days : {m_weekDays, m_viewingDays}) {
        for (QCheckBox *day : days)
            connect(day, &QCheckBox::toggled, this, edited);
    }
    connect(m_daysOfMonth, &QListWidget::itemChanged, this, edited);
    // Adding and removing dates set the edited flag themselves.
    connect(m_addDate, &QPushButton::clicked, this, [this] { addDate(); });
    connect(m_removeDate, &QPushButton::clicked, this, [this] { removeDate(); });
}

void AdvancedAlarmPage::applyLanguage()
{
    // Texts come from UiTexts by row; an offset picks the row that many places further on, which
    // the loops below use for runs of items.
    const auto caption = [this](CaptionText row, int offset = 0) { return m_texts.text(row, offset); };
    m_onGroup->setTitle(caption(CaptionText::AdvancedTitle));
    m_quickOffLabel->setText(caption(CaptionText::AdvancedQuickDisabled));
    m_startEndGroup->setTitle(caption(CaptionText::AdvancedStartEndTab));
    m_dateLabel->setText(caption(CaptionText::AdvancedDate));
    m_timeLabel->setText(caption(CaptionText::AppearanceTime));
    m_onlyOnce->setText(caption(CaptionText::AdvancedOnlyOnce));
    m_withoutEnd->setText(caption(CaptionText::AdvancedRepeatWithoutEnd));
    m_untilDate->setText(caption(CaptionText::AdvancedRepeatUntil));
    m_repeatGroup->setTitle(caption(CaptionText::AdvancedRepeatTab));
    m_frequencyLabel->setText(caption(CaptionText::AdvancedFrequency));
    // Must list the texts in the same order as FrequencyItems, since item i of the box stands for
    // FrequencyItems[i].
    const CaptionText frequencyTexts[] = {CaptionText::AdvancedWeekly,       CaptionText::AdvancedMonthly,
                                          CaptionText::AdvancedSelectedDates, CaptionText::AdvancedEveryMinutes,
                                          CaptionText::AdvancedEveryHours,   CaptionText::AdvancedEveryDays,
                                          CaptionText::AdvancedEveryMonths,  CaptionText::AdvancedEveryYears};
    for (int i = 0; i < int(std::size(frequencyTexts)); ++i)
        m_frequency->setItemText(i, caption(frequencyTexts[i]));
    m_weeklyLabel->setText(caption(CaptionText::AdvancedWeeklyFrequency));
    for (int i = 0; i < 3; ++i)
        m_weeklyFrequency->setItemText(i, caption(CaptionText::AdvancedEveryWeek, i));
    m_scheduleLabel->setText(caption(CaptionText::AdvancedScheduleType));
    for (int i = 0; i < 4; ++i)
        m_scheduleType->setItemText(i, caption(CaptionText::AdvancedFirstDayOfMonth, i));
    m_weekOfMonthLabel->setText(caption(CaptionText::AdvancedWeekOfMonth));
    m_dayOfWeekLabel->setText(caption(CaptionText::AdvancedDayOfWeek));
    for (int i = 0; i < 7; ++i) {
        m_weekOfMonth->setItemText(i, caption(CaptionText::AdvancedFirstWeek, i));
        m_dayOfWeek->setItemText(i, caption(CaptionText::AdvancedSunday, i));
        m_weekDays[i]->setText(caption(CaptionText::AdvancedSunday, i));
        m_viewingDays[i]->setText(caption(CaptionText::ViewingSunday, i));
    }
    m_addDate->setText(caption(CaptionText::AdvancedAddDate));
    m_removeDate->setText(caption(CaptionText::AdvancedRemoveDate));
    m_viewingLabel->setText(caption(CaptionText::ViewingDays));
    m_nextLabel->setText(caption(CaptionText::WizardNextDue));
    // The controls without a text of their own take the one that labels them.
    const std::pair<QWidget *, QString> hints[] = {
        {m_startDate, m_dateLabel->text()},       {m_startTime, m_timeLabel->text()},
        {m_endDate, m_untilDate->text()},         {m_frequency, m_frequencyLabel->text()},
        {m_weeklyFrequency, m_weeklyLabel->text()}, {m_weeks, caption(CaptionText::AdvancedEveryXWeeks)},
        {m_scheduleType, m_scheduleLabel->text()}, {m_daysOfMonth, caption(CaptionText::AdvancedDaysOfMonth)},
        {m_weekOfMonth, m_weekOfMonthLabel->text()}, {m_dayOfWeek, m_dayOfWeekLabel->text()},
        {m_dateToAdd, m_addDate->text()},         {m_dates, caption(CaptionText::AdvancedSelectedDates)},
        {m_interval, m_frequency->currentText()}, {m_nextMoments, m_nextLabel->text()},
    };
    // The hints are read after the texts above are set, so they follow the new language; the
    // interval's hint is the current frequency text, which update() refreshes on each change.
    for (const auto &[control, hint] : hints)
        control->setAccessibleName(withoutColon(hint));
    // Redraws so that the problem text is fetched again in the new language.
    update();
}

// Shows a rule. An empty rule turns the page off, and a rule that choiceOf can read fills the
// controls. Any other text is kept as written while the controls stay as they were, and rule()
// returns that text until the user edits something.
void AdvancedAlarmPage::load(const QString &rule)
{
    m_handWritten.clear();
    m_edited = false;
    const std::optional<WizardChoice> choice = rule.isEmpty() ? std::nullopt : WizardRules::choiceOf(rule);
    if (choice)
        showChoice(*choice);
    else if (!rule.isEmpty())
        m_handWritten = rule;
    {
        // Blocked so that turning the group on or off here does not run the edit handler, which
        // would mark the page edited and drop a hand-written rule at once.
        const QSignalBlocker block(m_onGroup);
        m_onGroup->setChecked(!rule.isEmpty());
    }
    update();
}

bool AdvancedAlarmPage::isOn() const
{
    return m_onGroup->isChecked();
}

// A hand-written rule survives only while nothing has been edited since load(); after any edit the
// rule is built from the controls.
QString AdvancedAlarmPage::rule() const
{
    if (!m_handWritten.isEmpty() && !m_edited)
        return m_handWritten;
    return WizardRules::ruleOf(readChoice());
}

// Empty while the page is off. If problemWith finds any problem in the rule at the current moment,
// it is reported with the single never-due text.
QString AdvancedAlarmPage::problem() const
{
    if (!isOn())
        return QString();
    if (!WizardRules::problemWith(rule(), now()).isEmpty())
        return m_texts.text(DialogText::WizardNeverDue);
    return QString();
}

// Puts a choice into the controls. One interval feeds both the weekly controls and the interval
// spin box: 1 picks every week, 2 picks every two weeks, and any other value picks every X weeks
// with m_weeks holding it, so 3 shows item 2 and a 3. Spin boxes keep values within their ranges,
// so 60 weeks shows as 52.
void AdvancedAlarmPage::showChoice(const WizardChoice &choice)
{
    const QDateTime start = toQDateTime(choice.start);
    m_startDate->setDate(start.date());
    m_startTime->setTime(start.time());
    m_onlyOnce->setChecked(choice.ending == WizardChoice::Ending::OnlyOnce);
    m_withoutEnd->setChecked(choice.ending == WizardChoice::Ending::Never);
    m_untilDate->setChecked(choice.ending == WizardChoice::Ending::Until);
    // Without an end date, the end picker defaults to one month after the start.
    m_endDate->setDate(choice.endDate > 0 ? dateOf(choice.endDate) : start.date().addMonths(1));
    m_frequency->setCurrentIndex(frequencyItem(choice.repeat));
    const int interval = std::max(1, choice.interval);
    m_weeklyFrequency->setCurrentIndex(interval == 1 ? 0 : interval == 2 ? 1 : WeeklyEveryX);
    m_weeks->setValue(interval);
    for (int day = 0; day < 7; ++day) {
        m_weekDays[day]->setChecked(choice.weekDays[day]);
        m_viewingDays[day]->setChecked(choice.viewingDays[day]);
    }
    m_scheduleType->setCurrentIndex(static_cast<int>(choice.monthDays));
    for (int day = 1; day <= 31; ++day) {
        const bool chosen = std::find(choice.daysOfMonth.begin(), choice.daysOfMonth.end(), day)
                            != choice.daysOfMonth.end();
        m_daysOfMonth->item(day - 1)->setCheckState(chosen ? Qt::Checked : Qt::Unchecked);
    }
    // LastWeek maps to item 6; any other week is clamped to 1..6 and shifted to 0..5, so week 9
    // shows as item 5.
    m_weekOfMonth->setCurrentIndex(choice.weekOfMonth == WizardChoice::LastWeek ? 6
                                                                                 : std::clamp(choice.weekOfMonth, 1, 6) - 1);
    m_dayOfWeek->setCurrentIndex(std::clamp(choice.dayOfWeek, 0, 6));
    // The list is rebuilt. Each item shows its date in the short locale format and keeps the QDate
    // itself under Qt::UserRole, which readChoice and addDate compare on.
    m_dates->clear();
    for (DateTime date : choice.dates) {
        auto *item = new QListWidgetItem(QLocale().toString(dateOf(date), QLocale::ShortFormat), m_dates);
        item->setData(Qt::UserRole, dateOf(date));
    }
    m_interval->setValue(interval);
}

// Reads the controls back into a choice and keeps only what the chosen frequency uses: week days
// for weekly, viewing days for minutes, hours and days, month settings for monthly, and dates for
// selected dates. Hidden controls therefore leave nothing in the rule.
WizardChoice AdvancedAlarmPage::readChoice() const
{
    WizardChoice choice;
    // Seconds are always zero, matching the HH:mm time edit.
    choice.start = dayOf(m_startDate->date())
                   + encodeTime(m_startTime->time().hour(), m_startTime->time().minute(), 0);
    // With no radio button checked, the ending reads as Never.
    choice.ending = m_onlyOnce->isChecked()  ? WizardChoice::Ending::OnlyOnce
                    : m_untilDate->isChecked() ? WizardChoice::Ending::Until
                                               : WizardChoice::Ending::Never;
    choice.endDate = dayOf(m_endDate->date());
    // max(0, ...) guards against the index of -1 that a box reports when no item is current.
    choice.repeat = FrequencyItems[std::max(0, m_frequency->currentIndex())];
    if (choice.repeat == Repeat::Weekly) {
        const int item = m_weeklyFrequency->currentIndex();
        // Items 0 and 1 give intervals 1 and 2, and item 2 (WeeklyEveryX) takes the spin box, so
        // every 5 weeks reads 5 from m_weeks. Monthly and SelectedDates leave the interval at the
        // choice's default.
        choice.interval = item == WeeklyEveryX ? m_weeks->value() : item + 1;
    } else if (choice.repeat != Repeat::Monthly && choice.repeat != Repeat::SelectedDates) {
        choice.interval = m_interval->value();
    }
    for (int day = 0; day < 7; ++day) {
        choice.weekDays[day] = choice.repeat == Repeat::Weekly && m_weekDays[day]->isChecked();
        const bool frequent = choice.repeat == Repeat::EveryMinutes || choice.repeat == Repeat::EveryHours
                              || choice.repeat == Repeat::EveryDays;
        choice.viewingDays[day] = frequent && m_viewingDays[day]->isChecked();
    }
    if (choice.repeat == Repeat::Monthly) {
        choice.monthDays = static_cast<WizardChoice::MonthDays>(std::max(0, m_scheduleType->currentIndex()));
        for (int day = 1; day <= 31; ++day) {
            if (choice.monthDays == WizardChoice::MonthDays::Chosen
                && m_daysOfMonth->item(day - 1)->checkState() == Qt::Checked)
                choice.daysOfMonth.push_back(day);
        }
        // Item 6 reads back as LastWeek and any other item i as week i+1, the inverse of
        // showChoice.
        const int week = m_weekOfMonth->currentIndex();
        choice.weekOfMonth = week == 6 ? WizardChoice::LastWeek : week + 1;
        choice.dayOfWeek = std::max(0, m_dayOfWeek->currentIndex());
    }
    // Dates come from the stored QDate in list order, not from the text shown.
    if (choice.repeat == Repeat::SelectedDates) {
        for (int i = 0; i < m_dates->count(); ++i)
            choice.dates.push_back(dayOf(m_dates->item(i)->data(Qt::UserRole).toDate()));
    }
    return choice;
}

// What the controls show follows the choice; the next moments follow the
// rule, and a rule that never comes due says so.
void AdvancedAlarmPage::update()
{
    // Enabling and visibility follow the choice read back from the controls, not a hand-written
    // rule.
    const WizardChoice choice = readChoice();
    const bool repeats = choice.ending != WizardChoice::Ending::OnlyOnce;
    // Enabling a control by hand would lift the unchecked group's greying.
    const bool on = m_onGroup->isChecked();
    m_endDate->setEnabled(on && choice.ending == WizardChoice::Ending::Until);
    // An only-once alarm greys out the whole repeat group.
    m_repeatGroup->setEnabled(on && repeats);
    m_frequencyPages->setCurrentIndex(pageOf(choice.repeat));
    // The weeks spin box shows only for every X weeks.
    m_weeks->setVisible(m_weeklyFrequency->currentIndex() == WeeklyEveryX);
    const bool byWeekDay = choice.monthDays == WizardChoice::MonthDays::WeekDayOfWeek;
    m_daysOfMonth->setVisible(choice.monthDays == WizardChoice::MonthDays::Chosen);
    for (QWidget *control : std::initializer_list<QWidget *>{m_weekOfMonthLabel, m_weekOfMonth, m_dayOfWeekLabel,
                                                              m_dayOfWeek})
        control->setVisible(byWeekDay);
    const bool frequent = choice.repeat == Repeat::EveryMinutes || choice.repeat == Repeat::EveryHours
                          || choice.repeat == Repeat::EveryDays;
    m_viewingLabel->setVisible(frequent);
    for (QCheckBox *day : m_viewingDays)
        day->setVisible(frequent);
    m_interval->setAccessibleName(m_frequency->currentText());

    QStringList moments;
    // Lists up to NextMomentsShown moments, each searched after the one before, so a rule with one
    // remaining moment lists only that one; nothing is listed when the rule does not parse.
    if (const std::optional<Recurrence> recurrence = Recurrence::parse(rule())) {
        DateTime after = now();
        for (int i = 0; i < NextMomentsShown; ++i) {
            const std::optional<DateTime> next = recurrence->nextAfter(after);
            if (!next)
                break;
            moments << dateTimeToStr(*next);
            after = *next;
        }
    }
    m_nextMoments->setText(moments.join(QStringLiteral("; ")));
    m_problemLabel->setText(problem());
    // Emitted on every update, including those during construction and loading.
    emit changed();
}

// Adds the picked date at the end of the list unless an equal date is already listed; the check
// compares the stored QDate, not the text.
void AdvancedAlarmPage::addDate()
{
    const QDate date = m_dateToAdd->date();
    for (int i = 0; i < m_dates->count(); ++i) {
        if (m_dates->item(i)->data(Qt::UserRole).toDate() == date)
            return;
    }
    auto *item = new QListWidgetItem(QLocale().toString(date, QLocale::ShortFormat), m_dates);
    item->setData(Qt::UserRole, date);
    m_edited = true;
    update();
}

// Deletes the current date item, which also takes it out of the list; with no current item nothing
// is deleted, yet the page still counts as edited.
void AdvancedAlarmPage::removeDate()
{
    delete m_dates->currentItem();
    m_edited = true;
    update();
}
