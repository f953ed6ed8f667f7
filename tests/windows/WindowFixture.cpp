#include "WindowFixture.h"

#include "app/Globals.h"
#include "app/PinvaleApp.h"
#include "notes/NoteStore.h"
#include "platform/MessageBox.h"
#include "settings/Settings.h"
#include "windows/ShownNote.h"
#include "windows/NoteWindow.h"

#include <QTimer>

void WindowTest::SetUp()
{
    const ProgramFolders folders{QStringLiteral(PINVALE_RESOURCE_DIR "/"), data.path(), autostart.path(),
                                 QStringLiteral("/usr/bin/pinvale")};
    form = std::make_unique<PinvaleApp>(folders);
    ASSERT_TRUE(form->formCreate());
    form->tickTimer->stop();
}

void WindowTest::TearDown()
{
    MessageBox::setResponder({});
    form.reset();
}

NoteEntry *WindowTest::addNote(const NoteSetup &setup)
{
    Note note;
    note.assign(Notes->defaultNote);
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
    note.setAddModDate(setup.DateLine ? 1 : 0);
    note.remindCountdown = -1;
    return addNote(note);
}

NoteEntry *WindowTest::addNote(Note note)
{
    EXPECT_EQ(Notes->addNote(note, 0), 0);
    Notes->saveNotes();
    return Notes->last();
}

NoteWindow *WindowTest::show(NoteEntry *node)
{
    auto *entry = new ShownNote();
    NoteWindow *window = entry->window;
    storedToNote(node->record, window->note);
    window->note.headerFont.assignNameSizeStyle(Vars->headerFont);
    window->note.textFont.assignNameSizeStyle(Vars->textFont);
    window->images = &form->imageList2;
    window->listNode = node;
    form->shownWindows.append(entry);
    node->shown = 1;
    window->buildWindow(form.get());
    return window;
}

NoteWindow *WindowTest::AddAndShow(const NoteSetup &setup)
{
    return show(addNote(setup));
}

int WindowTest::StoredLeftOnDisk(int number) const
{
    NoteStore reread(*Vars);
    reread.fileName = Notes->fileName;
    if (reread.loadNotes() != 0)
        return -100000;
    const NoteEntry *node = reread.findNote(number);
    return node ? node->record.left : -100000;
}
