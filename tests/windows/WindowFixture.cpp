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

Note_List *WindowTest::AddNote(const NoteSpec &spec)
{
    One_Note note;
    note.Assign(Notes->DefaultNote);
    note.Header = spec.Header;
    note.Text = spec.Text;
    note.Left = spec.Left;
    note.Top = spec.Top;
    note.Width = spec.Width;
    note.Height = spec.Height;
    note.SetAlarmKind(spec.Kind);
    note.OnTop = spec.OnTop ? 1 : 0;
    note.Vip = spec.Vip ? 1 : 0;
    note.Collapsed = 0;
    note.setAddModDate(spec.DateLine ? 1 : 0);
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

NoteWindow *WindowTest::AddAndShow(const NoteSpec &spec)
{
    return Show(AddNote(spec));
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
