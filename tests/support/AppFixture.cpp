/*
 * Drives a PinvaleApp for the GUI tests. The constructor routes every message box to `messages`
 * and answers it with `messageAnswer`. SetUp places the pointer away from the notes and then
 * starts the program. Its scheduler is stopped after the start pass, so time moves only when a
 * test calls tick or tickNow. Every note, window, dialog and menu helper reaches through
 * `program`, so a started program is required; closeProgram and restartProgram replace it while
 * keeping the same data folder.
 */
#include "support/AppFixture.h"

#include "app/NoteContextMenu.h"
#include "windows/NoteDesk.h"
#include "app/NoteDialogs.h"
#include "app/PinvaleApp.h"
#include "app/Scheduler.h"
#include "notes/NoteStore.h"
#include "platform/Cursor.h"
#include "platform/MessageBox.h"
#include "windows/ShownNote.h"
#include "windows/NoteWindow.h"
#include "windows/Opacity.h"

#include <QAction>
#include <QCoreApplication>
#include <QEnterEvent>
#include <QTimer>

FixedCursor::FixedCursor(QPoint position)
{
    // Pins the position the platform cursor reports; the header's default is (-1, -1).
    Cursor::fix(position);
}

FixedCursor::~FixedCursor()
{
    // FixedCursor is a fixture member, so the pointer is released only when the whole fixture is
    // destroyed.
    Cursor::unfix();
}

void FixedCursor::set(QPoint position)
{
    // Fixes the new position directly, with no unfix in between.
    Cursor::fix(position);
}

// The responder captures `this` and reads `messageAnswer` on every call, so a test may change the
// answer between two boxes.
AppFixture::AppFixture() : messageAnswer(MessageBox::Answer::No)
{
    // Puts the opacity layer in its shown state with the system applier before any program exists.
    setOpacityApplier(systemOpacityApplier());
    setOpacityShown(true);
    MessageBox::setResponder([this](const QString &text) {
        messages.append(text);
        return messageAnswer;
    });
}

AppFixture::~AppFixture()
{
    // The program goes before the responder is cleared, so boxes raised while it is destroyed are
    // still answered and recorded.
    program.reset();
    MessageBox::setResponder({});
}

void AppFixture::SetUp()
{
    // With no program yet, nothing is hit-tested and pointerWindow is null, so this only leaves no
    // window under the pointer.
    movePointer(awayFromNotes());
    startProgram();
}

void AppFixture::TearDown()
{
    movePointer(awayFromNotes()); // the next test starts with no note under it
    // A plain reset with no shutdown() call: no last tick runs and the notes are not saved.
    program.reset();
}

void AppFixture::startProgram()
{
    // TempFolder paths already end with a slash; the executable path is a fixed string.
    const ProgramFolders folders{QStringLiteral(PINVALE_RESOURCE_DIR "/"), dataFolder.path(),
                                 autostartFolder.path(), QStringLiteral("/usr/bin/pinvale")};
    program = std::make_unique<PinvaleApp>(folders);
    // A failing ASSERT returns only from this helper, so the calling test goes on with the program
    // that failed to start.
    ASSERT_TRUE(program->start());
    program->scheduler().finishStartPass(); // the batches of due notes the event loop would show
    // Stopping the timer leaves the test's tick calls as the only source of scheduler passes.
    program->scheduler().stop();
}

void AppFixture::closeProgram()
{
    // Returns at once when no program runs, so a second close or a restart after a close does
    // nothing extra.
    if (!program)
        return;
    program->shutdown();
    program.reset();
}

void AppFixture::restartProgram(DateTime moment)
{
    closeProgram();
    // The clock is set between close and start, so the new program's start pass already sees
    // `moment`.
    clock.set(moment);
    startProgram();
}

void AppFixture::movePointer(QPoint position)
{
    NoteWindow *under = nullptr;
    if (program) {
        // Takes the first visible window in desk order whose geometry holds the point; where
        // windows overlap, the earlier entry wins.
        for (ShownNote *entry : program->desk().entries()) {
            if (entry->window->isVisible() && entry->window->geometry().contains(position)) {
                under = entry->window;
                break;
            }
        }
    }
    // Sends no events when the pointer stays over the same window, or stays over none.
    if (under == pointerWindow)
        return;
    // pointerWindow is a QPointer and is null once its window is destroyed, so a gone window gets
    // no leave event.
    if (pointerWindow) {
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(pointerWindow, &leave);
    }
    pointerWindow = under;
    if (under) {
        // Enter position is relative to the window: a point (150, 150) over a window at (100, 100)
        // gives local (50, 50).
        const QPointF local = position - under->geometry().topLeft();
        QEnterEvent enter(local, local, QPointF(position));
        QCoreApplication::sendEvent(under, &enter);
    }
}

void AppFixture::tick(int count)
{
    // tick(3) from 09:00:00 ticks at :00, :01 and :02 and leaves the clock at 09:00:03.
    for (int i = 0; i < count; ++i) {
        tickNow();
        clock.advanceSeconds(1);
    }
}

void AppFixture::tickNow()
{
    // The tick runs at the clock's current moment; the clock is not advanced.
    program->scheduler().tick();
    // The second until the next tick is time enough for the disk.
    notes().collectBackgroundSave(true);
}

Settings &AppFixture::settings() const
{
    return program->settings();
}

NoteStore &AppFixture::notes() const
{
    return program->notes();
}

UiTexts &AppFixture::texts() const
{
    return program->texts();
}

const NoteEntry *AppFixture::addNote(int kind, const NoteAdjuster &adjust)
{
    // Starts from a copy of the default note, then sets the kind and header. With two notes
    // stored, the header becomes "Note 3".
    Note note;
    note.assign(notes().defaultNote());
    note.alarmKind = AlarmKinds::fromCode(kind);
    note.header = QStringLiteral("Note %1").arg(notes().count() + 1);
    if (adjust)
        adjust(note);
    // The entry is looked up again by the id that add returns.
    return notes().find(notes().add(note));
}

const NoteEntry *AppFixture::addTimeNote(int hour, int minute, int second)
{
    // Kind code 2, with only the alarm time changed from the default note.
    return addNote(2, [=](Note &note) { note.alarmTime = encodeTime(hour, minute, second); });
}

const NoteEntry *AppFixture::nodeOf(int number) const
{
    return notes().findNumber(number);
}

// `adjust` is called unchecked, unlike in addNote, so it must not be empty.
void AppFixture::changeDefaultNote(const NoteAdjuster &adjust)
{
    Note note;
    note.assign(notes().defaultNote());
    adjust(note);
    notes().setDefaultNote(note);
}

const NoteEntry *AppFixture::lastNote() const
{
    // Relies on numbers running from 1 to count, which makes the highest number the last note.
    return notes().findNumber(notes().count());
}

const NoteEntry *AppFixture::noteOf(const NoteWindow *window) const
{
    // A null window gives a null note, without touching the store.
    return window ? notes().find(window->noteId()) : nullptr;
}

NoteDialog *AppFixture::dialogEditing(const NoteEntry *node) const
{
    // Linear search over every open dialog; a null node never matches and yields null.
    for (NoteDialog *dialog : program->noteDialogs().all()) {
        if (node && dialog->noteId() == node->id())
            return dialog;
    }
    return nullptr;
}

ShownNote *AppFixture::entryOf(const NoteEntry *node) const
{
    // A null node gives null without asking the desk.
    return node ? program->desk().entryOf(node->id()) : nullptr;
}

NoteWindow *AppFixture::windowOf(const NoteEntry *node) const
{
    ShownNote *entry = entryOf(node);
    return entry ? entry->window : nullptr;
}

void AppFixture::closeWindowOf(const NoteEntry *node)
{
    NoteWindow *window = windowOf(node);
    // On a missing window the ASSERT returns from this helper only, and no close is attempted.
    ASSERT_NE(window, nullptr);
    window->closeNote();
}

QString AppFixture::eventSound(int event) const
{
    // `event` indexes soundFiles directly, so it must be a valid event index.
    return settings().soundFiles[event];
}

QAction *AppFixture::menuAction(const char *name) const
{
    // findChild searches the menu's whole object tree by object name and returns null when nothing
    // matches.
    return program->noteMenu().findChild<QAction *>(QString::fromLatin1(name));
}

QAction *AppFixture::schemeAction(int item) const
{
    // Item 3, for example, looks for "schemeAction3".
    return program->noteMenu().findChild<QAction *>(QStringLiteral("schemeAction%1").arg(item));
}
