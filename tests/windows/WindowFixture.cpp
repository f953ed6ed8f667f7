#include "WindowFixture.h"

#include "app/NoteDesk.h"
#include "app/NoteContextMenu.h"
#include "app/NoteDesk.h"
#include "app/PinvaleApp.h"
#include "app/Scheduler.h"
#include "app/ToolbarPanel.h"
#include "app/TrayIcon.h"
#include "ProgramObjects.h"
#include "notes/NoteStore.h"
#include "settings/Settings.h"
#include "windows/NoteWindow.h"
#include "windows/ShownNote.h"

WindowTest::WindowTest()
{
    clock.set(encodeDateTime(2024, 3, 4, 10, 0, 0));
}

NoteEntry *WindowTest::addNote(const NoteSetup &setup)
{
    Note note;
    note.assign(appNotes()->defaultNote);
    note.header = setup.header;
    note.text = setup.text;
    note.left = setup.left;
    note.top = setup.top;
    note.width = setup.width;
    note.height = setup.height;
    note.setAlarmKind(setup.kind);
    note.onTop = setup.onTop ? 1 : 0;
    note.vip = setup.vip ? 1 : 0;
    note.collapsed = 0;
    note.setAddModDate(setup.dateLine ? 1 : 0);
    note.remindCountdown = -1;
    return addNote(note);
}

NoteEntry *WindowTest::addNote(Note note)
{
    EXPECT_EQ(appNotes()->addNote(note, 0), 0);
    appNotes()->saveNotes();
    return appNotes()->last();
}

NoteWindow *WindowTest::show(NoteEntry *node)
{
    program->desk().showNote(node);
    ShownNote *entry = program->desk().entryOf(node);
    EXPECT_NE(entry, nullptr);
    return entry ? entry->window : nullptr;
}

NoteWindow *WindowTest::addAndShow(const NoteSetup &setup)
{
    return show(addNote(setup));
}

int WindowTest::storedLeftOnDisk(int number) const
{
    appNotes()->collectBackgroundSave(true);
    NoteStore reread(appNotes()->fileName, appNotes()->defaultNote);
    if (reread.loadNotes() != 0)
        return -100000;
    const NoteEntry *node = reread.findNote(number);
    return node ? node->record.left : -100000;
}
