#pragma once
// The rows of the "Dialogs" table (messages, window titles, the alarm
// panel's state, the About page's tips) by name. The list below is the one
// place that gives a row its name, its number and its built-in English text:
// the enum and the English table are both made from it. The numbers are
// those of the language files and never change; rows missing here are empty
// in English.

// PINVALE_DIALOG_TEXTS(X) calls X(name, row number, English text) per row.
#define PINVALE_DIALOG_TEXTS(X) \
    X(SaveNotesTextTitle, 2, "Save Notes Text") \
    X(SearchFinished, 7, "Finished searching the notes DataBase") \
    X(NotesFileCorrupt, 14, "Notes file is corrupt. All information was lost. Please restart the program.") \
    X(ConfigFileCorrupt, 15, "Configuration file is corrupt! All settings will be re-set to defaults. Please restart the program.") \
    X(NotesWriteError, 16, "Error writing to file! (Internal error 2)") \
    X(DateModified, 17, "Date Modified:") \
    X(DeleteNoteQuestion, 27, "This sticker will be permanently lost. Continue?") \
    X(NeverShowAgain, 33, "Never Show Again") \
    /* A note's status in the Notes Editor. */ \
    X(StatusEditing, 34, "Editing") \
    X(StatusOnDesktop, 35, "Desktop") \
    X(StatusShowLater, 36, "Show Later") \
    X(StatusWaiting, 37, "OK") \
    X(NoteOnDesktopUnchangeable, 38, "This sticker is on the desktop and can not be changed from here.") \
    X(NoteStoreError, 39, "Internal error 0x01 (Error writing to file). Program will be closed.") \
    /* The note dialog's titles and its alarm panel. */ \
    X(NewNoteTitle, 41, "Add New Note") \
    X(EditNoteTitle, 42, "Edit Note") \
    X(AlarmInvalid, 43, "Incorrect (this sticker will never be shown)") \
    X(AlarmValid, 44, "Correct") \
    X(QuickAlarmDisabled, 45, "Quick Alarm Settings (Disabled)") \
    X(AdvancedAlarm, 46, "Advanced Alarm Settings") \
    X(QuickAlarm, 47, "Quick Alarm Settings") \
    X(AdvancedAlarmDisabled, 48, "Advanced Alarm Settings (Disabled)") \
    X(DefaultNoteTitle, 49, "Default Notes Settings") \
    /* The About page's tips, "Title. Body", a run from FirstTip. */ \
    X(FirstTip, 54, "Pinvale. Pinvale is an easy to use reminder with electronic sticky notes for the Linux desktop.") \
    X(TipOptions, 55, "Options. You can change any parameter of the notes (size, color, date and time, etc.) and customize the default settings.") \
    X(TipVipNote, 56, "VIP-note. At a set time, the VIP note will flash, changing colors every second, and play a sound.") \
    X(TipConvenience, 57, "Convenience. It is really easy to use and has lower system requirements. Optimal for a short notes and reminders.") \
    X(TipNotesEditor, 58, "Notes editor. It is designed to work with the Notes DataBase. You can create (Insert), show (Space), edit (Enter) or delete (Del) notes here.") \
    X(TipSoundSchemes, 59, "Sound schemes. Program implemented sound schemes to accompany the display of notes. You can choose any sound for a notes' events.") \
    X(TipSmallNotes, 60, "Pinvale. Small notes, on time, right on your desktop.") \
    X(TipEverythingAtHand, 61, "Everything at hand. Sticky notes with alarms of every kind, a sound for every event, flashing VIP notes and notes that fade while you work.") \
    X(TipHelp, 62, "Help. Click Support Center on this page, or visit https://pinvale.org for help and news.") \
    /* The notes file and the program's end. */ \
    X(NotesRestoredFromBackup, 64, "The notes file was damaged and has been kept as %1. %2 notes were restored from its backup; the changes of the last save are lost.") \
    X(NotesFileUnreadable, 65, "Notes file %1 cannot be read: %2. The program will close without changing the file.") \
    X(NotesSaveFailed, 66, "Notes could not be saved to %1: %2. They stay in memory; Pinvale tries again every second and saves them as soon as it can.") \
    X(SoundPathTooLong, 90, "The new default sound's path is too long to be kept in a note. The notes that played the old default sound keep it.") \
    X(UnstoredChangesQuestion, 95, "Changes in an open note dialog are not stored yet. Store them before Pinvale closes?") \
    /* Files that are damaged, missing or cannot be read at the start. */ \
    X(ConfigFileUnreadable, 110, "Configuration file %1 cannot be read: %2. Pinvale runs with the default settings and leaves the file as it is.") \
    X(NotesSalvaged, 111, "Notes file %1 was damaged and has no whole backup. It was kept as %2, and the %3 whole notes read before the damage were brought back.") \
    X(NotesRestoredWhenMissing, 112, "Notes file %1 was missing. %2 notes were restored from its backup; the changes of the last save are lost.") \
    X(NotesFileCannotBePutRight, 113, "Notes file %1 is damaged and could not be put right. The program will close and leave the file as it is.") \
    X(DefaultNoteFileUnreadable, 114, "Default note file %1 cannot be read: %2. New notes use the built-in template, and the file is left as it is.") \
    X(AutostartEntryUnreadable, 115, "Autostart entry %1 cannot be read: %2. It is left as it is.") \
    /* What a dialog could not do. */ \
    X(HelpNotOpened, 140, "No web browser could be started to show the help. You can open the help page yourself: %1") \
    X(NoteSoundPathTooLong, 141, "The sound file's path is too long to be kept in a note. Please choose a file with a shorter path.") \
    X(SoundFileMissing, 142, "The sound file %1 does not exist.") \
    X(WizardNeverDue, 143, "This alarm never comes due: change its dates or how it repeats.") \
    /* The Notes Editor's delete question. */ \
    X(DeleteNotesQuestion, 175, "Delete %1 notes?") \
    X(DeleteNamedNoteQuestion, 176, "Delete the note \"%1\"?")

enum class DialogText : int {
#define PINVALE_TEXT_ROW(name, row, english) name = row,
    PINVALE_DIALOG_TEXTS(PINVALE_TEXT_ROW)
#undef PINVALE_TEXT_ROW
};
