#include "notes/NoteStore.h"
#include "platform/DateTime.h"
#include "platform/Screen.h"
#include "rules/FactoryNote.h"
#include "texts/KnownLanguages.h"
#include "settings/Settings.h"
#include "support/Fixtures.h"
#include "texts/KnownLanguages.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

// This build installed into a temporary prefix, and the installed program
// started there the way a desktop starts it: a user of its own, no display
// (offscreen), a note due at start and a language chosen. What the program
// opens in the installed share folder shows that it found its resources
// there, wherever the prefix is.

namespace {

const QString AppId = QStringLiteral(PINVALE_APP_ID);
constexpr AlarmKind DateKind = AlarmKind::Date; // shown on its day, and late after it

// Reports the names of the files opened in the folders it watches.
class OpenedFiles
{
public:
    OpenedFiles() : fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}
    ~OpenedFiles() { ::close(fd); }

    bool watch(const QString &folder, const QString &label)
    {
        const int wd = inotify_add_watch(fd, QFile::encodeName(folder).constData(), IN_OPEN);
        labels.insert(wd, label);
        return wd >= 0;
    }

    // Collects events until every expected "label/name" was seen or the time
    // is up; returns what was seen.
    QSet<QString> waitFor(const QSet<QString> &expected, int timeoutMs)
    {
        QElapsedTimer timer;
        timer.start();
        while (!expected.isEmpty() && !seen.contains(expected) && timer.elapsed() < timeoutMs) {
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, 100) <= 0)
                continue;
            alignas(inotify_event) char buffer[4096];
            const ssize_t size = read(fd, buffer, sizeof buffer);
            for (ssize_t at = 0; at < size;) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
                if (event->len > 0)
                    seen.insert(labels.value(event->wd) + u'/' + QFile::decodeName(event->name));
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        return seen;
    }

private:
    int fd;
    QHash<int, QString> labels;
    QSet<QString> seen;
};

void writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(content);
}

class InstalledProgramTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QProcess install;
        install.setProcessChannelMode(QProcess::MergedChannels);
        install.start(QStringLiteral(PINVALE_CMAKE_COMMAND),
                      {QStringLiteral("--install"), QStringLiteral(PINVALE_BUILD_DIR), QStringLiteral("--prefix"),
                       prefix.path()});
        ASSERT_TRUE(install.waitForFinished(120000));
        ASSERT_EQ(install.exitCode(), 0) << install.readAll().toStdString();
    }

    // The user's folders, as the program's desktop would set them.
    QProcessEnvironment userEnvironment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.file(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.file(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // The program is stopped as soon as it opens the late sound, which is
        // while Qt's sample loader thread is still reading it; stopped there,
        // Qt leaves that load's objects behind at exit. A sanitizer build
        // would report them as our leak, so the installed program runs
        // without the leak check (the tests' own processes keep it).
        const QString asan = env.value(QStringLiteral("ASAN_OPTIONS"));
        env.insert(QStringLiteral("ASAN_OPTIONS"),
                   asan + (asan.isEmpty() ? "" : ":") + QStringLiteral("detect_leaks=0"));
        return env;
    }

    QString dataDir() const { return home.file(QStringLiteral("data/pinvale/")); }

    TempFolder prefix;
    TempFolder home;
    TempFolder runtime;
};

TEST_F(InstalledProgramTest, PutsEveryPartInItsPlace)
{
    QStringList expected = {
        QStringLiteral("bin/pinvale"),
        QStringLiteral("share/pinvale/help.html"),
        QStringLiteral("share/applications/%1.desktop").arg(AppId),
        QStringLiteral("share/metainfo/%1.metainfo.xml").arg(AppId),
        QStringLiteral("share/icons/hicolor/scalable/apps/%1.svg").arg(AppId),
        QStringLiteral("share/man/man1/pinvale.1.gz"),
    };
    for (const char *sound : {"Later.wav", "Late.wav", "user.wav", "VIP.wav"})
        expected << QStringLiteral("share/pinvale/Sound/") + QLatin1String(sound);
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        expected << QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(AppId);
    for (const KnownLanguage &language : KnownLanguages::all()) {
        if (language.fileName)
            expected << QStringLiteral("share/pinvale/Lang/") + QString::fromUtf8(language.fileName);
    }
    for (const QString &path : expected)
        EXPECT_TRUE(QFileInfo(prefix.file(path)).isFile()) << path.toStdString();
    EXPECT_TRUE(QFileInfo(prefix.file(QStringLiteral("bin/pinvale"))).isExecutable());
}

TEST_F(InstalledProgramTest, StartsAndFindsItsSoundsAndLanguageFiles)
{
    // A note for a day long gone comes up late at start, with the late
    // sound; the chosen language is read from its file.
    writeFile(dataDir() + QStringLiteral("notes.cfg"),
              QByteArray("[General]\nLanguage=") + KnownLanguages::all()[1].storedName + "\n");
    {
        NoteStore notes(dataDir() + QStringLiteral("notes.lst"), Note());
        Note note;
        note.header = QStringLiteral("Installed");
        note.alarmKind = DateKind;
        note.alarmDate = encodeDate(2000, 1, 1);
        ASSERT_FALSE(notes.add(note).isNull());
        ASSERT_EQ(notes.saveNotes(), 0);
    }
    const QString share = prefix.file(QStringLiteral("share/pinvale/"));
    OpenedFiles opened;
    ASSERT_TRUE(opened.watch(share + QStringLiteral("Lang"), QStringLiteral("Lang")));
    ASSERT_TRUE(opened.watch(share + QStringLiteral("Sound"), QStringLiteral("Sound")));

    QProcess program;
    program.setProcessEnvironment(userEnvironment());
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.setWorkingDirectory(home.path());
    program.start(prefix.file(QStringLiteral("bin/pinvale")), {});
    ASSERT_TRUE(program.waitForStarted(10000));

    const QSet<QString> expected = {QStringLiteral("Lang/") + QString::fromUtf8(KnownLanguages::all()[1].fileName),
                                    QStringLiteral("Sound/Late.wav")};
    const QSet<QString> seen = opened.waitFor(expected, 60000);
    for (const QString &file : expected)
        EXPECT_TRUE(seen.contains(file)) << file.toStdString() << " was not opened";

    program.terminate();
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);

    // The autostart entry it writes starts the installed program.
    QFile entry(home.file(QStringLiteral("config/autostart/pinvale.desktop")));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    EXPECT_TRUE(entry.readAll().contains("\nExec=\"" + QFile::encodeName(prefix.file(QStringLiteral("bin/pinvale"))) + "\"\n"));
}

} // namespace
