#include "NotesFixture.h"

#include <gtest/gtest.h>

namespace {

using NotesListTest = NotesStoreTest;

TEST_F(NotesListTest, AddingNumbersNotesFromOneAndMarksTheListModified)
{
    EXPECT_EQ(notes->Modified, 0);
    EXPECT_EQ(addNote(QStringLiteral("a")), 1);
    EXPECT_EQ(addNote(QStringLiteral("b")), 2);
    EXPECT_EQ(notes->Modified, 1);
    EXPECT_EQ(notes->Count(), 2);
    EXPECT_EQ(notes->Last()->Note.Header, QStringLiteral("b"));
}

TEST_F(NotesListTest, DeletingNoteTwoOfFourRenumbersTheRest)
{
    for (const char *h : {"n1", "n2", "n3", "n4"})
        addNote(QString::fromLatin1(h));
    notes->Modified = 0;
    EXPECT_EQ(notes->DeleteNote(2), 0);
    EXPECT_EQ(headers(*notes), (QStringList{"n1", "n3", "n4"}));
    EXPECT_EQ(numbers(*notes), (QList<int32_t>{1, 2, 3}));
    EXPECT_EQ(notes->Modified, 1);
}

TEST_F(NotesListTest, DeletingTheLastNoteThenAddingContinuesTheNumbers)
{
    for (const char *h : {"n1", "n2", "n3"})
        addNote(QString::fromLatin1(h));
    notes->DeleteNote(3);
    EXPECT_EQ(addNote(QStringLiteral("new")), 3);
    notes->DeleteNote(1);
    notes->DeleteNote(1);
    notes->DeleteNote(1);
    EXPECT_EQ(notes->Head, nullptr);
    EXPECT_EQ(addNote(QStringLiteral("again")), 1);
    EXPECT_EQ(headers(*notes), QStringList{"again"});
}

TEST_F(NotesListTest, DeletingFromAnEmptyListOrAnUnknownNumber)
{
    EXPECT_EQ(notes->DeleteNote(1), -2);
    EXPECT_EQ(notes->Modified, 0);
    addNote(QStringLiteral("only"));
    notes->Modified = 0;
    EXPECT_EQ(notes->DeleteNote(5), 0);
    EXPECT_EQ(notes->Count(), 1);
    EXPECT_EQ(notes->Modified, 1); // marked whether or not a note was found
}

TEST_F(NotesListTest, ReplacingOverwritesTheRecordAndReArmsIt)
{
    addNote(QStringLiteral("one"));
    addNote(QStringLiteral("two"));
    notes->Head->Next->Fired = 1;
    notes->Head->Next->Shown = 1;
    notes->Modified = 0;

    One_Note edited;
    edited.Assign(notes->DefaultNote);
    edited.Number = 9; // a stale copy does not renumber the list
    edited.Header = QStringLiteral("edited");
    EXPECT_EQ(notes->ReplaceNote(2, edited), 0);
    const Note_List *node = notes->Head->Next;
    EXPECT_EQ(node->Note.Header, QStringLiteral("edited"));
    EXPECT_EQ(node->Note.Number, 2);
    EXPECT_EQ(node->Fired, 0);
    EXPECT_EQ(node->Shown, 1);
    EXPECT_EQ(notes->Modified, 1);

    notes->Modified = 0;
    EXPECT_EQ(notes->ReplaceNote(7, edited), 0);
    EXPECT_EQ(notes->Modified, 0);
}

TEST_F(NotesListTest, AddFileNoteTurnsKindSevenIntoNowAndSetsTheFlags)
{
    File_Note record;
    record.SetAlarmKind(7);
    EXPECT_EQ(notes->AddFileNote(record, 1), 0);
    EXPECT_EQ(record.AlarmKind(), 0);
    EXPECT_EQ(record.Number, 1);
    const Note_List *node = notes->Head;
    EXPECT_EQ(node->Note.AlarmKind(), 0);
    EXPECT_EQ(node->Shown + node->Editing + node->Fired, 3);

    record.SetAlarmKind(6); // other kinds stay
    notes->AddFileNote(record, 0);
    EXPECT_EQ(notes->Last()->Note.AlarmKind(), 6);
    EXPECT_EQ(notes->Last()->Note.Number, 2);
}

} // namespace
