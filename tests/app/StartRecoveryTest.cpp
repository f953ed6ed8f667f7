#include "app/PinvaleApp.h"
#include "notes/NoteStore.h"
#include "support/AppFixture.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

class StartRecoveryTest : public AppFixture
{
};

TEST_F(StartRecoveryTest, ADamagedNotesFileGivesWayToItsBackupWithOneMessage)
{
    addNote(0, [](Note &note) { note.header = QStringLiteral("older"); });
    ASSERT_EQ(notes().saveNotes(), 0);
    addNote(0, [](Note &note) { note.header = QStringLiteral("newer"); });
    closeProgram(); // saves both; the backup holds the first
    const QString lst = dataFolder.file(QStringLiteral("notes.lst"));
    QFile file(lst);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("damaged");
    file.close();
    messages.clear();

    startProgram();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(lst + QStringLiteral(".corrupt"))) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(QStringLiteral(" 1 "))) << messages[0].toStdString();
    ASSERT_EQ(notes().count(), 1);
    EXPECT_EQ(nodeOf(1)->record.header, QStringLiteral("older"));
}

} // namespace
