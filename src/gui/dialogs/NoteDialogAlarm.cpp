// The note dialog's alarm settings: the kind box, the date and time
// pickers, the month and week-day check lists and the validity label.

#include "dialogs/NoteDialog.h"

#include "app/Globals.h"
#include "settings/UiTexts.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTimeEdit>

namespace {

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
    const QSignalBlocker block(list);
    int firstChecked = -1;
    for (int i = 0; i < list->count() && i < static_cast<int>(checks.size()); ++i) {
        list->item(i)->setCheckState(checks[i] ? Qt::Checked : Qt::Unchecked);
        if (checks[i] && firstChecked < 0)
            firstChecked = i;
    }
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
    dateTimePicker1->setDate(current.date());
    dateTimePicker2->setTime(current.time());
    for (QListWidget *list : {checkListBox1, checkListBox2})
        showChecks(list, std::vector<bool>(list->count()));
}

void NoteDialog::fillCheckListTexts(QListWidget *list, int firstCaption, int count)
{
    const QSignalBlocker block(list);
    for (int i = 0; i < count && i < list->count(); ++i)
        list->item(i)->setText(Language ? Language->caption(firstCaption + i) : QString());
}

AlarmChoice NoteDialog::readAlarmChoice() const
{
    AlarmChoice choice;
    choice.kind = comboBox2->currentIndex();
    choice.date = dateOf(dateTimePicker1->date());
    choice.time = timeOf(dateTimePicker2->time());
    choice.months = checksOf(checkListBox1);
    choice.days = checksOf(checkListBox2);
    return choice;
}

void NoteDialog::showAlarmChoice(const AlarmChoice &choice)
{
    const QDateTime date = toQDateTime(choice.date);
    const QDateTime time = toQDateTime(choice.time);
    dateTimePicker1->setDate(date.date());
    dateTimePicker2->setTime(time.time());
    showChecks(checkListBox1, choice.months);
    showChecks(checkListBox2, choice.days);
    comboBox2->setCurrentIndex(choice.kind);
}

void NoteDialog::loadAlarmControls()
{
    AlarmChoice choice = readAlarmChoice();
    AlarmControlsLogic::load(workNote, mode == nmNew, choice);
    showAlarmChoice(choice);
    label10->setText(Language ? Language->dialog(47) : QString());
    label10->setForegroundRole(QPalette::WindowText);
}

void NoteDialog::storeAlarmControls()
{
    AlarmControlsLogic::store(readAlarmChoice(), workNote);
}

void NoteDialog::comboBox2Change()
{
    updateAlarmControls();
}

void NoteDialog::updateAlarmControls()
{
    const AlarmChoice choice = readAlarmChoice();
    const AlarmControlsShown shown = AlarmControlsLogic::shownFor(choice.kind);
    dateTimePicker1->setVisible(shown.datePicker);
    dateTimePicker2->setVisible(shown.timePicker);
    checkListBox1->setVisible(shown.lists);
    checkListBox2->setVisible(shown.lists);
    showValidity(AlarmControlsLogic::isValid(choice));
}

void NoteDialog::showValidity(bool valid)
{
    label9->setText(Language ? Language->dialog(valid ? 44 : 43) : QString());
    QPalette palette = label9->palette();
    palette.setColor(QPalette::WindowText, valid ? QColor(0, 128, 0) : QColor(255, 0, 0));
    label9->setPalette(palette);
}

void NoteDialog::listItemChanged(QListWidget *list, QListWidgetItem *item)
{
    const int row = list->row(item);
    if (list == checkListBox1)
        checkListBox1ClickCheck(row);
    else
        checkListBox2ClickCheck(row);
}

namespace {

void applyCheckListRule(QListWidget *list, int item)
{
    std::vector<bool> checks = checksOf(list);
    CheckListRules::applyToggle(checks, item);
    const QSignalBlocker block(list);
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setCheckState(checks[i] ? Qt::Checked : Qt::Unchecked);
}

} // namespace

void NoteDialog::checkListBox1ClickCheck(int item)
{
    applyCheckListRule(checkListBox1, item);
    // The lists' own test, whatever the kind: they are only seen for the weekly kinds.
    showValidity(AlarmControlsLogic::listsValid(readAlarmChoice()));
}

void NoteDialog::checkListBox2ClickCheck(int item)
{
    applyCheckListRule(checkListBox2, item);
    showValidity(AlarmControlsLogic::listsValid(readAlarmChoice()));
}
