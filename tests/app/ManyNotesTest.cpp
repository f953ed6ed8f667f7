// A user with ten thousand notes: the program starts from them and shows
// the ones that are due, and no other.

#include "windows/NoteDesk.h"
#include "app/PinvaleApp.h"
#include "notes/NoteStore.h"
#include "platform/Screen.h"
#include "rules/FactoryNote.h"
#include "settings/Settings.h"
#include "support/AppFixture.h"
#include "windows/NoteWindow.h"
#include "windows/ShownNote.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

constexpr int AllNotes = 10000;
constexpr int DueNotes = 500;

class ManyNotesTest : public AppFixture
{
protected:
    void SetUp() override {} // the notes file is written first

    // Every twentieth note is a "Now!" note; the others wait for a date and
    // time next year.
    static bool isDue(int index) { return index % (AllNotes / DueNotes) == 0; }

    void writeNotesFile()
    {
        const Settings settings(QStringLiteral(PINVALE_RESOURCE_DIR "/"), dataFolder.path());
        NoteStore notes(settings.notesPath, startingDefaultNote(settings, Screen::workArea().size()));
        for (int i = 0; i < AllNotes; ++i) {
            Note note;
            note.assign(notes.defaultNote());
            note.header = QStringLiteral("Note %1").arg(i);
            note.text = QStringLiteral("A line of text for note %1").arg(i);
            note.alarmKind = isDue(i) ? AlarmKind::Now : AlarmKind::DateAndTime;
            note.alarmDate = encodeDate(2015, 1 + i % 12, 1 + i % 28);
            note.alarmTime = encodeTime(i % 24, i % 60, 0);
            note.left = i % 900;
            note.top = i % 700;
            ASSERT_FALSE(notes.add(note).isNull());
        }
        ASSERT_EQ(notes.saveNotes(), 0);
    }
};

TEST_F(ManyNotesTest, StartsWithTenThousandNotesAndShowsTheFiveHundredDue)
{
    writeNotesFile();
    startProgram();

    ASSERT_EQ(notes().count(), AllNotes);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    QSet<QString> shown;
    for (const ShownNote *entry : program->desk().entries())
        shown.insert(entry->window->storedNote().header);
    EXPECT_EQ(shown.size(), DueNotes);
    int index = 0;
    for (const NoteEntry &node : notes().entries()) {
        ASSERT_EQ(node.shown, isDue(index)) << "note " << index;
        EXPECT_EQ(shown.contains(node.record.header), isDue(index)) << "note " << index;
        ++index;
    }
    EXPECT_FALSE(notes().isModified()) << "a start that changes no note writes nothing";
}

} // namespace
