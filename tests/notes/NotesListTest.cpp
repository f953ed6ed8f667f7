/*
 * Tests the notes list in memory. Notes are numbered by their position from 1, deleting renumbers
 * the rest, and changes set `modified`. Replacing a note keeps its position number and clears
 * `fired`. Adding a stored record turns kind 7 into kind 0 and sets all three flags. A separate
 * test checks which status and label a note gets, with the first rule that holds deciding.
 */
#include "NotesFixture.h"

#include "notes/NoteEntry.h"
#include "rules/NoteStatus.h"
#include "texts/UiTexts.h"

#include <gtest/gtest.h>

namespace {

using NotesListTest = NotesStoreTest;

TEST_F(NotesListTest, AddingNumbersNotesFromOneAndMarksTheListModified)
{
    EXPECT_EQ(notes->modified, 0);
    EXPECT_EQ(addNote(QStringLiteral("a")), 1);
    // Numbers follow the position in the list, so the second note gets 2.
    EXPECT_EQ(addNote(QStringLiteral("b")), 2);
    EXPECT_EQ(notes->modified, 1);
    EXPECT_EQ(notes->count(), 2);
    EXPECT_EQ(notes->last()->record.header, QStringLiteral("b"));
}

TEST_F(NotesListTest, DeletingNoteTwoOfFourRenumbersTheRest)
{
    for (const char *h : {"n1", "n2", "n3", "n4"})
        addNote(QString::fromLatin1(h));
    notes->modified = false;
    EXPECT_EQ(notes->deleteNote(2), 0);
    EXPECT_EQ(headers(*notes), (QStringList{"n1", "n3", "n4"}));
    // The notes after the deleted one move down by one.
    EXPECT_EQ(numbers(*notes), (QList<int32_t>{1, 2, 3}));
    EXPECT_EQ(notes->modified, 1);
}

TEST_F(NotesListTest, DeletingTheLastNoteThenAddingContinuesTheNumbers)
{
    for (const char *h : {"n1", "n2", "n3"})
        addNote(QString::fromLatin1(h));
    notes->deleteNote(3);
    // After the last of three notes is deleted, the next note again gets number 3; once the list
    // is empty, numbering starts over at 1.
    EXPECT_EQ(addNote(QStringLiteral("new")), 3);
    notes->deleteNote(1);
    notes->deleteNote(1);
    notes->deleteNote(1);
    EXPECT_EQ(notes->head, nullptr);
    EXPECT_EQ(addNote(QStringLiteral("again")), 1);
    EXPECT_EQ(headers(*notes), QStringList{"again"});
}

TEST_F(NotesListTest, DeletingFromAnEmptyListOrAnUnknownNumber)
{
    // -2 on an empty list, which leaves `modified` unchanged; an unknown number on a non-empty
    // list returns 0.
    EXPECT_EQ(notes->deleteNote(1), -2);
    EXPECT_EQ(notes->modified, 0);
    addNote(QStringLiteral("only"));
    notes->modified = false;
    EXPECT_EQ(notes->deleteNote(5), 0);
    EXPECT_EQ(notes->count(), 1);
    EXPECT_EQ(notes->modified, 1); // marked whether or not a note was found
}

TEST_F(NotesListTest, ReplacingOverwritesTheRecordAndReArmsIt)
{
    addNote(QStringLiteral("one"));
    addNote(QStringLiteral("two"));
    // The flags are set on the second node so the test can see which of them a replace keeps.
    notes->head->next->fired = true;
    notes->head->next->shown = true;
    notes->modified = false;

    Note edited;
    edited.assign(notes->defaultNote);
    edited.number = 9; // a stale copy does not renumber the list
    edited.header = QStringLiteral("edited");
    // The node keeps its number 2, not the copy's 9; `fired` is cleared while `shown` stays.
    EXPECT_EQ(notes->replaceNote(2, edited), 0);
    const NoteEntry *node = notes->head->next;
    EXPECT_EQ(node->record.header, QStringLiteral("edited"));
    EXPECT_EQ(node->record.number, 2);
    EXPECT_EQ(node->fired, 0);
    EXPECT_EQ(node->shown, 1);
    EXPECT_EQ(notes->modified, 1);

    notes->modified = false;
    // Replacing an unknown number returns 0 and does not mark the list modified.
    EXPECT_EQ(notes->replaceNote(7, edited), 0);
    EXPECT_EQ(notes->modified, 0);
}

TEST_F(NotesListTest, AddFileNoteTurnsKindSevenIntoNowAndSetsTheFlags)
{
    StoredNote record;
    record.setAlarmKind(7);
    EXPECT_EQ(notes->addStoredNote(record, 1), 0);
    // The caller's record is changed too: its kind becomes 0 and it gets number 1.
    EXPECT_EQ(record.alarmKind(), 0);
    EXPECT_EQ(record.number, 1);
    const NoteEntry *node = notes->head;
    EXPECT_EQ(node->record.alarmKind(), 0);
    // All three flags are set on the node for a kind-7 record.
    EXPECT_EQ(node->shown + node->editing + node->fired, 3);

    record.setAlarmKind(6); // other kinds stay
    notes->addStoredNote(record, 0);
    EXPECT_EQ(notes->last()->record.alarmKind(), 6);
    EXPECT_EQ(notes->last()->record.number, 2);
}

} // namespace

// What a list of the notes says of a note: the first status that holds.
TEST(NoteStatusTest, TheFirstRuleThatHoldsNamesTheStatus)
{
    // Built-in texts are loaded, so the labels do not depend on any file.
    UiTexts texts(QStringLiteral("/nowhere/"));
    texts.loadBuiltInTexts();
    struct Case
    {
        bool editing;
        bool shown;
        int countdown;
        uint8_t reminder;
        NoteStatus status;
        const char *text;
    };
    // Editing wins over shown, and shown wins over show-later. Show Later holds when the countdown
    // is 0 or more, or a reminder is active. Otherwise the status is Waiting, labelled "OK".
    const Case cases[] = {
        {true, true, 5, 1, NoteStatus::Editing, "Editing"},
        {false, true, 5, 1, NoteStatus::OnDesktop, "Desktop"},
        {false, false, 5, 0, NoteStatus::ShowLater, "Show Later"},
        {false, false, -1, 1, NoteStatus::ShowLater, "Show Later"},
        {false, false, -1, 0, NoteStatus::Waiting, "OK"},
    };
    for (const Case &c : cases) {
        NoteEntry entry;
        entry.editing = c.editing;
        entry.shown = c.shown;
        entry.record.remindCountdown = c.countdown;
        entry.record.setReminderActive(c.reminder);
        EXPECT_EQ(noteStatus(entry), c.status) << c.text;
        EXPECT_EQ(noteStatusText(noteStatus(entry), texts), QString::fromLatin1(c.text));
    }
    // Kinds 0, 6 and 7 are spot-checked against their built-in names.
    EXPECT_EQ(alarmKindName(0, texts), QStringLiteral("Now!"));
    EXPECT_EQ(alarmKindName(6, texts), QStringLiteral("Weekly, No Set Time"));
    EXPECT_EQ(alarmKindName(7, texts), QStringLiteral("Alarm Wizard"));
}
