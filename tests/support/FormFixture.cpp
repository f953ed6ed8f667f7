/*
 * Drives a TForm1 the same way for the form-based tests. The constructor records each message box
 * and answers it with `messageAnswer`. StartForm builds the form from the temporary folders, runs
 * FormCreate and stops Timer1, so time moves only when Tick or TickNow calls the timer handler
 * directly. Note lookups go through the globals Notes and Vars rather than the form. AddNote holds
 * the form's MainLock while it builds and appends a note, and the window lookups match entries
 * against note pointers.
 */
#include "support/FormFixture.h"

#include "app/Globals.h"
#include "app/TForm1.h"
#include "notes/TNote.h"
#include "platform/Cursor.h"
#include "platform/MessageBox.h"
#include "windows/AList.h"
#include "windows/NoteWindow.h"

#include <QTimer>

FixedCursor::FixedCursor(QPoint position)
{
    Cursor::Fix(position);
}

FixedCursor::~FixedCursor()
{
    Cursor::Unfix();
}

void FixedCursor::set(QPoint position)
{
    Cursor::Fix(position);
}

FormFixture::FormFixture() : messageAnswer(MessageBox::No)
{
    MessageBox::SetResponder([this](const QString &text) {
        messages.append(text);
        return messageAnswer;
    });
}

FormFixture::~FormFixture()
{
    form.reset();
    MessageBox::SetResponder({});
}

void FormFixture::SetUp()
{
    StartForm();
}

void FormFixture::TearDown()
{
    // Reset without FormClose, so the close steps are skipped.
    form.reset();
}

void FormFixture::StartForm()
{
    const ProgramFolders folders{QStringLiteral(PINVALE_RESOURCE_DIR "/"), dataFolder.path(),
                                 autostartFolder.path(), QStringLiteral("/usr/bin/pinvale")};
    form = std::make_unique<TForm1>(folders);
    // A failing ASSERT returns only from StartForm; the test continues.
    ASSERT_TRUE(form->FormCreate());
    form->Timer1->stop();
}

void FormFixture::CloseForm()
{
    if (!form)
        return;
    form->FormClose();
    form.reset();
}

void FormFixture::RestartForm(TDateTime moment)
{
    CloseForm();
    clock.set(moment);
    StartForm();
}

void FormFixture::Tick(int count)
{
    for (int i = 0; i < count; ++i) {
        // Each step calls the timer handler and then advances the clock by one second; TickNow
        // calls the handler without moving the clock.
        form->Timer1Timer();
        clock.advanceSeconds(1);
    }
}

void FormFixture::TickNow()
{
    form->Timer1Timer();
}

Note_List *FormFixture::AddNote(int kind, const NoteAdjuster &adjust)
{
    // A recursive mutex, so a caller that already holds MainLock does not deadlock here.
    std::lock_guard<std::recursive_mutex> lock(form->MainLock);
    One_Note note;
    note.Assign(Notes->DefaultNote);
    note.SetAlarmKind(kind);
    note.Header = QStringLiteral("Note %1").arg(Notes->Count() + 1);
    if (adjust)
        adjust(note);
    // A nonzero result from AddNote means failure and gives null. Otherwise the added note is
    // taken to be the last in the list.
    if (Notes->AddNote(note, 0) != 0)
        return nullptr;
    return Notes->Last();
}

Note_List *FormFixture::AddTimeNote(int hour, int minute, int second)
{
    return AddNote(2, [=](One_Note &note) { note.AlarmTime = EncodeTime(hour, minute, second); });
}

Note_List *FormFixture::NodeOf(int number) const
{
    return Notes->FindNote(number);
}

AList *FormFixture::EntryOf(const Note_List *node) const
{
    // std::as_const keeps the range loop from detaching the Qt container. Matching compares the
    // window's ListNode pointer with `node`.
    for (AList *entry : std::as_const(form->ShownWindows)) {
        if (node && entry->Window->ListNode == node)
            return entry;
    }
    return nullptr;
}

NoteWindow *FormFixture::WindowOf(const Note_List *node) const
{
    AList *entry = EntryOf(node);
    return entry ? entry->Window : nullptr;
}

void FormFixture::CloseWindowOf(const Note_List *node)
{
    NoteWindow *window = WindowOf(node);
    ASSERT_NE(window, nullptr);
    // CloseNote is passed the window itself as its argument.
    window->CloseNote(window);
}

QString FormFixture::EventSound(int event) const
{
    // `event` indexes SoundFiles unchecked.
    return Vars->SoundFiles[event];
}
