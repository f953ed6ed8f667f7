/*
 * Drives the running program's five global shortcut actions through AppFixture and checks what
 * each one does: which dialog opens, which panel signal fires, and which notes are made from the
 * clipboard. It also follows the shortcut switch from the options dialog into Settings and on to
 * the key grabber. The grabber's results read Impossible here because the tests run without an X
 * server.
 */
#include "app/GlobalShortcuts.h"
#include "app/PinvaleApp.h"
#include "app/ToolbarPanel.h"
#include "dialogs/NoteDialog.h"
#include "dialogs/NoteTextBox.h"
#include "dialogs/OptionsDialog.h"
#include "notes/NoteStore.h"
#include "settings/Settings.h"
#include "support/AppFixture.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QClipboard>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QGuiApplication>
#include <gtest/gtest.h>

namespace {

using Action = GlobalShortcuts::Action;

class ShortcutActionsTest : public AppFixture
{
protected:
    void TearDown() override
    {
        // Clears the clipboard so text set by one test never becomes the next test's clipboard
        // note.
        QGuiApplication::clipboard()->clear();
        AppFixture::TearDown();
    }
};

TEST_F(ShortcutActionsTest, ShortcutsAreOffUntilTurnedOnAndSayWhenNothingCanBeGrabbed)
{
    EXPECT_FALSE(program->settings().useGlobalShortcuts);
    // Five results, one per action slot, all Off while shortcuts are switched off.
    EXPECT_EQ(program->shortcuts().results(), QList<KeyGrab>(5, KeyGrab::Off));
    program->settings().useGlobalShortcuts = true;
    // A slot whose key is 0 has no shortcut, so it reports Off even with shortcuts on.
    program->settings().hotKeys[1].key = 0;
    program->applyShortcuts();
    // The tests run without an X server.
    EXPECT_EQ(program->shortcuts().results(), (QList<KeyGrab>{KeyGrab::Impossible, KeyGrab::Off, KeyGrab::Impossible,
                                                              KeyGrab::Impossible, KeyGrab::Impossible}));
}

TEST_F(ShortcutActionsTest, TheOptionsDialogTurnsThemOnOnOkOnlyAndShowsWhatBecameOfEachKey)
{
    OptionsDialog &options = program->optionsDialog();
    const auto control = [&options](const char *name) {
        QWidget *found = options.findChild<QWidget *>(QLatin1String(name));
        // A missing control is reported under its object name.
        EXPECT_NE(found, nullptr) << name;
        return found;
    };
    program->panel().optionsRequested();
    ASSERT_TRUE(options.isVisible());
    static_cast<QCheckBox *>(control("useShortcutsCheck"))->setChecked(true);
    // Cancel discards the ticked box, so the setting stays off.
    static_cast<QAbstractButton *>(control("cancelButton"))->click();
    EXPECT_FALSE(program->settings().useGlobalShortcuts);

    program->panel().optionsRequested();
    static_cast<QCheckBox *>(control("useShortcutsCheck"))->setChecked(true);
    static_cast<QKeySequenceEdit *>(control("editorKeyEdit"))->setKeySequence(QKeySequence(QStringLiteral("Ctrl+E")));
    static_cast<QAbstractButton *>(control("okButton"))->click();
    EXPECT_TRUE(program->settings().useGlobalShortcuts);
    // Ctrl+E is stored with the key in the upper 16 bits and modifier flags below them, Control
    // alone being 2.
    EXPECT_EQ(program->settings().hotKeys[1].key, (0x45 << 16) | 2);
    // Grabbed once the dialog closed; the tests have no X server to grab on.
    EXPECT_EQ(program->shortcuts().results()[1], KeyGrab::Impossible);
    EXPECT_EQ(static_cast<QLabel *>(control("editorKeyStatus"))->text(), QStringLiteral("Not possible here"));
}

TEST_F(ShortcutActionsTest, NewNoteAndQuickNoteOpenTheNewNoteDialogQuickNoteOnNow)
{
    changeDefaultNote([](Note &note) { note.alarmKind = AlarmKind::Date; });
    program->runShortcut(Action::NewNote);
    ASSERT_NE(program->newNoteDialog(), nullptr);
    // The new-note dialog starts from the default note, so it carries the Date alarm set just
    // before.
    EXPECT_EQ(program->newNoteDialog()->note().alarmKind, AlarmKind::Date);
    program->newNoteDialog()->close();
    // Lets the events from closing the dialog be handled before the next shortcut runs.
    QCoreApplication::processEvents();

    // A quick note needs no dialog: a Now! note comes onto the desktop at
    // once, ready to be typed into.
    const qsizetype before = notes().count();
    program->runShortcut(Action::QuickNote);
    EXPECT_EQ(program->newNoteDialog(), nullptr);
    ASSERT_EQ(notes().count(), before + 1);
    // ids().last() is taken to be the note just added.
    const NoteEntry *quick = notes().find(notes().ids().last());
    EXPECT_EQ(quick->record.alarmKind, AlarmKind::Now);
    EXPECT_TRUE(quick->shown);
}

TEST_F(ShortcutActionsTest, EditorAndOptionsAskForTheirPanelCommands)
{
    int editor = 0, options = 0;
    // The signals are counted to show that Editor and Options each emit their panel request
    // exactly once.
    QObject::connect(&program->panel(), &ToolbarPanel::editorRequested, [&editor] { ++editor; });
    QObject::connect(&program->panel(), &ToolbarPanel::optionsRequested, [&options] { ++options; });
    program->runShortcut(Action::Editor);
    program->runShortcut(Action::Options);
    EXPECT_EQ(editor, 1);
    EXPECT_EQ(options, 1);
}

TEST_F(ShortcutActionsTest, ClipboardNoteIsANowNoteOnTheDesktopAndOnDiskAtOnce)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("Pick up the keys\nfrom Anna"));
    program->runShortcut(Action::ClipboardNote);
    const NoteEntry *node = nodeOf(1);
    ASSERT_NE(node, nullptr);
    // The first clipboard line becomes the header and the rest becomes the text.
    EXPECT_EQ(node->record.header, QStringLiteral("Pick up the keys"));
    EXPECT_EQ(node->record.text, QStringLiteral("from Anna"));
    EXPECT_EQ(node->record.alarmKind, AlarmKind::Now);
    EXPECT_NE(windowOf(node), nullptr);
    // isModified is false because the note was saved to disk as soon as it was made.
    EXPECT_FALSE(program->notes().isModified()); // written already
    EXPECT_EQ(program->newNoteDialog(), nullptr);
}

TEST_F(ShortcutActionsTest, ClipboardNoteOpensInTheDialogFirstWhenAskedOrWhenItIsTooLong)
{
    program->settings().editableClipboard = true;
    QGuiApplication::clipboard()->setText(QStringLiteral("Edit me"));
    program->runShortcut(Action::ClipboardNote);
    ASSERT_NE(program->newNoteDialog(), nullptr);
    EXPECT_EQ(program->newNoteDialog()->note().header, QStringLiteral("Edit me"));
    // While the dialog is open, the store holds no note.
    EXPECT_EQ(program->notes().count(), 0);
    program->newNoteDialog()->close();
    QCoreApplication::processEvents();

    program->settings().editableClipboard = false;
    // 5000 characters after the header line are too long for a direct note, so the dialog opens
    // even with editableClipboard off.
    QGuiApplication::clipboard()->setText(QStringLiteral("Long\n") + QString(5000, QLatin1Char('x')));
    program->runShortcut(Action::ClipboardNote);
    ASSERT_NE(program->newNoteDialog(), nullptr); // nothing is cut away unseen
    EXPECT_EQ(program->notes().count(), 0);
}

TEST_F(ShortcutActionsTest, AnEmptyClipboardMakesNoNote)
{
    // Text made only of spaces and line breaks counts as empty.
    QGuiApplication::clipboard()->setText(QStringLiteral("  \n "));
    program->runShortcut(Action::ClipboardNote);
    EXPECT_EQ(program->notes().count(), 0);
    EXPECT_EQ(program->newNoteDialog(), nullptr);
}

} // namespace
