/*
 * Builds notes for the GUI tests and puts them on the desktop. addNote copies the store's default
 * note, overlays the NoteSetup fields, adds the note to the store and saves the notes file at
 * once. show() asks the program's desk to show the note and returns the window held by that note's
 * ShownNote entry. storedLeftOnDisk reads the saved file back through a second NoteStore, separate
 * from the running one.
 */
#include "WindowFixture.h"

#include "windows/NoteDesk.h"
#include "app/NoteContextMenu.h"
#include "windows/NoteDesk.h"
#include "app/PinvaleApp.h"
#include "app/Scheduler.h"
#include "app/ToolbarPanel.h"
#include "app/TrayIcon.h"
#include "notes/NoteStore.h"
#include "settings/Settings.h"
#include "windows/NoteWindow.h"
#include "windows/ShownNote.h"

WindowTest::WindowTest()
{
    // The clock starts at a fixed moment, so due alarms and date lines come out the same on every
    // run.
    clock.set(encodeDateTime(2024, 3, 4, 10, 0, 0));
}

const NoteEntry *WindowTest::addNote(const NoteSetup &setup)
{
    Note note;
    // Any field not set below keeps the default note's value.
    note.assign(notes().defaultNote());
    note.header = setup.header;
    note.text = setup.text;
    note.left = setup.left;
    note.top = setup.top;
    note.width = setup.width;
    note.height = setup.height;
    // setup.kind is a numeric code that AlarmKinds::fromCode turns into an alarm kind.
    note.alarmKind = AlarmKinds::fromCode(setup.kind);
    note.onTop = setup.onTop;
    note.vip = setup.vip;
    note.collapsed = false;
    note.setAddModDate(setup.dateLine ? 1 : 0);
    note.setReminderActive(setup.reminderPending ? 1 : 0);
    note.remindCountdown = -1;
    return addNote(note);
}

const NoteEntry *WindowTest::addNote(Note note)
{
    const NoteId id = notes().add(note);
    // A null id records a test failure, but the helper still returns what find gives for it.
    EXPECT_FALSE(id.isNull());
    notes().saveNotes();
    return notes().find(id);
}

NoteWindow *WindowTest::show(const NoteEntry *node)
{
    program->desk().showNote(node->id());
    ShownNote *entry = entryOf(node);
    // If the desk showed nothing for the node, this records a failure and the caller gets nullptr.
    EXPECT_NE(entry, nullptr);
    return entry ? entry->window : nullptr;
}

NoteWindow *WindowTest::addAndShow(const NoteSetup &setup)
{
    return show(addNote(setup));
}

int WindowTest::storedLeftOnDisk(int number) const
{
    notes().collectBackgroundSave(true);
    NoteStore reread(notes().fileName(), notes().defaultNote());
    // -100000 means the file could not be read or no note has that number; the caller sees the
    // same value for both.
    if (reread.loadNotes() != 0)
        return -100000;
    const NoteEntry *node = reread.findNumber(number);
    return node ? node->record.left : -100000;
}
