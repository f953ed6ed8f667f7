#include "app/Globals.h"
#include "app/PinvaleApp.h"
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

constexpr int KindNever = 7;

// A note on the desktop whose window has opened the note menu.
class NoteMenuTest : public AppFixture
{
protected:
    NoteEntry *OpenMenuOnNewNote(const NoteAdjuster &adjust = {})
    {
        NoteEntry *node = addNote(KindNever, [&](Note &note) {
            note.left = 100;
            note.top = 100;
            note.width = 300;
            note.height = 200;
            if (adjust)
                adjust(note);
        });
        form->showNoteWindow(form.get(), node);
        OpenMenuOn(node);
        return node;
    }

    void OpenMenuOn(const NoteEntry *node)
    {
        form->popupMenu2Tag = node->record.number;
        form->popupMenu2Popup();
    }

    QStringList CheckedColours() const
    {
        QStringList checked;
        for (const QAction *item : form->colorItems) {
            if (item->isChecked())
                checked.append(item->text());
        }
        return checked;
    }

    // Answers the next file dialog with this path, or cancels it when empty.
    void AnswerFileDialog(const QString &path)
    {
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

    static inline QString dialogTitle;
};

struct RemindCase
{
    QAction *PinvaleApp::*item;
    int ticks;
};

class RemindLaterTest : public NoteMenuTest, public ::testing::WithParamInterface<RemindCase>
{
};

TEST_P(RemindLaterTest, RemindLaterPutsTheNoteAwayForItsDelay)
{
    NoteEntry *node = OpenMenuOnNewNote();
    (form.get()->*GetParam().item)->trigger();
    EXPECT_EQ(node->record.remindCountdown, GetParam().ticks);
    EXPECT_EQ(node->fired, 1);
    EXPECT_EQ(node->shown, 1) << "the next tick takes the window away";
    EXPECT_FALSE(WindowOf(node)->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Items, RemindLaterTest,
                         ::testing::Values(RemindCase{&PinvaleApp::n5min1, 900}, RemindCase{&PinvaleApp::n10min1, 300},
                                           RemindCase{&PinvaleApp::n151, 900}, RemindCase{&PinvaleApp::n30min1, 1800}));

TEST_F(NoteMenuTest, FirstRemindItemNamesTheDefaultInterval)
{
    OpenMenuOnNewNote();
    EXPECT_EQ(form->n5min1->text(), QStringLiteral("Default (15 min)"));
    EXPECT_EQ(form->n10min1->text(), QStringLiteral("5 min"));
    Vars->remindInterval = 120000;
    form->popupMenu2Popup();
    EXPECT_EQ(form->n5min1->text(), QStringLiteral("Default (2 min)"));
}

TEST_F(NoteMenuTest, DefaultIntervalUnderAMinuteStillBringsTheNoteBack)
{
    Vars->remindInterval = 30000; // a hand-edited configuration: 0 whole minutes
    NoteEntry *node = OpenMenuOnNewNote();
    form->n5min1->trigger();
    Tick(3);
    ASSERT_NE(WindowOf(node), nullptr);
    EXPECT_TRUE(WindowOf(node)->isVisible());
}

TEST_F(NoteMenuTest, PendingReminderMakesRemindLaterTheBoldDefaultItem)
{
    OpenMenuOnNewNote([](Note &note) {
        note.setReminderActive(1);
        note.setReminderDate(encodeDate(2030, 1, 1));
    });
    EXPECT_EQ(form->popupMenu2->defaultAction(), form->remindlater1->menuAction());
    EXPECT_EQ(form->remindlater1->title(), QStringLiteral("Remind Later [Enabled]"));

    NoteEntry *plain = addNote(KindNever);
    form->showNoteWindow(form.get(), plain);
    OpenMenuOn(plain);
    EXPECT_EQ(form->popupMenu2->defaultAction(), nullptr);
    EXPECT_EQ(form->remindlater1->title(), QStringLiteral("Remind Later"));
}

struct ColourCase
{
    bool customEqualsYellow; // the custom colours are still the copies of scheme 0
    const char *markNextTime;
};

class ColourMarkTest : public NoteMenuTest, public ::testing::WithParamInterface<ColourCase>
{
};

TEST_P(ColourMarkTest, OtherTakesTheCustomColoursAndTheMarkFollowsTheColours)
{
    if (!GetParam().customEqualsYellow) {
        Vars->customColorBackgr = rgbColor(10, 20, 30);
        Vars->customColorHead = rgbColor(40, 50, 60);
        Vars->customColorText = rgbColor(70, 80, 90);
    }
    NoteEntry *node = OpenMenuOnNewNote([](Note &note) {
        note.backgrColor = Vars->colorSchemes[0].backgrColor;
        note.headColor = Vars->colorSchemes[0].headColor;
        note.textColor = Vars->colorSchemes[0].textColor;
    });
    EXPECT_EQ(CheckedColours(), QStringList{QStringLiteral("Yellow")});
    EXPECT_TRUE(form->color1->menuAction()->isChecked());

    form->colorItems[8]->trigger();
    EXPECT_EQ(CheckedColours(), QStringList{QStringLiteral("Other")});
    EXPECT_EQ(node->record.backgrColor, Vars->customColorBackgr);
    EXPECT_EQ(WindowOf(node)->note.textColor, Vars->customColorText);
    EXPECT_EQ(Notes->modified, 0) << "the colour change is saved at once";

    form->popupMenu2Popup();
    EXPECT_EQ(CheckedColours(), QStringList{QString::fromLatin1(GetParam().markNextTime)});
}

INSTANTIATE_TEST_SUITE_P(CustomColours, ColourMarkTest,
                         ::testing::Values(ColourCase{true, "Yellow"}, ColourCase{false, "Other"}));

TEST_F(NoteMenuTest, ColourChoiceEndsTheSkinAndSurvivesARestart)
{
    NoteEntry *node = OpenMenuOnNewNote([](Note &note) { note.setUseSkin(1); });
    form->colorItems[3]->trigger(); // Red
    EXPECT_EQ(node->record.useSkin(), 0);
    const Rgb red = Vars->colorSchemes[3].backgrColor;
    RestartForm(clock.moment());
    EXPECT_EQ(NodeOf(1)->record.backgrColor, red);
}

TEST_F(NoteMenuTest, CommandsOfAWindowClosedWhileTheMenuWasOpenDoNothing)
{
    NoteEntry *node = OpenMenuOnNewNote();
    CloseWindowOf(node);
    Tick();
    ASSERT_EQ(WindowOf(node), nullptr);
    const Rgb before = node->record.backgrColor;
    for (QAction *item : {form->n5min1, form->n30min1, form->ontop1, form->hidenote1, form->permanentlydelete1,
                          form->close2, form->colorItems[4], form->exporttotext1})
        item->trigger();
    EXPECT_EQ(node->record.remindCountdown, -1);
    EXPECT_EQ(node->record.backgrColor, before);
    EXPECT_EQ(Notes->count(), 1);
}

TEST_F(NoteMenuTest, ExportWritesTheNoteAsText)
{
    OpenMenuOnNewNote([](Note &note) {
        note.header = QStringLiteral("Shopping");
        note.text = QStringLiteral("Milk");
        note.setAddModDate(0);
    });
    const QString path = dataFolder.file(QStringLiteral("export.txt"));
    AnswerFileDialog(path);
    form->exporttotext1->trigger();
    EXPECT_EQ(dialogTitle, QStringLiteral("Save note as text document"));
    EXPECT_EQ(ReadFile(path), QByteArray("Shopping\r\nMilk\r\n\r\nPinvale 3.02\r\n"));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(NoteMenuTest, ExportThatCannotBeWrittenIsReportedAndCancelWritesNothing)
{
    OpenMenuOnNewNote();
    const QString path = dataFolder.file(QStringLiteral("export.txt"));
    AnswerFileDialog(QString());
    form->exporttotext1->trigger();
    EXPECT_FALSE(QFile::exists(path));

    SafeFileWriter::setFailureAfterBytes(0);
    AnswerFileDialog(path);
    form->exporttotext1->trigger();
    SafeFileWriter::setFailureAfterBytes(-1);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_THAT(messages, ::testing::ElementsAre(QStringLiteral("Unable to write to ") + path));
}

TEST_F(NoteMenuTest, MenuCommandsReachTheWindow)
{
    NoteEntry *node = OpenMenuOnNewNote();
    form->hidenote1->trigger();
    EXPECT_EQ(WindowOf(node)->note.collapsed, 1);
    Vars->warning = false;
    form->permanentlydelete1->trigger();
    Tick();
    EXPECT_EQ(Notes->count(), 0);
}

} // namespace
