#pragma once
// The running program of the GUI tests (see AppFixture), with helpers to put
// notes of a given shape on the desktop the way the scheduler does. Its
// clock starts on Monday 4 March 2024 at 10:00:00.

#include "support/AppFixture.h"

#include "notes/Note.h"

#include <QString>
#include <QWidget>

class NoteWindow;
struct NoteEntry;

struct NoteSetup
{
    QString header = QStringLiteral("Shopping");
    QString text = QStringLiteral("Milk\nBread");
    int left = 100;
    int top = 100;
    int width = 300;
    int height = 200;
    int kind = 2; // "Time:": never asks on close
    bool onTop = false;
    bool vip = false;
    bool dateLine = false;
    bool reminderPending = false; // a one-off reminder is set
};

class WindowTest : public AppFixture
{
protected:
    WindowTest();

    // Appends a note to the notes list and returns its node.
    const NoteEntry *addNote(const NoteSetup &setup = NoteSetup());
    const NoteEntry *addNote(Note note);
    using AppFixture::addNote;
    // Puts a note on the desktop as the scheduler does and returns its window.
    NoteWindow *show(const NoteEntry *node);
    NoteWindow *addAndShow(const NoteSetup &setup = NoteSetup());
    // The stored notes as a fresh read of the notes file gives them.
    int storedLeftOnDisk(int number) const;
};

// A part of a note window, found by its object name.
template<typename Part>
Part *part(const QWidget *window, const char *name)
{
    return window->findChild<Part *>(QString::fromLatin1(name));
}
