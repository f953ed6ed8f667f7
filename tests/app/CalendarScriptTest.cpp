// The calendar file options of the real program, with no copy running:
// notes written to a calendar and read into another home are the same
// notes, and a file that is no calendar is refused.

#include "support/Fixtures.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// What one run of the program left: its exit code, with standard output and standard error kept
// apart.
struct ScriptResult
{
    int exitCode = -1;
    QByteArray output;
    QByteArray errors;
};

class CalendarScriptTest : public ::testing::Test
{
protected:
    // Runs the built program with its data and config in the given home and its runtime folder in
    // this test's own, so separate homes share nothing on disk; the working folder is files, so
    // relative file names land there.
    ScriptResult run(const TempFolder &home, const QStringList &arguments)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // path() ends in a slash, which chopped(1) removes from each folder given to the program.
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path().chopped(1));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home.path().chopped(1));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path().chopped(1));
        QProcess script;
        script.setProcessEnvironment(environment);
        script.setWorkingDirectory(files.path());
        script.start(QStringLiteral(PINVALE_PROGRAM), arguments);
        // A run that outlasts 20 seconds fails the test, but its result is still returned.
        EXPECT_TRUE(script.waitForFinished(20000));
        return {script.exitCode(), script.readAllStandardOutput(), script.readAllStandardError()};
    }

    TempFolder runtime;
    TempFolder files;
};

TEST_F(CalendarScriptTest, NotesExportedAndImportedIntoAFreshHomeAreTheSameNotes)
{
    TempFolder first, second;
    // Four notes made with different options, which the calendar must carry for the two lists to
    // match later.
    for (const QStringList &note :
         {QStringList{QStringLiteral("--new"), QStringLiteral("Stretch\nevery morning"), QStringLiteral("--daily"),
                      QStringLiteral("7:45"), QStringLiteral("--vip")},
          QStringList{QStringLiteral("--new"), QStringLiteral("Tea"), QStringLiteral("--at"),
                      QStringLiteral("2031-01-02 10:00"), QStringLiteral("--color"), QStringLiteral("Sky-blue")},
          QStringList{QStringLiteral("--new"), QStringLiteral("Taxes"), QStringLiteral("--on"), QStringLiteral("2031-04-30")},
          QStringList{QStringLiteral("--new"), QStringLiteral("Pay rent"), QStringLiteral("--monthly"),
                      QStringLiteral("last")}}) {
        const ScriptResult added = run(first, note);
        ASSERT_EQ(added.exitCode, 0) << added.errors.toStdString();
    }
    const ScriptResult exported = run(first, {QStringLiteral("--export-ics"), QStringLiteral("notes.ics")});
    ASSERT_EQ(exported.exitCode, 0) << exported.errors.toStdString();
    // The export wrote into the working folder.
    ASSERT_TRUE(QFile::exists(files.file(QStringLiteral("notes.ics"))));

    const ScriptResult imported = run(second, {QStringLiteral("--import-ics"), QStringLiteral("notes.ics")});
    ASSERT_EQ(imported.exitCode, 0) << imported.errors.toStdString();
    // All four notes are read and none is skipped.
    EXPECT_EQ(imported.output, QByteArray("4 taken, 0 skipped\n"));

    const ScriptResult before = run(first, {QStringLiteral("--list")});
    const ScriptResult after = run(second, {QStringLiteral("--list")});
    ASSERT_EQ(after.exitCode, 0) << after.errors.toStdString();
    // Every column but the last, the identity each home gives its notes.
    const auto withoutIdentities = [](const QByteArray &list) {
        QStringList rows = QString::fromUtf8(list).split(QLatin1Char('\n'));
        for (QString &row : rows)
            row = row.section(QLatin1Char('\t'), 0, -2);
        return rows;
    };
    // The lists of both homes must match in every other column.
    EXPECT_EQ(withoutIdentities(after.output), withoutIdentities(before.output)) << before.output.toStdString();
}

TEST_F(CalendarScriptTest, AFileThatIsNoCalendarIsRefusedInOneLine)
{
    TempFolder home;
    QFile text(files.file(QStringLiteral("notes.txt")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a calendar\n");
    text.close();
    // A file that is no calendar and a file that does not exist are refused the same way.
    for (const QString &file : {QStringLiteral("notes.txt"), QStringLiteral("missing.ics")}) {
        const ScriptResult refused = run(home, {QStringLiteral("--import-ics"), file});
        // Exit code 2, one line on standard error that names the file, and nothing on standard
        // output.
        EXPECT_EQ(refused.exitCode, 2) << file.toStdString();
        EXPECT_EQ(refused.errors.count('\n'), 1) << refused.errors.toStdString();
        EXPECT_TRUE(refused.errors.contains(file.toUtf8())) << refused.errors.toStdString();
        EXPECT_TRUE(refused.output.isEmpty());
    }
}

} // namespace
