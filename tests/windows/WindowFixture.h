#pragma once
// A running main form in a temporary data folder, on a fixed 1280 x 1024
// screen (work area 1280 x 994), with a fixed clock and its timer stopped,
// plus helpers to put notes on the desktop the way the scheduler does.

#include "support/Fixtures.h"

#include "notes/Note.h"

#include <QString>
#include <gtest/gtest.h>
#include <memory>

class PinvaleApp;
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
    bool DateLine = false;
};

class WindowTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Appends a note to the notes list and returns its node.
    NoteEntry *addNote(const NoteSetup &setup = NoteSetup());
    NoteEntry *addNote(Note note);
    // Puts a note on the desktop as the scheduler does: a new entry, the
    // window's record from the stored note, the settings' fonts, the button
    // pictures, then the window is built.
    NoteWindow *show(NoteEntry *node);
    NoteWindow *AddAndShow(const NoteSetup &setup = NoteSetup());
    // The stored notes as a fresh read of the notes file gives them.
    int StoredLeftOnDisk(int number) const;

    TempFolder data;
    TempFolder autostart;
    FixedScreen screen;
    FixedClock clock{2024, 3, 4, 10, 0, 0};
    std::unique_ptr<PinvaleApp> form;
};
