// What the running program spares the desktop: no opacity sent where no
// compositing manager can show it, no opacity sent twice, and no notes file
// written by a start that changed nothing.

#include "windows/NoteDesk.h"
#include "app/PinvaleApp.h"
#include "app/ToolbarPanel.h"
#include "dialogs/NotesEditor.h"
#include "dialogs/OptionsDialog.h"
#include "dialogs/FindDialog.h"
#include "notes/NoteStore.h"
#include "platform/DesktopWatcher.h"
#include "settings/Settings.h"
#include "support/AppFixture.h"
#include "windows/NoteFader.h"
#include "windows/NoteWindow.h"
#include "windows/Opacity.h"
#include "windows/ShownNote.h"

#include <QLabel>
#include <QApplication>
#include <QFile>
#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>
#include <vector>

namespace {

// What the window system was asked to show, per window, in order.
std::map<const QWidget *, std::vector<int>> &sentOpacity()
{
    static std::map<const QWidget *, std::vector<int>> sent;
    return sent;
}

void recordOpacity(QWidget *window, int alpha)
{
    sentOpacity()[window].push_back(alpha);
}

class DesktopOpacityTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        sentOpacity().clear();
        setOpacityApplier(&recordOpacity);
        settings().maxAValue = 255;
        settings().minAValue = 100;
    }

    const NoteEntry *addNoteAt(int left, int top, int width = 250, int height = 160)
    {
        return addNote(0, [=](Note &note) {
            note.left = left;
            note.top = top;
            note.width = width;
            note.height = height;
        });
    }

    std::vector<int> sentTo(const NoteEntry *node) { return sentOpacity()[windowOf(node)]; }
};

TEST_F(DesktopOpacityTest, WithoutACompositingManagerFadesRunButNoOpacityIsSentUntilOneStarts)
{
    program->desktopWatcher().setCompositing(false);
    const NoteEntry *small = addNoteAt(50, 50);
    const NoteEntry *large = addNoteAt(400, 300, 800, 600); // fades faster
    tick(3);
    NoteFader &fader = program->desk().fader();
    while (entryOf(large)->fadeState == FadeState::Fading)
        fader.runPass();

    EXPECT_FLOAT_EQ(windowOf(large)->alpha(), 100) << "the fades keep their course";
    EXPECT_EQ(entryOf(small)->fadeState, FadeState::Fading);
    const int midFade = windowOf(small)->shownOpacity();
    EXPECT_LT(midFade, 255);
    EXPECT_TRUE(sentOpacity().empty()) << "nothing that the desktop cannot show";

    program->desktopWatcher().setCompositing(true);
    EXPECT_EQ(sentTo(large), std::vector<int>{100}) << "every note shows its opacity at once";
    EXPECT_EQ(sentTo(small), std::vector<int>{midFade});
    fader.runPass();
    EXPECT_EQ(sentTo(small).size(), 2u) << "and the fade goes on from there";

    program->desktopWatcher().setCompositing(false);
    movePointer(QPoint(100, 100));
    tick();
    EXPECT_TRUE(windowOf(small)->isOpaque());
    EXPECT_EQ(sentTo(small).size(), 2u) << "the compositing manager has gone again";
}

// With a compositing manager each frame sends a note at most one change, and
// a step too small to change the value sends nothing.
TEST_F(DesktopOpacityTest, OnlyChangesOfOpacityAreSentAtMostOnceAFrame)
{
    settings().alphaSpeed = 0.01f; // the smallest step: a tenth
    const NoteEntry *node = addNoteAt(100, 100);
    tick(3);
    ASSERT_FLOAT_EQ(entryOf(node)->fadeStep, 0.1f);

    size_t sent = 0;
    int frames = 0;
    while (program->desk().fader().runPass() > 0) {
        ++frames;
        ASSERT_LE(sentTo(node).size(), sent + 1) << "frame " << frames;
        sent = sentTo(node).size();
    }
    const std::vector<int> values = sentTo(node);
    ASSERT_EQ(values.size(), 155u) << "one per value from 254 down to 100";
    for (size_t i = 1; i < values.size(); ++i)
        EXPECT_EQ(values[i], values[i - 1] - 1);
    EXPECT_GT(frames, 1500);

    windowOf(node)->makeSolid();
    windowOf(node)->makeSolid();
    windowOf(node)->applyLayout();
    EXPECT_EQ(sentTo(node).size(), 156u);
    EXPECT_EQ(sentTo(node).back(), 255);
}

// The program's picture goes to the windows that show it, not to the notes:
// the X server would get it for every note.
using NotePictureTest = AppFixture;

TEST_F(NotePictureTest, NotesCarryNoPictureWhileTheProgramsOtherWindowsDo)
{
    const NoteEntry *node = addNote(0, [](Note &note) {
        note.left = 100;
        note.top = 100;
    });
    tick();
    ASSERT_NE(windowOf(node), nullptr);
    EXPECT_TRUE(windowOf(node)->windowIcon().isNull());
    EXPECT_FALSE(program->findDialog().windowIcon().isNull());
    EXPECT_FALSE(program->panel().windowIcon().isNull());
    const auto *aboutPicture = program->optionsDialog().findChild<QLabel *>(QStringLiteral("programIcon"));
    ASSERT_NE(aboutPicture, nullptr);
    EXPECT_FALSE(aboutPicture->pixmap().isNull());
    program->openNotesEditor();
    ASSERT_NE(program->notesEditor(), nullptr);
    EXPECT_FALSE(program->notesEditor()->windowIcon().isNull());
}

// --- the notes file

struct FileStamp
{
    bool exists = false;
    ino_t inode = 0;
    QByteArray bytes;
    bool operator==(const FileStamp &) const = default;
};

FileStamp stampOf(const QString &path)
{
    FileStamp stamp;
    struct stat info{};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return stamp;
    stamp.exists = true;
    stamp.inode = info.st_ino; // a rewrite renames a new file into place
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        stamp.bytes = file.readAll();
    return stamp;
}

using QuietStartTest = AppFixture;

TEST_F(QuietStartTest, AStartThatChangesNoNoteWritesNeitherTheNotesFileNorItsBackup)
{
    addNote(0, [](Note &note) {
        note.left = 100;
        note.top = 100;
    });
    addTimeNote(18, 0, 0);
    addNote(3, [](Note &note) { note.alarmDate = encodeDate(2015, 1, 6); });
    tick(2);
    closeProgram();
    clock.advanceSeconds(60);
    startProgram();
    tick();
    closeProgram(); // now the notes file has a backup too
    const QString notesFile = dataFolder.path() + QStringLiteral("notes.lst");
    const FileStamp notesStamp = stampOf(notesFile);
    const FileStamp backup = stampOf(notesFile + QStringLiteral(".bak"));
    ASSERT_TRUE(notesStamp.exists && backup.exists);

    clock.advanceSeconds(60);
    startProgram();
    ASSERT_EQ(notes().count(), 3);
    ASSERT_NE(windowOf(nodeOf(1)), nullptr) << "the note due at every start is shown";
    tick(5);
    closeProgram();

    EXPECT_TRUE(stampOf(notesFile) == notesStamp);
    EXPECT_TRUE(stampOf(notesFile + QStringLiteral(".bak")) == backup);
}

} // namespace
