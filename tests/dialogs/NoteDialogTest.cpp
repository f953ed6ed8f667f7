// The note dialog inside a running program: opened as its openers open it,
// driven through its controls, confirmed or cancelled.

#include "app/Globals.h"
#include "app/TForm1.h"
#include "dialogs/ColorBox.h"
#include "dialogs/NoteTextBox.h"
#include "dialogs/TFormNew.h"
#include "notes/TNote.h"
#include "settings/MLanguage.h"
#include "settings/MVARS.h"
#include "support/FormFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QKeyEvent>
#include <QLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QClipboard>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <QTimer>

namespace {

class NoteDialogTest : public FormFixture
{
protected:
    // The opening protocol of the openers.
    TFormNew *Open(NoteDialogMode mode, const One_Note &note, Note_List *node = nullptr)
    {
        auto *dialog = new TFormNew(form.get());
        dialog->Mode = mode;
        dialog->ListNode = node;
        dialog->WorkNote.Assign(note);
        if (mode == nmNew)
            form->NewNoteDialog = dialog;
        dialog->show();
        return dialog;
    }

    TFormNew *OpenNew(const std::function<void(One_Note &)> &adjust = {})
    {
        One_Note note;
        note.Assign(Notes->DefaultNote);
        if (adjust)
            adjust(note);
        return Open(nmNew, note);
    }

    // A stored note opened from the Notes Editor.
    TFormNew *OpenStored(Note_List *node)
    {
        One_Note note;
        FileNoteToNote(node->Note, note);
        return Open(nmEditEditor, note, node);
    }

    static void FinishClosing()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // OK, then the closed dialog is freed; returns the note it stored last.
    Note_List *Confirm(TFormNew *dialog)
    {
        dialog->Button1->click();
        FinishClosing();
        return Notes->Last();
    }

    static void Type(QWidget *target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                     const QString &text = QString())
    {
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(target, &press);
    }

    static void SetChecked(QListWidget *list, int item, bool checked)
    {
        list->item(item)->setCheckState(checked ? Qt::Checked : Qt::Unchecked); // as a click on its box
    }

    static std::vector<bool> Checks(const QListWidget *list)
    {
        std::vector<bool> checks;
        for (int i = 0; i < list->count(); ++i)
            checks.push_back(list->item(i)->checkState() == Qt::Checked);
        return checks;
    }

    static void ChooseKind(TFormNew *dialog, int kind)
    {
        dialog->ComboBox2->setCurrentIndex(kind);
        emit dialog->ComboBox2->activated(kind);
    }
};

// --- colours

TEST_F(NoteDialogTest, ColoursOfNoSchemeSelectOtherAndBecomeTheCustomSchemeEvenOnCancel)
{
    QPointer<TFormNew> dialog = OpenNew([](One_Note &note) {
        note.BackgrColor = RGBColor(1, 2, 3);
        note.HeadColor = RGBColor(4, 5, 6);
        note.TextColor = RGBColor(7, 8, 9);
    });
    EXPECT_EQ(dialog->ComboBox1->currentIndex(), 8);
    dialog->Button2->click();
    FinishClosing();
    EXPECT_TRUE(dialog.isNull());
    EXPECT_EQ(Vars->CustomColorBackgr, RGBColor(1, 2, 3));
    EXPECT_EQ(Vars->CustomColorHead, RGBColor(4, 5, 6));
    EXPECT_EQ(Vars->CustomColorText, RGBColor(7, 8, 9));
    EXPECT_EQ(Notes->Count(), 0);
}

TEST_F(NoteDialogTest, ASchemesColoursSelectItAndChoosingASchemeFillsTheBoxes)
{
    const ColorScheme green = Vars->ColorSchemes[2];
    TFormNew *dialog = OpenNew([&](One_Note &note) {
        note.BackgrColor = green.BackgrColor;
        note.HeadColor = green.HeadColor;
        note.TextColor = green.TextColor;
    });
    EXPECT_EQ(dialog->ComboBox1->currentIndex(), 2);
    dialog->ComboBox1->setCurrentIndex(5);
    emit dialog->ComboBox1->activated(5);
    EXPECT_EQ(dialog->StaticText1->Color(), Vars->ColorSchemes[5].BackgrColor);
    EXPECT_EQ(dialog->StaticText3->Color(), Vars->ColorSchemes[5].TextColor);
    const Note_List *stored = Confirm(dialog);
    EXPECT_EQ(stored->Note.BackgrColor, Vars->ColorSchemes[5].BackgrColor);
    EXPECT_EQ(stored->Note.HeadColor, Vars->ColorSchemes[5].HeadColor);
}

TEST_F(NoteDialogTest, OkWithTheCustomSchemeWritesTheConfiguration)
{
    TFormNew *dialog = OpenNew([](One_Note &note) { note.BackgrColor = RGBColor(1, 2, 3); });
    ASSERT_EQ(dialog->ComboBox1->currentIndex(), 8);
    QFile::remove(Vars->ConfigPath);
    Confirm(dialog);
    EXPECT_TRUE(QFile::exists(Vars->ConfigPath));
}

// --- text

TEST_F(NoteDialogTest, TheBoxSplitsIntoHeaderAndText)
{
    const struct
    {
        QString box, header, text;
    } cases[] = {
        {"", "", ""},
        {"First\nSecond", "First", "Second"},
        {"First\nSecond\n\n", "First", "Second\n"},
    };
    for (const auto &c : cases) {
        TFormNew *dialog = OpenNew();
        dialog->Memo1->setPlainText(c.box);
        const Note_List *stored = Confirm(dialog);
        One_Note note;
        FileNoteToNote(stored->Note, note);
        EXPECT_EQ(note.Header, c.header) << c.box.toStdString();
        EXPECT_EQ(note.Text, c.text) << c.box.toStdString();
    }
}

TEST_F(NoteDialogTest, AWrappedFirstParagraphGivesOnlyItsFirstDisplayedLineToTheHeader)
{
    TFormNew *dialog = OpenNew();
    QString paragraph;
    for (int i = 0; i < 40; ++i)
        paragraph += QStringLiteral("word%1 ").arg(i);
    dialog->Memo1->setPlainText(paragraph + QStringLiteral("\nsecond line"));
    const Note_List *stored = Confirm(dialog);
    One_Note note;
    FileNoteToNote(stored->Note, note);
    EXPECT_FALSE(note.Header.isEmpty());
    EXPECT_LT(note.Header.length(), paragraph.length());
    EXPECT_EQ(note.Header + note.Text, paragraph + QStringLiteral("\nsecond line"));
}

TEST_F(NoteDialogTest, OpeningAndConfirmingKeepsTheText)
{
    const struct
    {
        QString header, text, box;
    } cases[] = {
        {"", "", ""},
        {"Header", "", "Header"},
        {"", "Body", "\nBody"},
        {"Header", "line one\nline two", "Header\nline one\nline two"},
        {"Header", "line one\nline two\n", "Header\nline one\nline two\n\n"},
    };
    for (const auto &c : cases) {
        Note_List *node = AddNote(2, [&](One_Note &note) {
            note.Header = c.header;
            note.Text = c.text;
        });
        TFormNew *dialog = OpenStored(node);
        EXPECT_EQ(dialog->Memo1->toPlainText(), c.box);
        dialog->Button1->click();
        FinishClosing();
        One_Note note;
        FileNoteToNote(node->Note, note);
        EXPECT_EQ(note.Header, c.header);
        EXPECT_EQ(note.Text, c.text);
    }
}

TEST_F(NoteDialogTest, TheBoxHoldsAtMost4096CharactersTypedOrPasted)
{
    TFormNew *dialog = OpenNew();
    QApplication::clipboard()->setText(QString(5000, QLatin1Char('x')));
    dialog->Memo1->clear();
    dialog->Memo1->paste();
    EXPECT_EQ(dialog->Memo1->toPlainText().length(), 4096);
    Type(dialog->Memo1, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    EXPECT_EQ(dialog->Memo1->toPlainText().length(), 4096);
    dialog->Memo1->setPlainText(QString(5000, QLatin1Char('y')));
    EXPECT_EQ(dialog->Memo1->toPlainText().length(), 4096);
}

// --- keys

TEST_F(NoteDialogTest, ShiftEnterInTheTemplateDialogStoresButLeavesTheModalDialogOpen)
{
    One_Note note;
    note.Assign(Notes->DefaultNote);
    TFormNew dialog(form.get());
    dialog.Mode = nmDefaultNote;
    dialog.WorkNote.Assign(note);
    bool openAfterShiftEnter = false;
    QString headerAfterShiftEnter;
    QTimer::singleShot(0, &dialog, [&] {
        dialog.Memo1->setPlainText(QStringLiteral("Template"));
        Type(dialog.Memo1, Qt::Key_Return, Qt::ShiftModifier);
        openAfterShiftEnter = dialog.isVisible();
        headerAfterShiftEnter = dialog.WorkNote.Header;
        QTimer::singleShot(0, &dialog, [&] { dialog.Button1->click(); });
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_TRUE(openAfterShiftEnter);
    EXPECT_EQ(headerAfterShiftEnter, QStringLiteral("Template"));
    EXPECT_EQ(Notes->Count(), 0) << "the template never reaches the notes list";
}

TEST_F(NoteDialogTest, TheTemplateDialogsCancelEndsItWithCancel)
{
    TFormNew dialog(form.get());
    dialog.Mode = nmDefaultNote;
    dialog.WorkNote.Assign(Notes->DefaultNote);
    QTimer::singleShot(0, &dialog, [&] { Type(dialog.Memo1, Qt::Key_Escape); });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(NoteDialogTest, KeysOfTheTextBox)
{
    QPointer<TFormNew> plain = OpenNew();
    plain->Memo1->setPlainText(QStringLiteral("a"));
    plain->Memo1->moveCursor(QTextCursor::End);
    Type(plain->Memo1, Qt::Key_Return);
    EXPECT_EQ(plain->Memo1->toPlainText(), QStringLiteral("a\n")) << "plain Enter makes a new line";
    Type(plain->Memo1, Qt::Key_Escape);
    FinishClosing();
    EXPECT_TRUE(plain.isNull()) << "Escape cancels";
    EXPECT_EQ(Notes->Count(), 0);

    QPointer<TFormNew> shifted = OpenNew();
    shifted->Memo1->setPlainText(QStringLiteral("Shift"));
    Type(shifted->Memo1, Qt::Key_Return, Qt::ShiftModifier);
    FinishClosing();
    EXPECT_TRUE(shifted.isNull()) << "Shift+Enter is OK";
    ASSERT_EQ(Notes->Count(), 1);

    QPointer<TFormNew> onForm = OpenNew();
    Type(onForm, Qt::Key_Enter, Qt::ShiftModifier);
    FinishClosing();
    EXPECT_TRUE(onForm.isNull()) << "Shift+Enter on the form is OK";
    EXPECT_EQ(Notes->Count(), 2);
}

// --- sound

TEST_F(NoteDialogTest, TheSoundBoxFillsInTheDefaultSoundAndUncheckingKeepsThePath)
{
    TFormNew *dialog = OpenNew([](One_Note &note) {
        note.PlaySound = 0;
        note.SoundFile.clear();
    });
    EXPECT_FALSE(dialog->Edit1->isEnabled());
    dialog->CheckBox2->click();
    EXPECT_EQ(dialog->Edit1->text(), Vars->SoundFiles[seDefault]);
    EXPECT_TRUE(dialog->Button4->isEnabled());
    dialog->Button4->click();
    EXPECT_EQ(sounds.played, QStringList{Vars->SoundFiles[seDefault]});
    dialog->CheckBox2->click();
    EXPECT_EQ(dialog->Edit1->text(), Vars->SoundFiles[seDefault]);
    EXPECT_FALSE(dialog->Button3->isEnabled());
    dialog->Button1->click();
    // Stored so; the notes file then drops a path whose sound is off.
    EXPECT_EQ(dialog->WorkNote.PlaySound, 0);
    EXPECT_EQ(dialog->WorkNote.SoundFile, Vars->SoundFiles[seDefault]);
    FinishClosing();
}

TEST_F(NoteDialogTest, ANoteThatPlaysWithoutAPathOpensWithTheDefaultSound)
{
    TFormNew *dialog = OpenNew([](One_Note &note) {
        note.PlaySound = 1;
        note.SoundFile.clear();
    });
    EXPECT_TRUE(dialog->CheckBox2->isChecked());
    EXPECT_EQ(dialog->Edit1->text(), Vars->SoundFiles[seDefault]);
    EXPECT_TRUE(dialog->Edit1->isEnabled());
}

// --- alarm settings

TEST_F(NoteDialogTest, MarchAndMondayStoreWeekDaysFourAndReopenWithDecemberChecked)
{
    TFormNew *dialog = OpenNew();
    ChooseKind(dialog, 6);
    SetChecked(dialog->CheckListBox1, 3, true);
    SetChecked(dialog->CheckListBox2, 2, true);
    EXPECT_EQ(dialog->Label9->text(), Language->Dialog(44));
    Note_List *node = Confirm(dialog);
    One_Note note;
    FileNoteToNote(node->Note, note);
    EXPECT_EQ(note.WeekDays(), 4);
    EXPECT_EQ(note.Months(2), 1);
    EXPECT_EQ(note.AlarmKind(), 6);

    TFormNew *reopened = OpenStored(node);
    EXPECT_EQ(reopened->ComboBox2->currentIndex(), 6);
    EXPECT_EQ(reopened->CheckListBox1->item(12)->checkState(), Qt::Checked);
    EXPECT_EQ(reopened->CheckListBox1->item(3)->checkState(), Qt::Checked);
    EXPECT_EQ(reopened->CheckListBox1->currentRow(), 3) << "the first checked month is the current one";
    reopened->Button2->click();
    FinishClosing();
}

TEST_F(NoteDialogTest, DailyThenUncheckingMondayStoresTheSixDayMask)
{
    TFormNew *dialog = OpenNew();
    ChooseKind(dialog, 5);
    SetChecked(dialog->CheckListBox1, 0, true);
    SetChecked(dialog->CheckListBox2, 0, true);
    EXPECT_EQ(Checks(dialog->CheckListBox2), std::vector<bool>(8, true));
    EXPECT_EQ(Checks(dialog->CheckListBox1), std::vector<bool>(13, true));
    SetChecked(dialog->CheckListBox2, 2, false);
    EXPECT_EQ(dialog->CheckListBox2->item(0)->checkState(), Qt::Unchecked);
    SetChecked(dialog->CheckListBox1, 0, false);
    EXPECT_EQ(Checks(dialog->CheckListBox1), std::vector<bool>(13, false)) << "unchecking Monthly unchecks every month";
    SetChecked(dialog->CheckListBox1, 5, true);
    const Note_List *stored = Confirm(dialog);
    One_Note note;
    FileNoteToNote(stored->Note, note);
    EXPECT_EQ(note.WeekDays(), 0b11111010);
    EXPECT_EQ(note.Monthly(), 0);
}

TEST_F(NoteDialogTest, MonthsWithoutADayAreMarkedRedAndStoredAnyway)
{
    TFormNew *dialog = OpenNew();
    ChooseKind(dialog, 5);
    EXPECT_EQ(dialog->Label9->text(), Language->Dialog(43));
    SetChecked(dialog->CheckListBox1, 1, true);
    EXPECT_EQ(dialog->Label9->text(), Language->Dialog(43));
    EXPECT_EQ(dialog->Label9->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    const Note_List *stored = Confirm(dialog);
    One_Note note;
    FileNoteToNote(stored->Note, note);
    EXPECT_EQ(note.AlarmKind(), 5);
    EXPECT_EQ(note.Months(0), 1);
    EXPECT_EQ(note.WeekDays(), 0);
}

TEST_F(NoteDialogTest, EachKindShowsItsControlsInTheirOrder)
{
    TFormNew *dialog = OpenNew();
    const auto x = [](QWidget *widget) { return widget->mapTo(widget->window(), QPoint(0, 0)).x(); };
    for (int kind = 0; kind < 7; ++kind) {
        ChooseKind(dialog, kind);
        dialog->Panel4->layout()->activate();
        const bool date = !dialog->DateTimePicker1->isHidden(), time = !dialog->DateTimePicker2->isHidden();
        const bool lists = !dialog->CheckListBox1->isHidden() && !dialog->CheckListBox2->isHidden();
        EXPECT_EQ(date, kind == 1 || kind == 3) << kind;
        EXPECT_EQ(time, kind == 1 || kind == 2 || kind == 5) << kind;
        EXPECT_EQ(lists, kind == 5 || kind == 6) << kind;
        if (kind == 1) {
            EXPECT_LT(x(dialog->ComboBox2), x(dialog->DateTimePicker1));
            EXPECT_LT(x(dialog->DateTimePicker1), x(dialog->DateTimePicker2));
        }
        if (kind == 5) {
            EXPECT_LT(x(dialog->ComboBox2), x(dialog->CheckListBox1));
            EXPECT_LT(x(dialog->CheckListBox1), x(dialog->CheckListBox2));
            EXPECT_LT(x(dialog->CheckListBox2), x(dialog->DateTimePicker2));
        }
    }
}

TEST_F(NoteDialogTest, ANewNoteStartsAtTheCurrentMomentAnEditedNoteAtItsOwn)
{
    clock.set(2015, 3, 4, 10, 20, 30);
    Notes->DefaultNote.AlarmDate = EncodeDate(2001, 1, 1);
    TFormNew *dialog = OpenNew();
    EXPECT_EQ(dialog->DateTimePicker1->date(), QDate(2015, 3, 4));
    EXPECT_EQ(dialog->DateTimePicker2->time(), QTime(10, 20, 30));
    ChooseKind(dialog, 1);
    Note_List *node = Confirm(dialog);
    EXPECT_DOUBLE_EQ(node->Note.AlarmDate, EncodeDate(2015, 3, 4));
    EXPECT_DOUBLE_EQ(node->Note.AlarmTime, EncodeTime(10, 20, 30));

    clock.set(2016, 6, 6, 6, 6, 6);
    TFormNew *edited = OpenStored(node);
    EXPECT_EQ(edited->DateTimePicker1->date(), QDate(2015, 3, 4));
    EXPECT_EQ(edited->DateTimePicker2->time(), QTime(10, 20, 30));
    edited->Button2->click();
    FinishClosing();
}

TEST_F(NoteDialogTest, CalendarUnsetOpensWithEmptyListsAndIsSetAfterOk)
{
    Note_List *node = AddNote(6, [](One_Note &note) {
        note.setCalendarSet(0);
        note.setMonthly(1);
        note.setWeekDays(255);
    });
    TFormNew *dialog = OpenStored(node);
    EXPECT_EQ(Checks(dialog->CheckListBox1), std::vector<bool>(13, false));
    EXPECT_EQ(Checks(dialog->CheckListBox2), std::vector<bool>(8, false));
    dialog->Button1->click();
    FinishClosing();
    One_Note note;
    FileNoteToNote(node->Note, note);
    EXPECT_EQ(note.CalendarSet(), 1);
}

// --- position and size

TEST_F(NoteDialogTest, ACustomSizeBelowTheMinimumIsStoredRaisedAndShownSo)
{
    QPointer<TFormNew> dialog = OpenNew([](One_Note &note) {
        note.Width = 400;
        note.Height = 300;
    });
    EXPECT_TRUE(dialog->RadioGroup1Items[3]->isChecked());
    EXPECT_TRUE(dialog->CSpinEdit1->isEnabled());
    dialog->CSpinEdit1->setValue(100);
    dialog->CSpinEdit2->setValue(50);
    dialog->Button1->click();
    ASSERT_FALSE(dialog.isNull());
    EXPECT_EQ(dialog->CSpinEdit1->value(), 150);
    EXPECT_EQ(dialog->CSpinEdit2->value(), 120);
    FinishClosing();
    EXPECT_EQ(Notes->Last()->Note.Width, 150);
    EXPECT_EQ(Notes->Last()->Note.Height, 120);
}

TEST_F(NoteDialogTest, AStoredSizeBeyondTheWorkAreaOpensAtTheBoxMaximum)
{
    TFormNew *dialog = OpenNew([](One_Note &note) {
        note.Width = 5000;
        note.Height = 3000;
    });
    EXPECT_EQ(dialog->CSpinEdit1->value(), 1280 - 4);
    EXPECT_EQ(dialog->CSpinEdit2->value(), 994 - 4);
    const Note_List *stored = Confirm(dialog);
    EXPECT_EQ(stored->Note.Width, 1276);
    EXPECT_EQ(stored->Note.Height, 990);
}

TEST_F(NoteDialogTest, ASizeCodeShowsTheScreenShareAndPresetsStoreTheirCode)
{
    TFormNew *dialog = OpenNew([](One_Note &note) { note.Width = note.Height = 1; });
    EXPECT_TRUE(dialog->RadioGroup1Items[1]->isChecked());
    EXPECT_EQ(dialog->CSpinEdit1->value(), 1280 / 4);
    EXPECT_EQ(dialog->CSpinEdit2->value(), 1024 / 4);
    EXPECT_FALSE(dialog->CSpinEdit1->isEnabled());
    EXPECT_EQ(dialog->Picker.MiniWidth, 40);
    dialog->RadioGroup1Items[2]->click();
    EXPECT_EQ(dialog->Picker.MiniWidth, 53);
    dialog->RadioGroup1Items[3]->click();
    EXPECT_EQ(dialog->Picker.MiniWidth, 53) << "Custom... alone keeps the rectangle";
    EXPECT_TRUE(dialog->CSpinEdit2->isEnabled());
    dialog->RadioGroup1Items[0]->click();
    const Note_List *stored = Confirm(dialog);
    EXPECT_EQ(stored->Note.Width, 0);
    EXPECT_EQ(stored->Note.Height, 0);
}

TEST_F(NoteDialogTest, DraggingThePickerPlacesTheNote)
{
    TFormNew *dialog = OpenNew([](One_Note &note) {
        note.Left = 320;
        note.Top = 256;
        note.Width = note.Height = 0; // 1/25: 32 x 24 in the picker
    });
    ASSERT_EQ(dialog->Picker.MiniLeft, 40);
    ASSERT_EQ(dialog->Picker.MiniTop, 30);
    dialog->Image1MouseDown(45, 35);
    dialog->Image1MouseMove(300, 300); // outside: the drag ends there
    dialog->Image1MouseDown(45, 35);
    dialog->Image1MouseMove(158, 119);
    dialog->Image1MouseUp(158, 119);
    EXPECT_EQ(dialog->Picker.MiniLeft, 160 - 32);
    EXPECT_EQ(dialog->Picker.MiniTop, 120 - 24);
    EXPECT_EQ(dialog->PickerBitmap.pixelColor(159, 119), ToQColor(dialog->StaticText1->Color()));
    dialog->Button1->click();
    EXPECT_EQ(dialog->WorkNote.Left, 1280 * 128 / 160);
    EXPECT_EQ(dialog->WorkNote.Top, 1024 * 96 / 120);
    FinishClosing();
}

// --- life cycle

TEST_F(NoteDialogTest, OkOnANewNoteAddsSavesAndShowsADueNoteAtOnce)
{
    QPointer<TFormNew> dialog = OpenNew();
    EXPECT_EQ(dialog->windowTitle(), Language->Dialog(41));
    EXPECT_EQ(Vars->OpenWindows, 1);
    dialog->Memo1->setPlainText(QStringLiteral("Due now"));
    dialog->Button1->click();
    FinishClosing();
    EXPECT_TRUE(dialog.isNull());
    EXPECT_EQ(form->NewNoteDialog, nullptr);
    EXPECT_EQ(Vars->OpenWindows, 0);
    ASSERT_EQ(Notes->Count(), 1);
    EXPECT_EQ(Notes->Modified, 0) << "notes.lst is written at once";
    EXPECT_EQ(Notes->Last()->Note.RemindCountdown, -1);
    EXPECT_NE(WindowOf(Notes->Last()), nullptr) << "the closing dialog ran the alarm pass";
}

TEST_F(NoteDialogTest, AnEditedNoteIsMarkedWhileOpenAndReleasedAfter)
{
    Note_List *node = AddNote(2, [](One_Note &note) { note.AlarmTime = EncodeTime(23, 0, 0); });
    node->Fired = 1;
    QPointer<TFormNew> dialog = OpenStored(node);
    form->EditorDialogs.append(dialog);
    EXPECT_EQ(dialog->windowTitle(), Language->Dialog(42));
    EXPECT_EQ(node->Editing, 1);
    dialog->Memo1->setPlainText(QStringLiteral("Changed"));
    dialog->Button1->click();
    FinishClosing();
    EXPECT_TRUE(dialog.isNull());
    EXPECT_TRUE(form->EditorDialogs.isEmpty());
    EXPECT_EQ(node->Editing, 0);
    EXPECT_EQ(node->Fired, 0);
    One_Note note;
    FileNoteToNote(node->Note, note);
    EXPECT_EQ(note.Header, QStringLiteral("Changed"));
}

TEST_F(NoteDialogTest, ANoteThatCameOntoTheDesktopIsNotStored)
{
    Note_List *node = AddNote(2, [](One_Note &note) { note.Header = QStringLiteral("Old"); });
    One_Note copy;
    FileNoteToNote(node->Note, copy);
    QPointer<TFormNew> fromWindow = Open(nmEditWindow, copy, node);
    fromWindow->Memo1->setPlainText(QStringLiteral("New"));
    node->Shown = 1;
    fromWindow->Button1->click();
    FinishClosing();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], Language->Dialog(38));
    EXPECT_FALSE(fromWindow.isNull()) << "a dialog from the note window stays open";
    One_Note stored;
    FileNoteToNote(node->Note, stored);
    EXPECT_EQ(stored.Header, QStringLiteral("Old"));
    fromWindow->Button2->click();
    FinishClosing();

    node->Shown = 1;
    QPointer<TFormNew> fromEditor = OpenStored(node);
    fromEditor->Button1->click();
    FinishClosing();
    EXPECT_TRUE(fromEditor.isNull()) << "a dialog from the Notes Editor closes";
    EXPECT_EQ(messages.size(), 2);
}

TEST_F(NoteDialogTest, ADetachedDialogClosesWithoutTouchingItsNode)
{
    Note_List *node = AddNote(2);
    One_Note copy;
    FileNoteToNote(node->Note, copy);
    QPointer<TFormNew> dialog = Open(nmEditWindow, copy, node);
    node->Editing = 1;
    node->Fired = 1;
    dialog->Mode = nmDetached;
    dialog->close();
    FinishClosing();
    EXPECT_TRUE(dialog.isNull());
    EXPECT_EQ(node->Editing, 1);
    EXPECT_EQ(node->Fired, 1);
}

} // namespace
