#include "WindowFixture.h"

#include "app/Globals.h"
#include "app/TForm1.h"
#include "notes/TNote.h"
#include "platform/MessageBox.h"
#include "settings/MVARS.h"
#include "windows/AList.h"
#include "windows/NoteWindow.h"

#include <QTimer>

void WindowTest::SetUp()
{
    const ProgramFolders folders{QStringLiteral(PINVALE_RESOURCE_DIR "/"), data.path(), autostart.path(),
                                 QStringLiteral("/usr/bin/pinvale")};
    form = std::make_unique<TForm1>(folders);
    ASSERT_TRUE(form->FormCreate());
    form->Timer1->stop();
}

void WindowTest::TearDown()
{
    MessageBox::SetResponder({});
    form.reset();
}

Note_List *WindowTest::AddNote(const NoteSetup &setup)
{
    One_Note note;
    note.Assign(Notes->DefaultNote);
    note.Header = setup.Header;
    note.Text = setup.Text;
    note.Left = setup.Left;
    note.Top = setup.Top;
    note.Width = setup.Width;
    note.Height = setup.Height;
    note.SetAlarmKind(setup.Kind);
    note.OnTop = setup.OnTop ? 1 : 0;
    note.Vip = setup.Vip ? 1 : 0;
    note.Collapsed = 0;
    note.setAddModDate(setup.DateLine ? 1 : 0);
    note.RemindCountdown = -1;
    return AddNote(note);
}

Note_List *WindowTest::AddNote(One_Note note)
{
    EXPECT_EQ(Notes->AddNote(note, 0), 0);
    Notes->SaveNotes();
    return Notes->Last();
}

NoteWindow *WindowTest::Show(Note_List *node)
{
    auto *entry = new AList();
    NoteWindow *window = entry->Window;
    FileNoteToNote(node->Note, window->Settings);
    window->Settings.HeaderFont.AssignNameSizeStyle(Vars->HeaderFont);
    window->Settings.TextFont.AssignNameSizeStyle(Vars->TextFont);
    window->Images = &form->ImageList2;
    window->ListNode = node;
    form->ShownWindows.append(entry);
    node->Shown = 1;
    window->BuildWindow(form.get());
    return window;
}

NoteWindow *WindowTest::AddAndShow(const NoteSetup &setup)
{
    return Show(AddNote(setup));
}

int WindowTest::StoredLeftOnDisk(int number) const
{
    TNote reread(*Vars);
    reread.FileName = Notes->FileName;
    if (reread.LoadNotes() != 0)
        return -100000;
    const Note_List *node = reread.FindNote(number);
    return node ? node->Note.Left : -100000;
}
