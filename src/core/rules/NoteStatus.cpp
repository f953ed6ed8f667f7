#include "rules/NoteStatus.h"

#include "notes/NoteEntry.h"
#include "texts/UiTexts.h"

namespace {

// Dialogs rows of the statuses, Captions rows of the kind names.
constexpr int EditingRow = 34;
constexpr int DesktopRow = 35;
constexpr int ShowLaterRow = 36;
constexpr int WaitingRow = 37;
constexpr int FirstKindRow = 209; // kinds 0..6
constexpr int WizardKindRow = 195; // kind 7

} // namespace

NoteStatus noteStatus(const NoteEntry &entry)
{
    if (entry.editing)
        return NoteStatus::Editing;
    if (entry.shown)
        return NoteStatus::OnDesktop;
    if (entry.record.remindCountdown != -1 || entry.record.reminderActive() == 1)
        return NoteStatus::ShowLater;
    return NoteStatus::Waiting;
}

QString noteStatusText(NoteStatus status, const UiTexts &texts)
{
    switch (status) {
    case NoteStatus::Editing:
        return texts.dialog(EditingRow);
    case NoteStatus::OnDesktop:
        return texts.dialog(DesktopRow);
    case NoteStatus::ShowLater:
        return texts.dialog(ShowLaterRow);
    case NoteStatus::Waiting:
        break;
    }
    return texts.dialog(WaitingRow);
}

QString alarmKindName(int kind, const UiTexts &texts)
{
    if (kind >= 0 && kind <= 6)
        return texts.caption(FirstKindRow + kind);
    return texts.caption(WizardKindRow);
}
