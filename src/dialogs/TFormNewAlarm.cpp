// The note dialog's alarm settings: the kind box, the date and time
// pickers, the month and week-day check lists and the validity label.

#include "dialogs/TFormNew.h"

#include "app/Globals.h"
#include "settings/MLanguage.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTimeEdit>

namespace {

// Reads each item's state into a vector the length of the list, true only for Qt::Checked, so a
// partly checked item counts as unchecked and an empty list gives an empty vector.
std::vector<bool> ChecksOf(const QListWidget *list)
{
    std::vector<bool> checks(list->count());
    for (int i = 0; i < list->count(); ++i)
        checks[i] = list->item(i)->checkState() == Qt::Checked;
    return checks;
}

// Shows the checks and makes the first checked item the current one.
void ShowChecks(QListWidget *list, const std::vector<bool> &checks)
{
    // The blocker silences the list's signals until the function returns, so the check changes
    // below emit nothing from the list while it is being filled.
    const QSignalBlocker block(list);
    int firstChecked = -1;
    // The loop stops at the shorter of the list and the vector. For example, 12 items and 7 checks
    // set items 0 to 6 and leave items 7 to 11 as they were.
    for (int i = 0; i < list->count() && i < static_cast<int>(checks.size()); ++i) {
        list->item(i)->setCheckState(checks[i] ? Qt::Checked : Qt::Unchecked);
        if (checks[i] && firstChecked < 0)
            firstChecked = i;
    }
    // When nothing is checked, the current row and the scroll position stay as they were.
    if (firstChecked >= 0) {
        list->setCurrentRow(firstChecked);
        list->scrollToItem(list->item(firstChecked), QAbstractItemView::PositionAtTop);
    }
}

// The date and time pickers' values are turned into TDateTime through EncodeDate and EncodeTime;
// TimeOf keeps the milliseconds as well.
TDateTime DateOf(const QDate &date)
{
    return EncodeDate(date.year(), date.month(), date.day());
}

TDateTime TimeOf(const QTime &time)
{
    return EncodeTime(time.hour(), time.minute(), time.second(), time.msec());
}

} // namespace

// Creation: both pickers at the current moment, nothing checked.
void TFormNew::ResetAlarmControls()
{
    // One Now() call feeds both pickers, so the date and the time come from the same moment; each
    // list gets a vector of its own length, all false.
    const QDateTime now = ToQDateTime(Now());
    DateTimePicker1->setDate(now.date());
    DateTimePicker2->setTime(now.time());
    for (QListWidget *list : {CheckListBox1, CheckListBox2})
        ShowChecks(list, std::vector<bool>(list->count()));
}

// Item i gets caption firstCaption + i, with signals blocked. For example, firstCaption 10 and
// count 7 give captions 10 to 16, and stop early if the list is shorter; without Language the
// texts are empty.
void TFormNew::FillCheckListTexts(QListWidget *list, int firstCaption, int count)
{
    const QSignalBlocker block(list);
    for (int i = 0; i < count && i < list->count(); ++i)
        list->item(i)->setText(Language ? Language->Caption(firstCaption + i) : QString());
}

// Takes a snapshot of every alarm control, with the kind as the combo box's index (-1 when nothing
// is selected).
AlarmChoice TFormNew::ReadAlarmChoice() const
{
    AlarmChoice choice;
    choice.Kind = ComboBox2->currentIndex();
    choice.Date = DateOf(DateTimePicker1->date());
    choice.Time = TimeOf(DateTimePicker2->time());
    choice.Months = ChecksOf(CheckListBox1);
    choice.Days = ChecksOf(CheckListBox2);
    return choice;
}

// The kind is set last, after the pickers and lists, so anything that reads the controls when the
// kind changes finds them already filled.
void TFormNew::ShowAlarmChoice(const AlarmChoice &choice)
{
    const QDateTime date = ToQDateTime(choice.Date);
    const QDateTime time = ToQDateTime(choice.Time);
    DateTimePicker1->setDate(date.date());
    DateTimePicker2->setTime(time.time());
    ShowChecks(CheckListBox1, choice.Months);
    ShowChecks(CheckListBox2, choice.Days);
    ComboBox2->setCurrentIndex(choice.Kind);
}

// The choice starts from what the controls hold now, for example the values set by
// ResetAlarmControls. AlarmControlsLogic::Load adjusts it from WorkNote and from whether the note
// is new, and the result is shown.
void TFormNew::LoadAlarmControls()
{
    AlarmChoice choice = ReadAlarmChoice();
    AlarmControlsLogic::Load(WorkNote, Mode == nmNew, choice);
    ShowAlarmChoice(choice);
    Label10->setText(Language ? Language->Dialog(47) : QString());
    Label10->setForegroundRole(QPalette::WindowText);
}

// Writes the controls' present values into WorkNote through AlarmControlsLogic::Store.
void TFormNew::StoreAlarmControls()
{
    AlarmControlsLogic::Store(ReadAlarmChoice(), WorkNote);
}

void TFormNew::ComboBox2Change()
{
    UpdateAlarmControls();
}

// Both lists share one visibility flag. The validity shown here tests the whole choice with
// IsValid, while the list click handlers test only ListsValid.
void TFormNew::UpdateAlarmControls()
{
    const AlarmChoice choice = ReadAlarmChoice();
    const AlarmControlsShown shown = AlarmControlsLogic::ShownFor(choice.Kind);
    DateTimePicker1->setVisible(shown.DatePicker);
    DateTimePicker2->setVisible(shown.TimePicker);
    CheckListBox1->setVisible(shown.Lists);
    CheckListBox2->setVisible(shown.Lists);
    ShowValidity(AlarmControlsLogic::IsValid(choice));
}

// A valid choice shows dialog text 44 in green and an invalid one shows text 43 in red, set
// through the label's own palette.
void TFormNew::ShowValidity(bool valid)
{
    Label9->setText(Language ? Language->Dialog(valid ? 44 : 43) : QString());
    QPalette palette = Label9->palette();
    palette.setColor(QPalette::WindowText, valid ? QColor(0, 128, 0) : QColor(255, 0, 0));
    Label9->setPalette(palette);
}

// The row comes from the list that reported the change, and any list other than CheckListBox1 goes
// to the week-day handler.
void TFormNew::ListItemChanged(QListWidget *list, QListWidgetItem *item)
{
    const int row = list->row(item);
    if (list == CheckListBox1)
        CheckListBox1ClickCheck(row);
    else
        CheckListBox2ClickCheck(row);
}

namespace {

// Reads every check, lets CheckListRules::ApplyToggle rework them for the toggled item, and writes
// all of them back with signals blocked, so the rewrite reports no further changes.
void ApplyCheckListRule(QListWidget *list, int item)
{
    std::vector<bool> checks = ChecksOf(list);
    CheckListRules::ApplyToggle(checks, item);
    const QSignalBlocker block(list);
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setCheckState(checks[i] ? Qt::Checked : Qt::Unchecked);
}

} // namespace

void TFormNew::CheckListBox1ClickCheck(int item)
{
    ApplyCheckListRule(CheckListBox1, item);
    // The lists' own test, whatever the kind: they are only seen for the weekly kinds.
    ShowValidity(AlarmControlsLogic::ListsValid(ReadAlarmChoice()));
}

// Handles the week-day list the same way as the month list, with the same lists-only validity
// test.
void TFormNew::CheckListBox2ClickCheck(int item)
{
    ApplyCheckListRule(CheckListBox2, item);
    ShowValidity(AlarmControlsLogic::ListsValid(ReadAlarmChoice()));
}
