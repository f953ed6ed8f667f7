/*
 * Tests of the autostart entry: enabling writes one desktop entry for the given program path, a
 * second enabling rewrites it, disabling removes only it, and failures write nothing;
 * launcherArgument models how a launcher reads the Exec value, so each path can be checked to come
 * back whole.
 */
#include "app/Autostart.h"
#include "support/Fixtures.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <optional>
#include <gtest/gtest.h>

namespace {

// Empty when the file cannot be opened; empty lines are dropped, so counts cover only lines with
// text.
QStringList entryLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

QString execValue(const QStringList &lines)
{
    QStringList exec = lines.filter(QRegularExpression(QStringLiteral("^Exec=")));
    // Five characters skip the "Exec=" prefix; with no Exec line or several, a marker naming the
    // count comes back, so the comparison fails visibly.
    return exec.size() == 1 ? exec[0].mid(5) : QStringLiteral("<%1 Exec lines>").arg(exec.size());
}

// What a launcher makes of an Exec value that holds one quoted argument:
// the string escapes of desktop files, then "%%", then the quoting rule.
std::optional<QString> launcherArgument(const QString &value)
{
    QString unescaped;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] != u'\\') {
            unescaped += value[i];
            continue;
        }
        // A backslash at the very end escapes nothing and makes the value unreadable.
        if (++i == value.size())
            return std::nullopt;
        const QChar c = value[i];
        // Any other escaped character stands for itself, so a doubled backslash becomes one.
        unescaped += c == u'n' ? QChar(u'\n') : c == u't' ? QChar(u'\t') : c == u'r' ? QChar(u'\r')
                   : c == u's' ? QChar(u' ')  : c;
    }
    unescaped.replace(QStringLiteral("%%"), QStringLiteral("%"));
    // The whole argument must sit in one pair of double quotes.
    if (unescaped.size() < 2 || !unescaped.startsWith(u'"') || !unescaped.endsWith(u'"'))
        return std::nullopt;
    QString argument;
    for (qsizetype i = 1; i < unescaped.size() - 1; ++i) {
        QChar c = unescaped[i];
        if (c == u'"' || c == u'`' || c == u'$')
            return std::nullopt; // would end the quotes or be expanded
        if (c == u'\\') {
            // Inside the quotes a backslash may only escape a quote, backtick, dollar or
            // backslash; for the Exec value "/opt/my apps/pin\\"vale" the desktop escapes leave
            // pin\"vale and this step leaves pin"vale.
            c = unescaped[++i];
            if (c != u'"' && c != u'`' && c != u'$' && c != u'\\')
                return std::nullopt;
        }
        argument += c;
    }
    return argument;
}

class AutostartTest : public ::testing::Test
{
protected:
    // The autostart folder is only a path under the temporary folder; nothing creates it before
    // apply.
    AutostartTest() : autostart(temp.path() + QStringLiteral("config/autostart/")) {}

    QString entry() const { return autostart + QStringLiteral("pinvale.desktop"); }
    QStringList folderContent() const { return QDir(autostart).entryList(QDir::Files | QDir::Hidden); }

    TempFolder temp;
    QString autostart;
};

TEST_F(AutostartTest, EnablingWritesAnAutostartEntryForTheRunningProgram)
{
    Autostart autostartEntry(autostart, QStringLiteral("/opt/my apps/pin\"vale"));
    EXPECT_FALSE(QFile::exists(autostart)) << "the constructor touches nothing";

    autostartEntry.apply(true);

    const QStringList lines = entryLines(entry());
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines[0], "[Desktop Entry]");
    EXPECT_TRUE(lines.contains("Type=Application"));
    EXPECT_TRUE(lines.contains("Name=Pinvale"));
    EXPECT_TRUE(lines.contains("X-GNOME-Autostart-enabled=true"));
    EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^Comment=.+"))).size(), 1);
    EXPECT_EQ(execValue(lines), R"("/opt/my apps/pin\\"vale")");
    EXPECT_EQ(folderContent(), QStringList{"pinvale.desktop"}) << "no temporary file is left behind";
}

TEST(AutostartExec, EveryPathComesBackWhole)
{
    // Each path holds something an Exec value must escape or quote: a space and a quote, shell
    // characters, percent signs, a newline followed by a fake Exec line, and a tab with non-ASCII
    // text.
    const char *const paths[] = {
        "/usr/bin/pinvale",
        "/opt/my apps/pin\"vale",
        "/home/x$HOME/`id`/a\\b/'q'",
        "/tmp/100%/%f",
        "/tmp/two\nExec=/bin/evil",
        "/tmp/tab\there/Grüße ✓",
    };
    for (const char *path : paths) {
        TempFolder temp;
        Autostart autostartEntry(temp.path(), QString::fromUtf8(path));
        autostartEntry.apply(true);
        const QStringList lines = entryLines(autostartEntry.entryPath());
        const QString exec = execValue(lines);
        EXPECT_EQ(launcherArgument(exec), QString::fromUtf8(path)) << "Exec=" << exec.toStdString();
        // Six lines: the header, Type, Name, Comment, the autostart flag and Exec; an escaped
        // newline must not add a seventh.
        EXPECT_EQ(lines.size(), 6) << "the path adds no line to the entry: " << path;
    }
}

TEST_F(AutostartTest, EnablingTwiceKeepsOneEntryWithTheCurrentPath)
{
    Autostart autostartEntry(autostart, QStringLiteral("/old/place/pinvale"));
    autostartEntry.apply(true);
    // The second enabling must replace the entry, not add one beside it.
    autostartEntry.setProgramPath(QStringLiteral("/new/place/pinvale"));
    autostartEntry.apply(true);

    EXPECT_EQ(folderContent(), QStringList{"pinvale.desktop"});
    EXPECT_EQ(execValue(entryLines(entry())), "\"/new/place/pinvale\"");
}

TEST_F(AutostartTest, DisablingRemovesTheEntryOnly)
{
    Autostart autostartEntry(autostart, QStringLiteral("/usr/bin/pinvale"));
    autostartEntry.apply(true);
    // Another entry in the same folder, which disabling must leave in place.
    QFile other(autostart + QStringLiteral("other.desktop"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();

    autostartEntry.apply(false);
    EXPECT_EQ(folderContent(), QStringList{"other.desktop"});

    autostartEntry.apply(false); // nothing left to remove
    EXPECT_EQ(folderContent(), QStringList{"other.desktop"});
}

TEST_F(AutostartTest, DisablingWithoutAnEntryCreatesNothing)
{
    Autostart autostartEntry(autostart, QStringLiteral("/usr/bin/pinvale"));
    autostartEntry.apply(false);
    EXPECT_FALSE(QFile::exists(autostart));
}

TEST_F(AutostartTest, FailuresAreSilent)
{
    // A plain file named file stands where a folder is needed, so file/autostart/ cannot be made.
    QFile blocker(temp.file(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    Autostart unreachable(temp.file(QStringLiteral("file/autostart/")), QStringLiteral("/usr/bin/pinvale"));
    unreachable.apply(true);
    unreachable.apply(false);
    EXPECT_FALSE(QFile::exists(unreachable.entryPath()));

    // A path an entry cannot carry writes no entry rather than a broken one.
    Autostart unquotable(autostart, QStringLiteral("/tmp/bell\a/pinvale"));
    unquotable.apply(true);
    EXPECT_FALSE(QFile::exists(entry()));
}

} // namespace
