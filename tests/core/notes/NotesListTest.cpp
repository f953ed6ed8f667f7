/*
 * Tests of the notes list kept by `NoteStore`: numbers run from one and close up after a removal,
 * identities stay fixed through renumbering, replacement and a restart, and failed operations
 * leave the modified flag alone. A load gives fresh identities to records that lack one or share
 * one, and turns a wizard record without a usable rule into a Now alarm. Each change is announced
 * by a signal carrying the note's identity. The last test checks the status a list shows for a
 * note and the status and alarm-kind texts.
 */
#include "NotesFixture.h"

#include "notes/NoteEntry.h"
#include "rules/NoteStatus.h"
#include "texts/UiTexts.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

using NotesListTest = NotesStoreTest;

TEST_F(NotesListTest, AddingNumbersNotesFromOneAndMarksTheListModified)
{
    // A fresh store starts unmodified, so the flag seen later comes from the adds.
    EXPECT_FALSE(notes->isModified());
    EXPECT_EQ(addNote(QStringLiteral("a")), 1);
    EXPECT_EQ(addNote(QStringLiteral("b")), 2);
    EXPECT_TRUE(notes->isModified());
    EXPECT_EQ(notes->count(), 2);
    EXPECT_EQ(notes->findNumber(2)->record.header, QStringLiteral("b"));
}

TEST_F(NotesListTest, DeletingNoteTwoOfFourRenumbersTheRest)
{
    for (const char *h : {"n1", "n2", "n3", "n4"})
        addNote(QString::fromLatin1(h));
    // Saving first clears the modified flag, so the check after the removal shows the removal set
    // it.
    notes->saveNotes();
    EXPECT_TRUE(notes->remove(idOf(2)));
    EXPECT_EQ(headers(*notes), (QStringList{"n1", "n3", "n4"}));
    // n2 goes, and n3 and n4 move up to 2 and 3.
    EXPECT_EQ(numbers(*notes), (QList<int32_t>{1, 2, 3}));
    EXPECT_TRUE(notes->isModified());
}

// Callers often hold the identity by reference into the entry that goes.
TEST_F(NotesListTest, DeletingByTheEntrysOwnIdentityTellsListenersThatIdentity)
{
    addNote(QStringLiteral("gone"));
    // Kept as a copy taken before the removal, so the comparison does not rest on the removed
    // entry.
    const NoteId expected = idOf(1);
    NoteId told;
    QObject::connect(notes.get(), &NoteStore::noteRemoved, [&](const NoteId &id) { told = id; });
    // The argument refers into the entry being removed, so the signal must still carry its value.
    EXPECT_TRUE(notes->remove(notes->findNumber(1)->record.id));
    EXPECT_EQ(told, expected);
}

TEST_F(NotesListTest, DeletingTheLastNoteThenAddingContinuesTheNumbers)
{
    for (const char *h : {"n1", "n2", "n3"})
        addNote(QString::fromLatin1(h));
    notes->remove(idOf(3));
    // After the last of three is removed, the next note takes number 3, the count plus one.
    EXPECT_EQ(addNote(QStringLiteral("new")), 3);
    for (int i = 0; i < 3; ++i)
        notes->remove(idOf(1));
    EXPECT_EQ(notes->count(), 0);
    EXPECT_EQ(addNote(QStringLiteral("again")), 1);
    EXPECT_EQ(headers(*notes), QStringList{"again"});
}

TEST_F(NotesListTest, DeletingANoteThatIsNotThereChangesNothing)
{
    EXPECT_FALSE(notes->remove(NoteIds::create()));
    EXPECT_FALSE(notes->isModified());
    addNote(QStringLiteral("only"));
    // The save clears the flag, so the last check shows that neither an unknown nor a null
    // identity marks the list modified.
    notes->saveNotes();
    EXPECT_FALSE(notes->remove(NoteIds::create()));
    EXPECT_FALSE(notes->remove(NoteId()));
    EXPECT_EQ(notes->count(), 1);
    EXPECT_FALSE(notes->isModified());
}

TEST_F(NotesListTest, ReplacingOverwritesTheRecordAndReArmsIt)
{
    addNote(QStringLiteral("one"));
    addNote(QStringLiteral("two"));
    const NoteId id = idOf(2);
    // This sequence leaves the note shown and fired, so the checks after `replace` show which of
    // those it resets.
    notes->markShown(id);
    notes->markClosed(id); // fired
    notes->markShown(id);
    notes->saveNotes();

    Note edited;
    edited.assign(notes->defaultNote());
    edited.number = 9;               // a stale copy does not renumber the list
    edited.id = NoteIds::create();   // nor give the note another identity
    edited.header = QStringLiteral("edited");
    // `replace` keeps the list's number 2 and the identity passed in, clears fired and leaves
    // shown.
    EXPECT_TRUE(notes->replace(id, edited));
    const NoteEntry *entry = notes->find(id);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->record.header, QStringLiteral("edited"));
    EXPECT_EQ(entry->number(), 2);
    EXPECT_FALSE(entry->fired);
    EXPECT_TRUE(entry->shown);
    EXPECT_TRUE(notes->isModified());

    notes->saveNotes();
    // An unknown identity gives false and leaves the freshly saved list unmodified.
    EXPECT_FALSE(notes->replace(NoteIds::create(), edited));
    EXPECT_FALSE(notes->isModified());
}

TEST_F(NotesListTest, ANoteKeepsItsIdentityThroughRenumberingAndARestart)
{
    for (const char *h : {"n1", "n2", "n3"})
        addNote(QString::fromLatin1(h));
    const NoteId third = idOf(3);
    ASSERT_FALSE(third.isNull());
    EXPECT_NE(idOf(1), idOf(2));
    notes->remove(idOf(1));
    EXPECT_EQ(notes->find(third)->number(), 2);
    EXPECT_EQ(notes->find(third)->record.header, QStringLiteral("n3"));
    ASSERT_EQ(notes->saveNotes(), 0);

    // A second store reading the same file finds the note by the identity taken before the save,
    // so identities are kept in the file.
    std::unique_ptr<NoteStore> later = restart();
    ASSERT_EQ(later->loadNotes(), 0);
    ASSERT_NE(later->find(third), nullptr);
    EXPECT_EQ(later->find(third)->record.header, QStringLiteral("n3"));
    // A load that needs no repair leaves the store unmodified.
    EXPECT_FALSE(later->isModified());
}

TEST_F(NotesListTest, ACopyOfANoteIsAddedAsANoteOfItsOwn)
{
    addNote(QStringLiteral("original"));
    Note copy;
    storedToNote(notes->findNumber(1)->record, copy);
    // The copy is made from the first note's record, yet `add` gives it an identity different from
    // the first note's.
    const NoteId second = notes->add(copy);
    EXPECT_FALSE(second.isNull());
    EXPECT_NE(second, idOf(1));
    EXPECT_EQ(notes->count(), 2);
}

// Files written before notes had identities, and files whose identities
// clash, are given fresh ones at load and written back.
TEST_F(NotesListTest, NotesWithoutAFreeIdentityGetOneWhenRead)
{
    // No identity is set in this record.
    StoredNote record;
    record.header = QStringLiteral("old");
    QByteArray old(StoredNoteSize, '\0');
    writeStoredNote(record, reinterpret_cast<uint8_t *>(old.data()));
    const QByteArray twin = storedRecord(QStringLiteral("twin"));
    // The file holds one record without an identity, then the same record with one identity twice.
    writeFile(notes->fileName(), fileHeader() + old + twin + twin);

    ASSERT_EQ(notes->loadNotes(), 0);
    ASSERT_EQ(notes->count(), 3);
    QSet<NoteId> seen;
    for (const NoteEntry &entry : notes->entries()) {
        EXPECT_FALSE(entry.id().isNull());
        seen.insert(entry.id());
    }
    // Three distinct identities mean the record without one and one of the twins both got fresh
    // ones.
    EXPECT_EQ(seen.size(), 3);
    // The load marks the store modified so the repaired identities go out at the next save.
    EXPECT_TRUE(notes->isModified());
}

TEST_F(NotesListTest, EveryChangeIsAnnouncedWithTheNotesIdentity)
{
    QList<QPair<QString, NoteId>> heard;
    // The generic lambda takes any of the four signal pointers; with `notes` as the context object
    // each connection ends with the store.
    const auto listen = [&](auto signal, const char *name) {
        QObject::connect(notes.get(), signal, notes.get(),
                         [&heard, name](const NoteId &id) { heard.append({QString::fromLatin1(name), id}); });
    };
    listen(&NoteStore::noteAdded, "added");
    listen(&NoteStore::noteChanged, "changed");
    listen(&NoteStore::noteStateChanged, "state");
    listen(&NoteStore::noteRemoved, "removed");

    addNote(QStringLiteral("a"));
    const NoteId id = idOf(1);
    // Flipping `onTop` is a content change: one `noteChanged`.
    notes->setOnTop(id, !notes->find(id)->record.onTop);
    notes->setOnTop(id, notes->find(id)->record.onTop); // no change: nothing said
    // `markShown` and `startCountdown` give one `noteStateChanged` each, the two "state" entries
    // expected below.
    notes->markShown(id);
    notes->startCountdown(id, 2);
    notes->countDown(id); // one tick of many: nothing said
    notes->remove(id);
    const QList<QPair<QString, NoteId>> expected{
        {QStringLiteral("added"), id}, {QStringLiteral("changed"), id}, {QStringLiteral("state"), id},
        {QStringLiteral("state"), id}, {QStringLiteral("removed"), id}};
    EXPECT_EQ(heard, expected);
}

TEST_F(NotesListTest, AKindSevenRecordLoadsAsNowUnlessItHoldsARule)
{
    // Builds a wizard-kind record holding `rule` as its rule text.
    const auto wizard = [](const QString &rule) {
        StoredNote record;
        record.id = NoteIds::create();
        record.alarmKind = AlarmKind::Wizard;
        record.remindCountdown = -1; // as a load leaves it
        // `wizardRuleOf` gives an assignable reference into the record.
        wizardRuleOf(record) = rule;
        QByteArray bytes(StoredNoteSize, '\0');
        writeStoredNote(record, reinterpret_cast<uint8_t *>(bytes.data()));
        return bytes;
    };
    const QByteArray ruled = wizard(QStringLiteral("DTSTART:20260101T090000\nRRULE:FREQ=DAILY"));
    writeFile(notes->fileName(), fileHeader() + storedRecord(QStringLiteral("seven"), AlarmKind::Wizard)
                                     + storedRecord(QStringLiteral("six"), AlarmKind::Weekly) + ruled
                                     + wizard(QStringLiteral("RRULE:FREQ=SOMETIMES")));
    ASSERT_EQ(notes->loadNotes(), 0);
    // Record 1 is wizard-kind without a rule and loads as Now. Record 2 stays Weekly, record 3's
    // rule keeps it Wizard, and record 4's unknown frequency turns it into Now.
    EXPECT_EQ(notes->findNumber(1)->record.alarmKind, AlarmKind::Now);
    EXPECT_EQ(notes->findNumber(2)->record.alarmKind, AlarmKind::Weekly);
    EXPECT_EQ(notes->findNumber(3)->record.alarmKind, AlarmKind::Wizard);
    EXPECT_EQ(notes->findNumber(4)->record.alarmKind, AlarmKind::Now);
    EXPECT_EQ(numbers(*notes), (QList<int32_t>{1, 2, 3, 4}));

    // The rule's record is written back byte for byte.
    QByteArray saved(StoredNoteSize, '\0');
    writeStoredNote(notes->findNumber(3)->record, reinterpret_cast<uint8_t *>(saved.data()));
    // The first four bytes are the number field, which the store sets from list order, so they are
    // taken from the original before the comparison.
    saved.replace(0, 4, ruled.left(4)); // the number is the list's
    EXPECT_EQ(saved, ruled);
}

} // namespace

// What a list of the notes says of a note: the first status that holds.
TEST(NoteStatusTest, TheFirstRuleThatHoldsNamesTheStatus)
{
    // The folder does not exist, so the built-in texts are the ones compared.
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
    // Rows are checked in order: editing outranks shown, shown outranks everything after it, and a
    // countdown of 0 or more or an active reminder gives Show Later. A countdown of -1 with no
    // reminder gives Waiting, shown as "OK".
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
        // The streamed text names the failing row.
        EXPECT_EQ(noteStatus(entry), c.status) << c.text;
        EXPECT_EQ(noteStatusText(noteStatus(entry), texts), QString::fromLatin1(c.text));
    }
    EXPECT_EQ(alarmKindName(AlarmKind::Now, texts), QStringLiteral("Now!"));
    EXPECT_EQ(alarmKindName(AlarmKind::Weekly, texts), QStringLiteral("Weekly, No Set Time"));
    EXPECT_EQ(alarmKindName(AlarmKind::Wizard, texts), QStringLiteral("Alarm Wizard"));
}
