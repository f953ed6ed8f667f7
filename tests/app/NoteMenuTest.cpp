#include "app/Globals.h"
#include "app/TForm1.h"
#include "notes/TNote.h"
#include "platform/SafeFile.h"
#include "support/FormFixture.h"
#include "windows/AList.h"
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
class NoteMenuTest : public FormFixture
{
protected:
    Note_List *OpenMenuOnNewNote(const NoteAdjuster &adjust = {})
    {
        Note_List *node = AddNote(KindNever, [&](One_Note &note) {
            note.Left = 100;
            note.Top = 100;
            note.Width = 300;
            note.Height = 200;
            if (adjust)
                adjust(note);
        });
        form->ShowNoteWindow(form.get(), node);
        OpenMenuOn(node);
        return node;
    }

    void OpenMenuOn(const Note_List *node)
    {
        form->PopupMenu2Tag = node->Note.Number;
        form->PopupMenu2Popup();
    }

    QStringList CheckedColours() const
    {
        QStringList checked;
        for (const QAction *item : form->ColorItems) {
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
    QAction *TForm1::*item;
    int ticks;
};

class RemindLaterTest : public NoteMenuTest, public ::testing::WithParamInterface<RemindCase>
{
};

TEST_P(RemindLaterTest, RemindLaterPutsTheNoteAwayForItsDelay)
{
    Note_List *node = OpenMenuOnNewNote();
    (form.get()->*GetParam().item)->trigger();
    EXPECT_EQ(node->Note.RemindCountdown, GetParam().ticks);
    EXPECT_EQ(node->Fired, 1);
    EXPECT_EQ(node->Shown, 1) << "the next tick takes the window away";
    EXPECT_FALSE(WindowOf(node)->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Items, RemindLaterTest,
                         ::testing::Values(RemindCase{&TForm1::N5min1, 900}, RemindCase{&TForm1::N10min1, 300},
                                           RemindCase{&TForm1::N151, 900}, RemindCase{&TForm1::N30min1, 1800}));

TEST_F(NoteMenuTest, FirstRemindItemNamesTheDefaultInterval)
{
    OpenMenuOnNewNote();
    EXPECT_EQ(form->N5min1->text(), QStringLiteral("Default (15 min)"));
    EXPECT_EQ(form->N10min1->text(), QStringLiteral("5 min"));
    Vars->RemindInterval = 120000;
    form->PopupMenu2Popup();
    EXPECT_EQ(form->N5min1->text(), QStringLiteral("Default (2 min)"));
}

TEST_F(NoteMenuTest, DefaultIntervalUnderAMinuteStillBringsTheNoteBack)
{
    Vars->RemindInterval = 30000; // a hand-edited configuration: 0 whole minutes
    Note_List *node = OpenMenuOnNewNote();
    form->N5min1->trigger();
    Tick(3);
    ASSERT_NE(WindowOf(node), nullptr);
    EXPECT_TRUE(WindowOf(node)->isVisible());
}

TEST_F(NoteMenuTest, PendingReminderMakesRemindLaterTheBoldDefaultItem)
{
    OpenMenuOnNewNote([](One_Note &note) {
        note.setReminderActive(1);
        note.setReminderDate(EncodeDate(2030, 1, 1));
    });
    EXPECT_EQ(form->PopupMenu2->defaultAction(), form->Remindlater1->menuAction());
    EXPECT_EQ(form->Remindlater1->title(), QStringLiteral("Remind Later [Enabled]"));

    Note_List *plain = AddNote(KindNever);
    form->ShowNoteWindow(form.get(), plain);
    OpenMenuOn(plain);
    EXPECT_EQ(form->PopupMenu2->defaultAction(), nullptr);
    EXPECT_EQ(form->Remindlater1->title(), QStringLiteral("Remind Later"));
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
        Vars->CustomColorBackgr = RGBColor(10, 20, 30);
        Vars->CustomColorHead = RGBColor(40, 50, 60);
        Vars->CustomColorText = RGBColor(70, 80, 90);
    }
    Note_List *node = OpenMenuOnNewNote([](One_Note &note) {
        note.BackgrColor = Vars->ColorSchemes[0].BackgrColor;
        note.HeadColor = Vars->ColorSchemes[0].HeadColor;
        note.TextColor = Vars->ColorSchemes[0].TextColor;
    });
    EXPECT_EQ(CheckedColours(), QStringList{QStringLiteral("Yellow")});
    EXPECT_TRUE(form->Color1->menuAction()->isChecked());

    form->ColorItems[8]->trigger();
    EXPECT_EQ(CheckedColours(), QStringList{QStringLiteral("Other")});
    EXPECT_EQ(node->Note.BackgrColor, Vars->CustomColorBackgr);
    EXPECT_EQ(WindowOf(node)->Settings.TextColor, Vars->CustomColorText);
    EXPECT_EQ(Notes->Modified, 0) << "the colour change is saved at once";

    form->PopupMenu2Popup();
    EXPECT_EQ(CheckedColours(), QStringList{QString::fromLatin1(GetParam().markNextTime)});
}

INSTANTIATE_TEST_SUITE_P(CustomColours, ColourMarkTest,
                         ::testing::Values(ColourCase{true, "Yellow"}, ColourCase{false, "Other"}));

TEST_F(NoteMenuTest, ColourChoiceEndsTheSkinAndSurvivesARestart)
{
    Note_List *node = OpenMenuOnNewNote([](One_Note &note) { note.setUseSkin(1); });
    form->ColorItems[3]->trigger(); // Red
    EXPECT_EQ(node->Note.UseSkin(), 0);
    const TColor red = Vars->ColorSchemes[3].BackgrColor;
    RestartForm(clock.moment());
    EXPECT_EQ(NodeOf(1)->Note.BackgrColor, red);
}

TEST_F(NoteMenuTest, CommandsOfAWindowClosedWhileTheMenuWasOpenDoNothing)
{
    Note_List *node = OpenMenuOnNewNote();
    CloseWindowOf(node);
    Tick();
    ASSERT_EQ(WindowOf(node), nullptr);
    const TColor before = node->Note.BackgrColor;
    for (QAction *item : {form->N5min1, form->N30min1, form->Ontop1, form->Hidenote1, form->Permanentlydelete1,
                          form->Close2, form->ColorItems[4], form->Exporttotext1})
        item->trigger();
    EXPECT_EQ(node->Note.RemindCountdown, -1);
    EXPECT_EQ(node->Note.BackgrColor, before);
    EXPECT_EQ(Notes->Count(), 1);
}

TEST_F(NoteMenuTest, ExportWritesTheNoteAsText)
{
    OpenMenuOnNewNote([](One_Note &note) {
        note.Header = QStringLiteral("Shopping");
        note.Text = QStringLiteral("Milk");
        note.setAddModDate(0);
    });
    const QString path = dataFolder.file(QStringLiteral("export.txt"));
    AnswerFileDialog(path);
    form->Exporttotext1->trigger();
    EXPECT_EQ(dialogTitle, QStringLiteral("Save note as text document"));
    EXPECT_EQ(ReadFile(path), QByteArray("Shopping\r\nMilk\r\n\r\nPinvale 3.02\r\n"));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(NoteMenuTest, ExportThatCannotBeWrittenIsReportedAndCancelWritesNothing)
{
    OpenMenuOnNewNote();
    const QString path = dataFolder.file(QStringLiteral("export.txt"));
    AnswerFileDialog(QString());
    form->Exporttotext1->trigger();
    EXPECT_FALSE(QFile::exists(path));

    SafeFileWriter::SetFailureAfterBytes(0);
    AnswerFileDialog(path);
    form->Exporttotext1->trigger();
    SafeFileWriter::SetFailureAfterBytes(-1);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_THAT(messages, ::testing::ElementsAre(QStringLiteral("Unable to write to ") + path));
}

TEST_F(NoteMenuTest, MenuCommandsReachTheWindow)
{
    Note_List *node = OpenMenuOnNewNote();
    form->Hidenote1->trigger();
    EXPECT_EQ(WindowOf(node)->Settings.Collapsed, 1);
    Vars->Warning = false;
    form->Permanentlydelete1->trigger();
    Tick();
    EXPECT_EQ(Notes->Count(), 0);
}

} // namespace
