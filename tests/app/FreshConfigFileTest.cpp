// What a program that starts without notes.cfg writes at its first save:
// every key at its default, the panel's place and the Notes Editor's place
// as it worked them out for the screen, and the template for new notes, byte
// for byte as the files already on users' disks were written.

#include "app/PinvaleApp.h"
#include "platform/Screen.h"
#include "support/AppFixture.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class FreshConfigFileTest : public AppFixture
{
protected:
    void SetUp() override
    {
        // A work area away from the screen's corner, so that both places
        // show where they were measured from.
        Screen::fix({{QRect(0, 0, 1680, 1050), QRect(60, 24, 1620, 1000)}});
        startProgram();
    }
};

TEST_F(FreshConfigFileTest, FirstSaveWritesTheFilesOfEveryEarlierVersion)
{
    ASSERT_EQ(program->saveConfiguration(), QString());

    QByteArray config = readFile(dataFolder.file(QStringLiteral("notes.cfg")));
    config.replace(PINVALE_RESOURCE_DIR "/", "<resources>/");
    EXPECT_EQ(config.toStdString(), readFile(QStringLiteral(PINVALE_TEST_DATA_DIR "/fresh-notes.cfg")).toStdString());
    EXPECT_EQ(readFile(dataFolder.file(QStringLiteral("dnote.dat"))),
              readFile(QStringLiteral(PINVALE_TEST_DATA_DIR "/fresh-dnote.dat")));
}

} // namespace
