// The note dialog's alarm settings: the kind box, the date and time
// pickers, the month and week-day check lists and the validity label.

#include "dialogs/NoteDialog.h"

#include "dialogs/AdvancedAlarmPage.h"

#include "texts/UiTexts.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QSignalBlocker>
#include <QTimeEdit>

namespace {

// One flag per item, true where the item is checked; an empty list gives an empty vector.
std::vector<bool> checksOf(const QListWidget *list)
{
    std::vector<bool> checks(list->count());
    for (int i = 0; i < list->count(); ++i)
        checks[i] = list->item(i)->checkState() == Qt::Checked;
    return checks;
}

// Shows the checks and makes the first checked item the current one.
void showChecks(QListWidget *list, const std::vector<bool> &checks)
{
    // Blocked so that setting the checks does not come back through listItemToggled and apply the
    // check-list rule to them.
    const QSignalBlocker block(list);
    int firstChecked = -1;
    // Stops at the shorter of the list and the vector, so items past the end of a short vector
    // keep their checks.
    for (int i = 0; i < list->count() && i < static_cast<int>(checks.size()); ++i) {
        list->item(i)->setCheckState(checks[i] ? Qt::Checked : Qt::Unchecked);
        if (checks[i] && firstChecked < 0)
            firstChecked = i;
    }
    // With nothing checked, the current row and the scroll position stay as they were.
    if (firstChecked >= 0) {
        list->setCurrentRow(firstChecked);
        list->scrollToItem(list->item(firstChecked), QAbstractItemView::PositionAtTop);
    }
}

DateTime dateOf(const QDate &date)
{
    return encodeDate(date.year(), date.month(), date.day());
}

DateTime timeOf(const QTime &time)
{
    return encodeTime(time.hour(), time.minute(), time.second(), time.msec());
}

} // namespace

// Creation: both pickers at the current moment, nothing checked.
void NoteDialog::resetAlarmControls()
{
    const QDateTime current = toQDateTime(now());
    m_datePicker->setDate(current.date());
    m_timePicker->setTime(current.time());
    // A vector of count falses clears every item of both lists.
    for (QListWidget *list : {m_monthsList, m_weekDaysList})
        showChecks(list, std::vector<bool>(list->count()));
}

void NoteDialog::fillCheckListTexts(QListWidget *list, CaptionText first, int count)
{
    const QSignalBlocker block(list);
    // Item i gets caption(first, i), so the captions must run in item order from first; a count
    // larger than the list is cut to its size.
    for (int i = 0; i < count && i < list->count(); ++i)
        list->item(i)->setText(caption(first, i));
}

AlarmChoice NoteDialog::readAlarmChoice() const
{
    AlarmChoice choice;
    choice.kind = AlarmKinds::fromCode(m_alarmKindCombo->currentData().toInt());
    choice.date = dateOf(m_datePicker->date());
    choice.time = timeOf(m_timePicker->time());
    choice.months = checksOf(m_monthsList);
    choice.days = checksOf(m_weekDaysList);
    // An Advanced page that is on overrides the quick kind. The choice becomes Wizard with the
    // page's rule, while date, time and checks still carry the quick controls' values.
    if (m_advancedPage->isOn()) {
        choice.kind = AlarmKind::Wizard;
        choice.wizardRule = m_advancedPage->rule();
    }
    return choice;
}

void NoteDialog::showAlarmChoice(const AlarmChoice &choice)
{
    const QDateTime date = toQDateTime(choice.date);
    const QDateTime time = toQDateTime(choice.time);
    m_datePicker->setDate(date.date());
    m_timePicker->setTime(time.time());
    showChecks(m_monthsList, choice.months);
    showChecks(m_weekDaysList, choice.days);
    // findData gives -1 for a kind the box has no entry for, and max turns that into the first
    // entry.
    m_alarmKindCombo->setCurrentIndex(std::max(0, m_alarmKindCombo->findData(AlarmKinds::code(choice.kind))));
}

void NoteDialog::loadAlarmControls()
{
    // The controls as they stand are the starting choice, which AlarmControlsLogic::load fills in
    // from the note, told whether the note is new.
    AlarmChoice choice = readAlarmChoice();
    AlarmControlsLogic::load(m_note, m_mode == Mode::New, choice);
    showAlarmChoice(choice);
    // Only a Wizard choice hands its rule to the page; any other kind loads the page with an empty
    // rule.
    m_advancedPage->load(choice.kind == AlarmKind::Wizard ? choice.wizardRule : QString());
    // Set before advancedAlarmChanged, which swaps it for the disabled text when the page is on.
    m_alarmTitleLabel->setText(dialogText(DialogText::QuickAlarm));
    advancedAlarmChanged();
}

// One of the two holds the alarm: the other says it is off.
void NoteDialog::advancedAlarmChanged()
{
    const bool advanced = m_advancedPage->isOn();
    const QString disabled = dialogText(DialogText::QuickAlarmDisabled);
    // The quick title comes back only when the disabled text is showing, so any other title stays.
    if (advanced)
        m_alarmTitleLabel->setText(disabled);
    else if (m_alarmTitleLabel->text() == disabled)
        m_alarmTitleLabel->setText(dialogText(DialogText::QuickAlarm));
    m_alarmTitleLabel->setForegroundRole(QPalette::WindowText);
    for (QWidget *control : std::initializer_list<QWidget *>{m_alarmKindCombo, m_datePicker, m_timePicker,
                                                              m_monthsList, m_weekDaysList})
        control->setEnabled(!advanced);
    m_alarmValidityLabel->setVisible(!advanced);
    // The tab text tells which of the two holds the alarm.
    const int page = m_settingsTabs->indexOf(m_advancedPage);
    m_settingsTabs->setTabText(page, dialogText(advanced ? DialogText::AdvancedAlarm
                                                         : DialogText::AdvancedAlarmDisabled));
}

bool NoteDialog::refuseAdvancedAlarm()
{
    // An empty problem text means the rule can be stored. Otherwise the page is brought forward to
    // show why, and storeNote stops.
    if (m_advancedPage->problem().isEmpty())
        return false;
    m_settingsTabs->setCurrentWidget(m_advancedPage);
    return true;
}

void NoteDialog::storeAlarmControls()
{
    AlarmControlsLogic::store(readAlarmChoice(), m_note);
}

void NoteDialog::alarmKindChosen()
{
    updateAlarmControls();
}

void NoteDialog::updateAlarmControls()
{
    // Visibility follows the kind as read, which is Wizard whenever the Advanced page is on.
    const AlarmChoice choice = readAlarmChoice();
    const AlarmControlsShown shown = AlarmControlsLogic::shownFor(choice.kind);
    m_datePicker->setVisible(shown.datePicker);
    m_timePicker->setVisible(shown.timePicker);
    m_monthsList->setVisible(shown.lists);
    m_weekDaysList->setVisible(shown.lists);
    showValidity(AlarmControlsLogic::isValid(choice));
}

void NoteDialog::showValidity(bool valid)
{
    const DialogText validity = valid ? DialogText::AlarmValid : DialogText::AlarmInvalid;
    m_alarmValidityLabel->setText(dialogText(validity));
    QPalette palette = m_alarmValidityLabel->palette();
    // Green for a valid alarm, red for an invalid one.
    palette.setColor(QPalette::WindowText, valid ? QColor(0, 128, 0) : QColor(255, 0, 0));
    m_alarmValidityLabel->setPalette(palette);
}

namespace {

void applyCheckListRule(QListWidget *list, int item)
{
    // The rule works on a copy of the checks, which is written back whole with signals blocked so
    // the write does not trigger listItemToggled again.
    std::vector<bool> checks = checksOf(list);
    CheckListRules::applyToggle(checks, item);
    const QSignalBlocker block(list);
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setCheckState(checks[i] ? Qt::Checked : Qt::Unchecked);
}

} // namespace

// The month and week-day lists follow the same rule, item 0 standing for all.
void NoteDialog::listItemToggled(QListWidget *list, QListWidgetItem *item)
{
    // row(item) gives the index that the rule treats as the toggled item.
    applyCheckListRule(list, list->row(item));
    // The lists' own test, whatever the kind: they are only seen for the weekly kinds.
    showValidity(AlarmControlsLogic::listsValid(readAlarmChoice()));
}
