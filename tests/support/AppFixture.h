#pragma once
// A running main program for the tests of the GUI side: the program started in
// its own temporary data folder on Monday 22 December 2014 at 09:00:00, with
// a 1280 x 1024 screen (work area 1280 x 994), recorded sounds, answered
// message boxes and a mouse pointer the test places. The program's timer is
// stopped: tests set the clock and run tick() themselves.

#include "platform/MessageBox.h"
#include "support/Fixtures.h"
#include "support/SoundRecorder.h"

#include <QPoint>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

class ShownNote;
class NoteDialog;
class NoteWindow;
class Note;
class NoteStore;
class PinvaleApp;
class QAction;
class Settings;
class UiTexts;
struct NoteEntry;

// Fixes the mouse pointer for the lifetime of the object.
class FixedCursor
{
public:
    explicit FixedCursor(QPoint position = QPoint(-1, -1));
    ~FixedCursor();
    void set(QPoint position);
};

class AppFixture : public ::testing::Test
{
protected:
    AppFixture();
    ~AppFixture() override;

    void SetUp() override;    // starts the program
    void TearDown() override; // ends it without the close steps

    // The program's start: a new PinvaleApp, start() (its first alarm pass
    // included, all its batches shown), then the scheduler stopped.
    void startProgram();
    // The program's end: shutdown() (last tick, notes saved), then the
    // program is destroyed.
    void closeProgram();
    // Ends the program and starts it again at `moment`, with the notes file
    // as the first run left it.
    void restartProgram(DateTime moment);

    // Moves the mouse pointer the way the window system tells of it: the
    // note window it leaves gets a leave event, the one it enters an enter
    // event (and no mouse move).
    void movePointer(QPoint position);
    // A place on the screen that no note of the tests covers.
    static QPoint awayFromNotes() { return QPoint(1270, 1015); }

    // One scheduler tick per second: the clock moves on by a second after each.
    void tick(int count = 1);
    // The tick at the clock's moment, the clock left alone; the save it
    // starts has ended when it returns.
    void tickNow();

    // The running program's settings, notes and texts.
    Settings &settings() const;
    NoteStore &notes() const;
    UiTexts &texts() const;

    // Adds a note to the notes list as the note dialog does: a copy of the
    // default note of the alarm kind with this code, changed by `adjust`;
    // returns it. The note is looked at by the next alarm pass.
    using NoteAdjuster = std::function<void(Note &)>;
    const NoteEntry *addNote(int kind, const NoteAdjuster &adjust = {});
    const NoteEntry *addTimeNote(int hour, int minute, int second);
    const NoteEntry *nodeOf(int number) const;
    const NoteEntry *lastNote() const;
    // Changes the template for new notes.
    void changeDefaultNote(const NoteAdjuster &adjust);
    // The note a window shows, as the store holds it; null once it is gone.
    const NoteEntry *noteOf(const NoteWindow *window) const;
    // The note dialog open on the note; null for none.
    NoteDialog *dialogEditing(const NoteEntry *node) const;

    // The shown entry or window of a note; null when it is not on the desktop.
    ShownNote *entryOf(const NoteEntry *node) const;
    NoteWindow *windowOf(const NoteEntry *node) const;
    // The window's own close button, as the user presses it.
    void closeWindowOf(const NoteEntry *node);

    QString eventSound(int event) const;

    // An action of the note menu, found by its object name; the scheme
    // items are "schemeAction0" to "schemeAction8".
    QAction *menuAction(const char *name) const;
    QAction *schemeAction(int item) const;

    TempFolder dataFolder;
    TempFolder autostartFolder;
    FixedClock clock{2014, 12, 22, 9, 0, 0};
    FixedScreen screen;
    SoundRecorder sounds;
    FixedCursor cursor;
    QStringList messages;      // the text of every message box shown
    MessageBox::Answer messageAnswer; // the button that answers them (No at first)
    std::unique_ptr<PinvaleApp> program;

private:
    QPointer<NoteWindow> pointerWindow; // the note window under the pointer
};
