/*
 * Derives a note's status from its list entry by checks in a fixed order. It also looks up the
 * text shown for a status or an alarm kind in the current language.
 */
#include "rules/NoteStatus.h"

#include "notes/NoteEntry.h"
#include "texts/UiTexts.h"

NoteStatus noteStatus(const NoteEntry &entry)
{
    // The order matters: a note edited while it is shown reads Editing, and a shown note with a
    // pending reminder reads On Desktop.
    if (entry.editing || entry.editedInPlace)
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
        return texts.text(DialogText::StatusEditing);
    case NoteStatus::OnDesktop:
        return texts.text(DialogText::StatusOnDesktop);
    case NoteStatus::ShowLater:
        return texts.text(DialogText::StatusShowLater);
    case NoteStatus::Waiting:
        // Waiting falls through to the final return, which also answers any value outside the
        // enum.
        break;
    }
    return texts.text(DialogText::StatusWaiting);
}

QString alarmKindName(AlarmKind kind, const UiTexts &texts)
{
    return texts.text(AlarmKinds::info(kind).name);
}
