#include "support/AppFixture.h"

#include "app/Globals.h"
#include "app/PinvaleApp.h"
#include "notes/NoteStore.h"
#include "platform/Cursor.h"
#include "platform/MessageBox.h"
#include "windows/ShownNote.h"
#include "windows/NoteWindow.h"
#include "windows/Opacity.h"

#include <QTimer>

FixedCursor::FixedCursor(QPoint position)
{
    Cursor::fix(position);
}

FixedCursor::~FixedCursor()
{
    Cursor::unfix();
}

void FixedCursor::set(QPoint position)
{
    Cursor::fix(position);
}

AppFixture::AppFixture() : messageAnswer(MessageBox::No)
{
    setOpacityApplier(systemOpacityApplier());
    MessageBox::setResponder([this](const QString &text) {
        messages.append(text);
        return messageAnswer;
    });
}

AppFixture::~AppFixture()
{
    form.reset();
    MessageBox::setResponder({});
}

void AppFixture::SetUp()
{
    StartForm();
}

void AppFixture::TearDown()
{
    form.reset();
}

void AppFixture::StartForm()
{
    const ProgramFolders folders{QStringLiteral(PINVALE_RESOURCE_DIR "/"), dataFolder.path(),
                                 autostartFolder.path(), QStringLiteral("/usr/bin/pinvale")};
    form = std::make_unique<PinvaleApp>(folders);
    ASSERT_TRUE(form->formCreate());
    form->tickTimer->stop();
}

void AppFixture::CloseForm()
{
    if (!form)
        return;
    form->formClose();
    form.reset();
}

void AppFixture::RestartForm(DateTime moment)
{
    CloseForm();
    clock.set(moment);
    StartForm();
}

void AppFixture::Tick(int count)
{
    for (int i = 0; i < count; ++i) {
        form->tick();
        clock.advanceSeconds(1);
    }
}

void AppFixture::TickNow()
{
    form->tick();
}

NoteEntry *AppFixture::addNote(int kind, const NoteAdjuster &adjust)
{
    std::lock_guard<std::recursive_mutex> lock(form->mainLock);
    Note note;
    note.assign(Notes->defaultNote);
    note.setAlarmKind(kind);
    note.header = QStringLiteral("Note %1").arg(Notes->count() + 1);
    if (adjust)
        adjust(note);
    if (Notes->addNote(note, 0) != 0)
        return nullptr;
    return Notes->last();
}

NoteEntry *AppFixture::AddTimeNote(int hour, int minute, int second)
{
    return addNote(2, [=](Note &note) { note.alarmTime = encodeTime(hour, minute, second); });
}

NoteEntry *AppFixture::NodeOf(int number) const
{
    return Notes->findNote(number);
}

ShownNote *AppFixture::entryOf(const NoteEntry *node) const
{
    for (ShownNote *entry : std::as_const(form->shownWindows)) {
        if (node && entry->window->listNode == node)
            return entry;
    }
    return nullptr;
}

NoteWindow *AppFixture::WindowOf(const NoteEntry *node) const
{
    ShownNote *entry = entryOf(node);
    return entry ? entry->window : nullptr;
}

void AppFixture::CloseWindowOf(const NoteEntry *node)
{
    NoteWindow *window = WindowOf(node);
    ASSERT_NE(window, nullptr);
    window->closeNote(window);
}

QString AppFixture::EventSound(int event) const
{
    return Vars->soundFiles[event];
}
