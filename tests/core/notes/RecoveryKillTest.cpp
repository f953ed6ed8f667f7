// A start that puts a damaged or missing notes file right can be ended at any
// moment: by SIGKILL, or by the X connection dropping at logout while its
// message is shown. The recovery runs in a child process that ends itself
// at one of its steps (or after the load, where the message would be); the
// next start must find every note, and its first save must leave a whole
// backup holding them.

#include "NotesFixture.h"

#include <QFile>
#include <gtest/gtest.h>

#include <optional>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Step = NoteStore::RecoveryStep;

struct KillCase
{
    const char *name;
    std::optional<Step> step; // none: after the load, during the message
};

void PrintTo(const KillCase &c, std::ostream *out)
{
    *out << c.name;
}

class RecoveryKill : public NotesStoreTest, public ::testing::WithParamInterface<KillCase>
{
protected:
    QString lst() const { return notes->fileName(); }
    QString bak() const { return lst() + QStringLiteral(".bak"); }

    // Four notes in the backup, four and a fifth in notes.lst.
    void saveGenerations()
    {
        for (const char *header : {"one", "two", "three", "four"})
            addNote(QString::fromLatin1(header));
        ASSERT_EQ(notes->saveNotes(), 0);
        addNote(QStringLiteral("five"));
        ASSERT_EQ(notes->saveNotes(), 0);
    }

    // The start-up load in a child process that ends at the step.
    void loadAndDie()
    {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const std::optional<Step> killAt = GetParam().step;
            NoteStore::setRecoveryStepHook([killAt](Step step) {
                if (step == killAt)
                    ::_exit(0);
            });
            restart()->loadNotesOrBackup();
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
    }

    // The next start finds the notes, and so does a start after its first
    // save, from notes.lst and from the backup.
    void expectNotesKept(const QStringList &expected)
    {
        auto next = restart();
        next->loadNotesOrBackup();
        EXPECT_EQ(headers(*next), expected);
        ASSERT_EQ(next->saveNotes(), 0);
        auto fromBackup = restart();
        QFile backup(bak());
        ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
        EXPECT_EQ(fromBackup->readNotes(backup), 0);
        EXPECT_EQ(headers(*fromBackup), expected);
    }
};

TEST_P(RecoveryKill, DamagedFileWithAWholeBackup)
{
    saveGenerations();
    const QByteArray whole = readFile(lst());
    writeFile(lst(), whole.left(whole.size() - 100));
    loadAndDie();
    expectNotesKept({"one", "two", "three", "four"});
}

TEST_P(RecoveryKill, DamagedFileWithoutABackup)
{
    saveGenerations();
    const QByteArray whole = readFile(lst());
    QFile::remove(bak());
    writeFile(lst(), whole.left(whole.size() - 100));
    loadAndDie();
    expectNotesKept({"one", "two", "three", "four"});
}

TEST_P(RecoveryKill, MissingFileWithAWholeBackup)
{
    saveGenerations();
    QFile::remove(lst());
    loadAndDie();
    expectNotesKept({"one", "two", "three", "four"});
}

INSTANTIATE_TEST_SUITE_P(Notes, RecoveryKill,
                         ::testing::Values(KillCase{"ListChosen", Step::ListChosen},
                                           KillCase{"DamagedFileKept", Step::DamagedFileKept},
                                           KillCase{"NotesWritten", Step::NotesWritten},
                                           KillCase{"DuringTheMessage", std::nullopt}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
