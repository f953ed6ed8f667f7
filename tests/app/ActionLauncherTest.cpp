#include "platform/ActionLauncher.h"
#include "support/Fixtures.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// Waits for a started program's work, which runs apart from this one.
bool appears(const QString &path)
{
    const QDeadlineTimer deadline(10000);
    while (!QFileInfo::exists(path)) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(10);
    }
    return true;
}

// The program gets each word as typed: touch makes a file of each name, so
// a shell's reading would show as other files, or none.
TEST(ActionLauncher, AProgramGetsItsParametersAsPlainText)
{
    TempFolder folder;
    const QString dir = folder.path();
    ProgramAction action{QStringLiteral("touch"),
                         QStringLiteral("'%1; rm -rf ~' '%1$(id)' \"%1it's\" '%1`id`'").arg(dir)};
    ASSERT_TRUE(ActionLauncher::startProgram(action).isEmpty());
    for (const char *name : {"; rm -rf ~", "$(id)", "it's", "`id`"})
        EXPECT_TRUE(appears(dir + QString::fromLatin1(name))) << name;
    const QStringList made = QDir(dir).entryList(QDir::Files);
    EXPECT_EQ(made.size(), 4) << made.join(QLatin1Char('|')).toStdString();
}

TEST(ActionLauncher, RefusesWhatItMustNotRun)
{
    EXPECT_FALSE(ActionLauncher::openSite(QStringLiteral("file:///etc/passwd")).isEmpty());
    EXPECT_FALSE(ActionLauncher::startProgram({QStringLiteral("touch"), QStringLiteral("'unclosed")}).isEmpty());
    EXPECT_FALSE(ActionLauncher::startProgram({QStringLiteral("/no/such/program"), QString()}).isEmpty());
}

} // namespace
