/*
 * Drives the note context menu of a running program. A note is added, shown on the desktop and set
 * as the menu's target. Menu actions, found by object name, are then triggered. Their effect is
 * read back from the note's record, its window, the settings, the written files and the played
 * sounds. The tests cover the remind-later items, snoozes that must outlast a restart, colour
 * schemes and their check marks, export through a file dialog answered by a timer, and commands
 * left over from a window that closed while the menu was open.
 */
#include "app/NoteContextMenu.h"
#include "windows/NoteDesk.h"
#include "app/PanelGlyphs.h"
#include "app/PinvaleApp.h"
#include "app/Scheduler.h"
#include "app/ToolbarPanel.h"
#include "app/TrayIcon.h"
#include "notes/NoteStore.h"
#include "platform/SafeFile.h"
#include "support/AppFixture.h"
#include "windows/ShownNote.h"
#include "windows/NoteWindow.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QTimer>
#include <gmock/gmock.h>

namespace {

// Kind 7 is the kind these tests use for a note that is on the desktop only when the test shows
// it.
constexpr int KindNever = 7;

// A note on the desktop whose window has opened the note menu.
class NoteMenuTest : public AppFixture
{
protected:
    // Adds a note at (100, 100), 300 by 200, lets the caller adjust it inside addNote before it is
    // shown, then shows it and opens the menu on its window.
    const NoteEntry *OpenMenuOnNewNote(const NoteAdjuster &adjust = {})
    {
        const NoteEntry *node = addNote(KindNever, [&](Note &note) {
            note.left = 100;
            note.top = 100;
            note.width = 300;
            note.height = 200;
            if (adjust)
                adjust(note);
        });
        program->desk().showNote(node->id());
        OpenMenuOn(node);
        return node;
    }

    void OpenMenuOn(const NoteEntry *node)
    {
        // The window is looked up again by record number, so the menu targets the window the
        // desktop holds for the note now.
        program->noteMenu().setTarget(entryOf(nodeOf(node->record.number))->window);
        // prepareForTarget rebuilds the item texts, check marks and enabled states for the target.
        // The tests call it again after changing settings to see the new labels.
        program->noteMenu().prepareForTarget();
    }

    // Collects the names of the nine scheme items that carry a check mark; each colour test
    // expects exactly one.
    QStringList CheckedColours() const
    {
        QStringList checked;
        for (int i = 0; i < 9; ++i) {
            const QAction *item = schemeAction(i);
            if (item->isChecked())
                checked.append(item->text());
        }
        return checked;
    }

    // Answers the next file dialog with this path, or cancels it when empty.
    void AnswerFileDialog(const QString &path)
    {
        // The dialog runs modally inside trigger(), so the answer is queued with a zero timer and
        // runs from the dialog's own event loop. The title is kept for the test to check once
        // trigger() returns.
        QTimer::singleShot(0, [path] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialogTitle = dialog->windowTitle();
            if (path.isEmpty()) {
                dialog->reject();
                return;
            }
            dialog->selectFile(path);
            static_cast<QDialog *>(dialog)->accept(); // as the Save button does
        });
    }

    QByteArray ReadFile(const QString &path) const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Static so that the queued lambda, which captures only the path, can store the title for the
    // test.
    static inline QString dialogTitle;
};

struct RemindCase
{
    const char *item; // the action's object name
    // The countdown in ticks that the item should set, one tick per second: the 5-minute item
    // gives 300.
    int ticks;
};

class RemindLaterTest : public NoteMenuTest, public ::testing::WithParamInterface<RemindCase>
{
};

TEST_P(RemindLaterTest, RemindLaterPutsTheNoteAwayForItsDelay)
{
    const NoteEntry *node = OpenMenuOnNewNote();
    // The window is hidden at once but still exists until the next tick.
    menuAction(GetParam().item)->trigger();
    EXPECT_EQ(node->record.remindCountdown, GetParam().ticks);
    EXPECT_EQ(node->fired, 1);
    EXPECT_EQ(node->shown, 1) << "the next tick takes the window away";
    EXPECT_FALSE(windowOf(node)->isVisible());
}

// The default item follows the default remind interval of 15 minutes, so it sets the same 900
// ticks as the 15-minute item.
INSTANTIATE_TEST_SUITE_P(Items, RemindLaterTest,
                         ::testing::Values(RemindCase{"remindDefaultAction", 900}, RemindCase{"remind5Action", 300},
                                           RemindCase{"remind15Action", 900}, RemindCase{"remind30Action", 1800}));

// The clock stands at Monday 22 December 2014, 09:00. Each choice puts the
// note off to a moment that a restart keeps; the note comes back in that
// minute with the remind sound, and not a minute before.
TEST_F(NoteMenuTest, SnoozeChoicesBringTheNoteBackAtTheirMomentAfterARestart)
{
    settings().remindTomorrowHour = 7;
    const struct
    {
        const char *item;
        QString text;
        DateTime moment;
    } choices[] = {
        {"remindHourAction", QStringLiteral("1 hour"), encodeDateTime(2014, 12, 22, 10, 0, 0)},
        {"remindTomorrowAction", QStringLiteral("Tomorrow at 7:00"), encodeDateTime(2014, 12, 23, 7, 0, 0)},
    };
    for (const auto &choice : choices) {
        SCOPED_TRACE(choice.item);
        restartProgram(encodeDateTime(2014, 12, 22, 9, 0, 0));
        // Set again on the restarted program, so that the item reads "Tomorrow at 7:00" and the
        // moment falls at 07:00.
        settings().remindTomorrowHour = 7;
        const NoteEntry *node = OpenMenuOnNewNote();
        const NoteId id = node->id();
        EXPECT_EQ(menuAction(choice.item)->text(), choice.text);
        menuAction(choice.item)->trigger();
        // A tick at once takes the put-away window away before the restart.
        tickNow();
        EXPECT_EQ(windowOf(node), nullptr);

        // DateTime counts days, so 2.0 / 24 / 60 is two minutes. For the hour choice the program
        // restarts at 09:58, the first 60 ticks reach 09:59 with the note still away, and the next
        // 61 pass 10:00.
        restartProgram(choice.moment - 2.0 / 24 / 60);
        tick(60);
        EXPECT_EQ(windowOf(notes().find(id)), nullptr) << "came back early";
        sounds.played.clear();
        tick(61);
        ASSERT_NE(windowOf(notes().find(id)), nullptr);
        EXPECT_TRUE(sounds.played.contains(eventSound(RemindSound)));
        EXPECT_EQ(notes().find(id)->record.reminderActive(), 0) << "spent, or the next start shows it again";
        // Removed so that the next choice starts with its own note alone.
        notes().remove(id);
    }
}

TEST_F(NoteMenuTest, PutAwayUntilDueIsOfferedOnlyForANoteNotDueNow)
{
    // Kind 1 with a date and a time of 15:00, so the note is not due now and the item is enabled.
    const NoteEntry *later = addNote(1, [](Note &note) {
        note.alarmDate = encodeDate(2014, 12, 22);
        note.alarmTime = encodeTime(15, 0, 0);
    });
    program->desk().showNote(later->id());
    OpenMenuOn(later);
    EXPECT_TRUE(menuAction("putAwayUntilDueAction")->isEnabled());
    menuAction("putAwayUntilDueAction")->trigger();
    tickNow();
    EXPECT_EQ(windowOf(later), nullptr);
    EXPECT_EQ(notes().count(), 1);

    // Kind 0 is a "Now!" note, which is due at once, so there is no later moment to wait for.
    const NoteEntry *now = addNote(0);
    program->desk().showNote(now->id());
    OpenMenuOn(now);
    EXPECT_FALSE(menuAction("putAwayUntilDueAction")->isEnabled());
}

TEST_F(NoteMenuTest, FirstRemindItemNamesTheDefaultInterval)
{
    OpenMenuOnNewNote();
    EXPECT_EQ(menuAction("remindDefaultAction")->text(), QStringLiteral("Default (15 min)"));
    EXPECT_EQ(menuAction("remind5Action")->text(), QStringLiteral("5 min"));
    // The interval is in milliseconds, so 120000 is two minutes; the label changes only once
    // prepareForTarget runs again.
    settings().remindInterval = 120000;
    program->noteMenu().prepareForTarget();
    EXPECT_EQ(menuAction("remindDefaultAction")->text(), QStringLiteral("Default (2 min)"));
}

TEST_F(NoteMenuTest, DefaultIntervalUnderAMinuteStillBringsTheNoteBack)
{
    settings().remindInterval = 30000; // a hand-edited configuration: 0 whole minutes
    const NoteEntry *node = OpenMenuOnNewNote();
    menuAction("remindDefaultAction")->trigger();
    // 30000 ms makes zero whole minutes, yet after three ticks the window is back and visible.
    tick(3);
    ASSERT_NE(windowOf(node), nullptr);
    EXPECT_TRUE(windowOf(node)->isVisible());
}

TEST_F(NoteMenuTest, PendingReminderMakesRemindLaterTheBoldDefaultItem)
{
    OpenMenuOnNewNote([](Note &note) {
        // An active reminder dated far ahead makes the Remind Later submenu the default item and
        // marks its title.
        note.setReminderActive(1);
        note.setReminderDate(encodeDate(2030, 1, 1));
    });
    EXPECT_EQ(program->noteMenu().defaultAction(), program->noteMenu().findChild<QMenu *>(QStringLiteral("remindLaterMenu"))->menuAction());
    EXPECT_EQ(program->noteMenu().findChild<QMenu *>(QStringLiteral("remindLaterMenu"))->title(), QStringLiteral("Remind Later [Enabled]"));

    // Opening the menu on a note without a reminder clears both again.
    const NoteEntry *plain = addNote(KindNever);
    program->desk().showNote(plain->id());
    OpenMenuOn(plain);
    EXPECT_EQ(program->noteMenu().defaultAction(), nullptr);
    EXPECT_EQ(program->noteMenu().findChild<QMenu *>(QStringLiteral("remindLaterMenu"))->title(), QStringLiteral("Remind Later"));
}

struct ColourCase
{
    bool customEqualsYellow; // the custom colours are still the copies of scheme 0
    // The scheme name expected to carry the mark when the menu is prepared again.
    const char *markNextTime;
};

class ColourMarkTest : public NoteMenuTest, public ::testing::WithParamInterface<ColourCase>
{
};

TEST_P(ColourMarkTest, OtherTakesTheCustomColoursAndTheMarkFollowsTheColours)
{
    if (!GetParam().customEqualsYellow) {
        // Custom colours unlike every scheme, so that after choosing Other the mark stays on
        // Other.
        settings().customColorBackgr = rgbColor(10, 20, 30);
        settings().customColorHead = rgbColor(40, 50, 60);
        settings().customColorText = rgbColor(70, 80, 90);
    }
    const NoteEntry *node = OpenMenuOnNewNote([this](Note &note) {
        note.backgrColor = settings().colorSchemes[0].backgrColor;
        note.headColor = settings().colorSchemes[0].headColor;
        note.textColor = settings().colorSchemes[0].textColor;
    });
    // The note's colours equal scheme 0, so only Yellow is marked.
    EXPECT_EQ(CheckedColours(), QStringList{QStringLiteral("Yellow")});
    // The Color item shows the note's colours; a tick there would read as an
    // option that is switched on.
    const QAction *colorItem = program->noteMenu().findChild<QMenu *>(QStringLiteral("colorMenu"))->menuAction();
    EXPECT_FALSE(colorItem->isChecked());
    const ColorScheme &yellow = settings().colorSchemes[0];
    EXPECT_EQ(colorItem->icon().pixmap(16).toImage(),
              PanelGlyphs::schemeSwatch(16, toQColor(yellow.backgrColor), toQColor(yellow.headColor),
                                        toQColor(yellow.textColor))
                  .toImage());

    // Item 8 is Other, which copies the custom colours onto the record and the window's face.
    schemeAction(8)->trigger();
    EXPECT_EQ(CheckedColours(), QStringList{QStringLiteral("Other")});
    EXPECT_EQ(node->record.backgrColor, settings().customColorBackgr);
    EXPECT_EQ(windowOf(node)->face().textColor, settings().customColorText);
    EXPECT_TRUE(notes().collectBackgroundSave(true));
    EXPECT_EQ(notes().isModified(), 0) << "the colour change is saved at once";

    program->noteMenu().prepareForTarget();
    // With custom colours equal to scheme 0 the mark returns to Yellow, not Other. With distinct
    // ones it stays on Other.
    EXPECT_EQ(CheckedColours(), QStringList{QString::fromLatin1(GetParam().markNextTime)});
}

INSTANTIATE_TEST_SUITE_P(CustomColours, ColourMarkTest,
                         ::testing::Values(ColourCase{true, "Yellow"}, ColourCase{false, "Other"}));

TEST_F(NoteMenuTest, ColourChoiceEndsTheSkinAndSurvivesARestart)
{
    const NoteEntry *node = OpenMenuOnNewNote([](Note &note) { note.setUseSkin(1); });
    schemeAction(3)->trigger(); // Red
    // Choosing a scheme switches the skin off.
    EXPECT_EQ(node->record.useSkin(), 0);
    const Rgb red = settings().colorSchemes[3].backgrColor;
    // A restart at the same moment reloads note 1 from disk, so the red must have been saved.
    restartProgram(clock.moment());
    EXPECT_EQ(nodeOf(1)->record.backgrColor, red);
}

TEST_F(NoteMenuTest, CommandsOfAWindowClosedWhileTheMenuWasOpenDoNothing)
{
    const NoteEntry *node = OpenMenuOnNewNote();
    // The window closes and a tick takes it away while the menu still has it as its target.
    closeWindowOf(node);
    tick();
    ASSERT_EQ(windowOf(node), nullptr);
    const Rgb before = node->record.backgrColor;
    // Every kind of command is tried on the stale target, and none may change or delete the note.
    for (QAction *item : {menuAction("remindDefaultAction"), menuAction("remind30Action"), menuAction("editNoteAction"), menuAction("rollUpAction"), menuAction("deleteAction"),
                          menuAction("closeAction"), schemeAction(4), menuAction("exportAction")})
        item->trigger();
    // -1 is the countdown of a note that is not put away.
    EXPECT_EQ(node->record.remindCountdown, -1);
    EXPECT_EQ(node->record.backgrColor, before);
    EXPECT_EQ(notes().count(), 1);
}

TEST_F(NoteMenuTest, ExportWritesTheNoteAsText)
{
    OpenMenuOnNewNote([](Note &note) {
        note.header = QStringLiteral("Shopping");
        note.text = QStringLiteral("Milk");
        // Without the modification date the export is header, text, an empty line and the product
        // line.
        note.setAddModDate(0);
    });
    const QString path = dataFolder.file(QStringLiteral("export.txt"));
    AnswerFileDialog(path);
    menuAction("exportAction")->trigger();
    EXPECT_EQ(dialogTitle, QStringLiteral("Save note as text document"));
    EXPECT_EQ(ReadFile(path), QByteArray("Shopping\r\nMilk\r\n\r\nPinvale 3.02\r\n"));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(NoteMenuTest, ExportThatCannotBeWrittenIsReportedAndCancelWritesNothing)
{
    OpenMenuOnNewNote();
    const QString path = dataFolder.file(QStringLiteral("export.txt"));
    // A cancelled dialog writes no file.
    AnswerFileDialog(QString());
    menuAction("exportAction")->trigger();
    EXPECT_FALSE(QFile::exists(path));

    // Allowing zero bytes makes the write fail. The message must name the path, and the file must
    // not exist afterwards.
    SafeFileWriter::setFailureAfterBytes(0);
    AnswerFileDialog(path);
    menuAction("exportAction")->trigger();
    SafeFileWriter::setFailureAfterBytes(-1);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_THAT(messages, ::testing::ElementsAre(QStringLiteral("Unable to write to ") + path));
}

TEST_F(NoteMenuTest, MenuCommandsReachTheWindow)
{
    const NoteEntry *node = OpenMenuOnNewNote();
    menuAction("rollUpAction")->trigger();
    // Roll Up collapses the window's face.
    EXPECT_EQ(windowOf(node)->face().collapsed, 1);
    // The warning is switched off before Delete; after one tick the store is empty.
    settings().warning = false;
    menuAction("deleteAction")->trigger();
    tick();
    EXPECT_EQ(notes().count(), 0);
}

} // namespace
