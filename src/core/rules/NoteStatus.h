#pragma once
// What a list of the notes says of each note: the name of its alarm kind
// and its status (being edited, on the desktop, put away for later, or
// waiting for its alarm). The Notes Editor and the command line show them.

#include "notes/AlarmKind.h"

#include <QString>

struct NoteEntry;
class UiTexts;

enum class NoteStatus {
    Editing,   // a note dialog edits it, or it is typed into where it stands
    OnDesktop, // its window is on the desktop
    ShowLater, // put away, or a reminder is pending
    Waiting,   // none of these: it waits for its alarm
};

NoteStatus noteStatus(const NoteEntry &entry);
// "Editing", "Desktop", "Show Later", "OK" in the current language.
QString noteStatusText(NoteStatus status, const UiTexts &texts);
// The alarm kind's name ("Now!", "Date & Time:", ... "Alarm Wizard").
QString alarmKindName(AlarmKind kind, const UiTexts &texts);
