// The note dialog inside a running program: opened as its openers open it,
// driven through its controls, confirmed or cancelled.

#include "app/Globals.h"
#include "app/PinvaleApp.h"
#include "dialogs/ColorBox.h"
#include "dialogs/NoteTextBox.h"
#include "dialogs/NoteDialog.h"
#include "notes/NoteStore.h"
#include "settings/UiTexts.h"
#include "settings/Settings.h"
#include "support/AppFixture.h"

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

class NoteDialogTest : public AppFixture
{
protected:
    // The opening protocol of the openers.
    NoteDialog *Open(NoteDialogMode mode, const Note &note, NoteEntry *node = nullptr)
    {
        auto *dialog = new NoteDialog(form.get());
        dialog->mode = mode;
        dialog->listNode = node;
        dialog->workNote.assign(note);
        if (mode == nmNew)
            form->newNoteDialog = dialog;
        dialog->show();
        return dialog;
    }

    NoteDialog *OpenNew(const std::function<void(Note &)> &adjust = {})
    {
        Note note;
        note.assign(Notes->defaultNote);
        if (adjust)
            adjust(note);
        return Open(nmNew, note);
    }

    // A stored note opened from the Notes Editor.
    NoteDialog *OpenStored(NoteEntry *node)
    {
        Note note;
        storedToNote(node->record, note);
        return Open(nmEditEditor, note, node);
    }

    static void FinishClosing()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // OK, then the closed dialog is freed; returns the note it stored last.
    NoteEntry *Confirm(NoteDialog *dialog)
    {
        dialog->button1->click();
        FinishClosing();
        return Notes->last();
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

    static void ChooseKind(NoteDialog *dialog, int kind)
    {
        dialog->comboBox2->setCurrentIndex(kind);
        emit dialog->comboBox2->activated(kind);
    }
};

// --- colours

TEST_F(NoteDialogTest, ColoursOfNoSchemeSelectOtherAndBecomeTheCustomSchemeEvenOnCancel)
{
    QPointer<NoteDialog> dialog = OpenNew([](Note &note) {
        note.backgrColor = rgbColor(1, 2, 3);
        note.headColor = rgbColor(4, 5, 6);
        note.textColor = rgbColor(7, 8, 9);
    });
    EXPECT_EQ(dialog->comboBox1->currentIndex(), 8);
    dialog->button2->click();
    FinishClosing();
    EXPECT_TRUE(dialog.isNull());
    EXPECT_EQ(Vars->customColorBackgr, rgbColor(1, 2, 3));
    EXPECT_EQ(Vars->customColorHead, rgbColor(4, 5, 6));
    EXPECT_EQ(Vars->customColorText, rgbColor(7, 8, 9));
    EXPECT_EQ(Notes->count(), 0);
}

TEST_F(NoteDialogTest, ASchemesColoursSelectItAndChoosingASchemeFillsTheBoxes)
{
    const ColorScheme green = Vars->colorSchemes[2];
    NoteDialog *dialog = OpenNew([&](Note &note) {
        note.backgrColor = green.backgrColor;
        note.headColor = green.headColor;
        note.textColor = green.textColor;
    });
    EXPECT_EQ(dialog->comboBox1->currentIndex(), 2);
    dialog->comboBox1->setCurrentIndex(5);
    emit dialog->comboBox1->activated(5);
    EXPECT_EQ(dialog->staticText1->color(), Vars->colorSchemes[5].backgrColor);
    EXPECT_EQ(dialog->staticText3->color(), Vars->colorSchemes[5].textColor);
    const NoteEntry *stored = Confirm(dialog);
    EXPECT_EQ(stored->record.backgrColor, Vars->colorSchemes[5].backgrColor);
    EXPECT_EQ(stored->record.headColor, Vars->colorSchemes[5].headColor);
}

TEST_F(NoteDialogTest, OkWithTheCustomSchemeWritesTheConfiguration)
{
    NoteDialog *dialog = OpenNew([](Note &note) { note.backgrColor = rgbColor(1, 2, 3); });
    ASSERT_EQ(dialog->comboBox1->currentIndex(), 8);
    QFile::remove(Vars->configPath);
    Confirm(dialog);
    EXPECT_TRUE(QFile::exists(Vars->configPath));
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
        NoteDialog *dialog = OpenNew();
        dialog->memo1->setPlainText(c.box);
        const NoteEntry *stored = Confirm(dialog);
        Note note;
        storedToNote(stored->record, note);
        EXPECT_EQ(note.header, c.header) << c.box.toStdString();
        EXPECT_EQ(note.text, c.text) << c.box.toStdString();
    }
}

TEST_F(NoteDialogTest, AWrappedFirstParagraphGivesOnlyItsFirstDisplayedLineToTheHeader)
{
    NoteDialog *dialog = OpenNew();
    QString paragraph;
    for (int i = 0; i < 40; ++i)
        paragraph += QStringLiteral("word%1 ").arg(i);
    dialog->memo1->setPlainText(paragraph + QStringLiteral("\nsecond line"));
    const NoteEntry *stored = Confirm(dialog);
    Note note;
    storedToNote(stored->record, note);
    EXPECT_FALSE(note.header.isEmpty());
    EXPECT_LT(note.header.length(), paragraph.length());
    EXPECT_EQ(note.header + note.text, paragraph + QStringLiteral("\nsecond line"));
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
        NoteEntry *node = addNote(2, [&](Note &note) {
            note.header = c.header;
            note.text = c.text;
        });
        NoteDialog *dialog = OpenStored(node);
        EXPECT_EQ(dialog->memo1->toPlainText(), c.box);
        dialog->button1->click();
        FinishClosing();
        Note note;
        storedToNote(node->record, note);
        EXPECT_EQ(note.header, c.header);
        EXPECT_EQ(note.text, c.text);
    }
}

TEST_F(NoteDialogTest, TheBoxHoldsAtMost4096CharactersTypedOrPasted)
{
    NoteDialog *dialog = OpenNew();
    QApplication::clipboard()->setText(QString(5000, QLatin1Char('x')));
    dialog->memo1->clear();
    dialog->memo1->paste();
    EXPECT_EQ(dialog->memo1->toPlainText().length(), 4096);
    Type(dialog->memo1, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    EXPECT_EQ(dialog->memo1->toPlainText().length(), 4096);
    dialog->memo1->setPlainText(QString(5000, QLatin1Char('y')));
    EXPECT_EQ(dialog->memo1->toPlainText().length(), 4096);
}

// --- keys

TEST_F(NoteDialogTest, ShiftEnterInTheTemplateDialogStoresButLeavesTheModalDialogOpen)
{
    Note note;
    note.assign(Notes->defaultNote);
    NoteDialog dialog(form.get());
    dialog.mode = nmDefaultNote;
    dialog.workNote.assign(note);
    bool openAfterShiftEnter = false;
    QString headerAfterShiftEnter;
    QTimer::singleShot(0, &dialog, [&] {
        dialog.memo1->setPlainText(QStringLiteral("Template"));
        Type(dialog.memo1, Qt::Key_Return, Qt::ShiftModifier);
        openAfterShiftEnter = dialog.isVisible();
        headerAfterShiftEnter = dialog.workNote.header;
        QTimer::singleShot(0, &dialog, [&] { dialog.button1->click(); });
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_TRUE(openAfterShiftEnter);
    EXPECT_EQ(headerAfterShiftEnter, QStringLiteral("Template"));
    EXPECT_EQ(Notes->count(), 0) << "the template never reaches the notes list";
}

TEST_F(NoteDialogTest, TheTemplateDialogsCancelEndsItWithCancel)
{
    NoteDialog dialog(form.get());
    dialog.mode = nmDefaultNote;
    dialog.workNote.assign(Notes->defaultNote);
    QTimer::singleShot(0, &dialog, [&] { Type(dialog.memo1, Qt::Key_Escape); });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(NoteDialogTest, KeysOfTheTextBox)
{
    QPointer<NoteDialog> plain = OpenNew();
    plain->memo1->setPlainText(QStringLiteral("a"));
    plain->memo1->moveCursor(QTextCursor::End);
    Type(plain->memo1, Qt::Key_Return);
    EXPECT_EQ(plain->memo1->toPlainText(), QStringLiteral("a\n")) << "plain Enter makes a new line";
    Type(plain->memo1, Qt::Key_Escape);
    FinishClosing();
    EXPECT_TRUE(plain.isNull()) << "Escape cancels";
    EXPECT_EQ(Notes->count(), 0);

    QPointer<NoteDialog> shifted = OpenNew();
    shifted->memo1->setPlainText(QStringLiteral("Shift"));
    Type(shifted->memo1, Qt::Key_Return, Qt::ShiftModifier);
    FinishClosing();
    EXPECT_TRUE(shifted.isNull()) << "Shift+Enter is OK";
    ASSERT_EQ(Notes->count(), 1);

    QPointer<NoteDialog> onForm = OpenNew();
    Type(onForm, Qt::Key_Enter, Qt::ShiftModifier);
    FinishClosing();
    EXPECT_TRUE(onForm.isNull()) << "Shift+Enter on the form is OK";
    EXPECT_EQ(Notes->count(), 2);
}

// --- sound

TEST_F(NoteDialogTest, TheSoundBoxFillsInTheDefaultSoundAndUncheckingKeepsThePath)
{
    NoteDialog *dialog = OpenNew([](Note &note) {
        note.playSound = 0;
        note.soundFile.clear();
    });
    EXPECT_FALSE(dialog->edit1->isEnabled());
    dialog->checkBox2->click();
    EXPECT_EQ(dialog->edit1->text(), Vars->soundFiles[seDefault]);
    EXPECT_TRUE(dialog->button4->isEnabled());
    dialog->button4->click();
    EXPECT_EQ(sounds.played, QStringList{Vars->soundFiles[seDefault]});
    dialog->checkBox2->click();
    EXPECT_EQ(dialog->edit1->text(), Vars->soundFiles[seDefault]);
    EXPECT_FALSE(dialog->button3->isEnabled());
    dialog->button1->click();
    // Stored so; the notes file then drops a path whose sound is off.
    EXPECT_EQ(dialog->workNote.playSound, 0);
    EXPECT_EQ(dialog->workNote.soundFile, Vars->soundFiles[seDefault]);
    FinishClosing();
}

TEST_F(NoteDialogTest, ANoteThatPlaysWithoutAPathOpensWithTheDefaultSound)
{
    NoteDialog *dialog = OpenNew([](Note &note) {
        note.playSound = 1;
        note.soundFile.clear();
    });
    EXPECT_TRUE(dialog->checkBox2->isChecked());
    EXPECT_EQ(dialog->edit1->text(), Vars->soundFiles[seDefault]);
    EXPECT_TRUE(dialog->edit1->isEnabled());
}

// --- alarm settings

TEST_F(NoteDialogTest, MarchAndMondayStoreWeekDaysFourAndReopenWithDecemberChecked)
{
    NoteDialog *dialog = OpenNew();
    ChooseKind(dialog, 6);
    SetChecked(dialog->checkListBox1, 3, true);
    SetChecked(dialog->checkListBox2, 2, true);
    EXPECT_EQ(dialog->label9->text(), Language->dialog(44));
    NoteEntry *node = Confirm(dialog);
    Note note;
    storedToNote(node->record, note);
    EXPECT_EQ(note.weekDays(), 4);
    EXPECT_EQ(note.months(2), 1);
    EXPECT_EQ(note.AlarmKind(), 6);

    NoteDialog *reopened = OpenStored(node);
    EXPECT_EQ(reopened->comboBox2->currentIndex(), 6);
    EXPECT_EQ(reopened->checkListBox1->item(12)->checkState(), Qt::Checked);
    EXPECT_EQ(reopened->checkListBox1->item(3)->checkState(), Qt::Checked);
    EXPECT_EQ(reopened->checkListBox1->currentRow(), 3) << "the first checked month is the current one";
    reopened->button2->click();
    FinishClosing();
}

TEST_F(NoteDialogTest, DailyThenUncheckingMondayStoresTheSixDayMask)
{
    NoteDialog *dialog = OpenNew();
    ChooseKind(dialog, 5);
    SetChecked(dialog->checkListBox1, 0, true);
    SetChecked(dialog->checkListBox2, 0, true);
    EXPECT_EQ(Checks(dialog->checkListBox2), std::vector<bool>(8, true));
    EXPECT_EQ(Checks(dialog->checkListBox1), std::vector<bool>(13, true));
    SetChecked(dialog->checkListBox2, 2, false);
    EXPECT_EQ(dialog->checkListBox2->item(0)->checkState(), Qt::Unchecked);
    SetChecked(dialog->checkListBox1, 0, false);
    EXPECT_EQ(Checks(dialog->checkListBox1), std::vector<bool>(13, false)) << "unchecking Monthly unchecks every month";
    SetChecked(dialog->checkListBox1, 5, true);
    const NoteEntry *stored = Confirm(dialog);
    Note note;
    storedToNote(stored->record, note);
    EXPECT_EQ(note.weekDays(), 0b11111010);
    EXPECT_EQ(note.monthly(), 0);
}

TEST_F(NoteDialogTest, MonthsWithoutADayAreMarkedRedAndStoredAnyway)
{
    NoteDialog *dialog = OpenNew();
    ChooseKind(dialog, 5);
    EXPECT_EQ(dialog->label9->text(), Language->dialog(43));
    SetChecked(dialog->checkListBox1, 1, true);
    EXPECT_EQ(dialog->label9->text(), Language->dialog(43));
    EXPECT_EQ(dialog->label9->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    const NoteEntry *stored = Confirm(dialog);
    Note note;
    storedToNote(stored->record, note);
    EXPECT_EQ(note.AlarmKind(), 5);
    EXPECT_EQ(note.months(0), 1);
    EXPECT_EQ(note.weekDays(), 0);
}

TEST_F(NoteDialogTest, EachKindShowsItsControlsInTheirOrder)
{
    NoteDialog *dialog = OpenNew();
    const auto x = [](QWidget *widget) { return widget->mapTo(widget->window(), QPoint(0, 0)).x(); };
    for (int kind = 0; kind < 7; ++kind) {
        ChooseKind(dialog, kind);
        dialog->panel4->layout()->activate();
        const bool date = !dialog->dateTimePicker1->isHidden(), time = !dialog->dateTimePicker2->isHidden();
        const bool lists = !dialog->checkListBox1->isHidden() && !dialog->checkListBox2->isHidden();
        EXPECT_EQ(date, kind == 1 || kind == 3) << kind;
        EXPECT_EQ(time, kind == 1 || kind == 2 || kind == 5) << kind;
        EXPECT_EQ(lists, kind == 5 || kind == 6) << kind;
        if (kind == 1) {
            EXPECT_LT(x(dialog->comboBox2), x(dialog->dateTimePicker1));
            EXPECT_LT(x(dialog->dateTimePicker1), x(dialog->dateTimePicker2));
        }
        if (kind == 5) {
            EXPECT_LT(x(dialog->comboBox2), x(dialog->checkListBox1));
            EXPECT_LT(x(dialog->checkListBox1), x(dialog->checkListBox2));
            EXPECT_LT(x(dialog->checkListBox2), x(dialog->dateTimePicker2));
        }
    }
}

TEST_F(NoteDialogTest, ANewNoteStartsAtTheCurrentMomentAnEditedNoteAtItsOwn)
{
    clock.set(2015, 3, 4, 10, 20, 30);
    Notes->defaultNote.alarmDate = encodeDate(2001, 1, 1);
    NoteDialog *dialog = OpenNew();
    EXPECT_EQ(dialog->dateTimePicker1->date(), QDate(2015, 3, 4));
    EXPECT_EQ(dialog->dateTimePicker2->time(), QTime(10, 20, 30));
    ChooseKind(dialog, 1);
    NoteEntry *node = Confirm(dialog);
    EXPECT_DOUBLE_EQ(node->record.alarmDate, encodeDate(2015, 3, 4));
    EXPECT_DOUBLE_EQ(node->record.alarmTime, encodeTime(10, 20, 30));

    clock.set(2016, 6, 6, 6, 6, 6);
    NoteDialog *edited = OpenStored(node);
    EXPECT_EQ(edited->dateTimePicker1->date(), QDate(2015, 3, 4));
    EXPECT_EQ(edited->dateTimePicker2->time(), QTime(10, 20, 30));
    edited->button2->click();
    FinishClosing();
}

TEST_F(NoteDialogTest, CalendarUnsetOpensWithEmptyListsAndIsSetAfterOk)
{
    NoteEntry *node = addNote(6, [](Note &note) {
        note.setCalendarSet(0);
        note.setMonthly(1);
        note.setWeekDays(255);
    });
    NoteDialog *dialog = OpenStored(node);
    EXPECT_EQ(Checks(dialog->checkListBox1), std::vector<bool>(13, false));
    EXPECT_EQ(Checks(dialog->checkListBox2), std::vector<bool>(8, false));
    dialog->button1->click();
    FinishClosing();
    Note note;
    storedToNote(node->record, note);
    EXPECT_EQ(note.calendarSet(), 1);
}

// --- position and size

TEST_F(NoteDialogTest, ACustomSizeBelowTheMinimumIsStoredRaisedAndShownSo)
{
    QPointer<NoteDialog> dialog = OpenNew([](Note &note) {
        note.width = 400;
        note.height = 300;
    });
    EXPECT_TRUE(dialog->radioGroup1Items[3]->isChecked());
    EXPECT_TRUE(dialog->cSpinEdit1->isEnabled());
    dialog->cSpinEdit1->setValue(100);
    dialog->cSpinEdit2->setValue(50);
    dialog->button1->click();
    ASSERT_FALSE(dialog.isNull());
    EXPECT_EQ(dialog->cSpinEdit1->value(), 150);
    EXPECT_EQ(dialog->cSpinEdit2->value(), 120);
    FinishClosing();
    EXPECT_EQ(Notes->last()->record.width, 150);
    EXPECT_EQ(Notes->last()->record.height, 120);
}

TEST_F(NoteDialogTest, AStoredSizeBeyondTheWorkAreaOpensAtTheBoxMaximum)
{
    NoteDialog *dialog = OpenNew([](Note &note) {
        note.width = 5000;
        note.height = 3000;
    });
    EXPECT_EQ(dialog->cSpinEdit1->value(), 1280 - 4);
    EXPECT_EQ(dialog->cSpinEdit2->value(), 994 - 4);
    const NoteEntry *stored = Confirm(dialog);
    EXPECT_EQ(stored->record.width, 1276);
    EXPECT_EQ(stored->record.height, 990);
}

TEST_F(NoteDialogTest, ASizeCodeShowsTheScreenShareAndPresetsStoreTheirCode)
{
    NoteDialog *dialog = OpenNew([](Note &note) { note.width = note.height = 1; });
    EXPECT_TRUE(dialog->radioGroup1Items[1]->isChecked());
    EXPECT_EQ(dialog->cSpinEdit1->value(), 1280 / 4);
    EXPECT_EQ(dialog->cSpinEdit2->value(), 1024 / 4);
    EXPECT_FALSE(dialog->cSpinEdit1->isEnabled());
    EXPECT_EQ(dialog->picker.miniWidth, 40);
    dialog->radioGroup1Items[2]->click();
    EXPECT_EQ(dialog->picker.miniWidth, 53);
    dialog->radioGroup1Items[3]->click();
    EXPECT_EQ(dialog->picker.miniWidth, 53) << "Custom... alone keeps the rectangle";
    EXPECT_TRUE(dialog->cSpinEdit2->isEnabled());
    dialog->radioGroup1Items[0]->click();
    const NoteEntry *stored = Confirm(dialog);
    EXPECT_EQ(stored->record.width, 0);
    EXPECT_EQ(stored->record.height, 0);
}

TEST_F(NoteDialogTest, DraggingThePickerPlacesTheNote)
{
    NoteDialog *dialog = OpenNew([](Note &note) {
        note.left = 320;
        note.top = 256;
        note.width = note.height = 0; // 1/25: 32 x 24 in the picker
    });
    ASSERT_EQ(dialog->picker.miniLeft, 40);
    ASSERT_EQ(dialog->picker.miniTop, 30);
    dialog->image1MouseDown(45, 35);
    dialog->image1MouseMove(300, 300); // outside: the drag ends there
    dialog->image1MouseDown(45, 35);
    dialog->image1MouseMove(158, 119);
    dialog->image1MouseUp(158, 119);
    EXPECT_EQ(dialog->picker.miniLeft, 160 - 32);
    EXPECT_EQ(dialog->picker.miniTop, 120 - 24);
    EXPECT_EQ(dialog->pickerBitmap.pixelColor(159, 119), toQColor(dialog->staticText1->color()));
    dialog->button1->click();
    EXPECT_EQ(dialog->workNote.left, 1280 * 128 / 160);
    EXPECT_EQ(dialog->workNote.top, 1024 * 96 / 120);
    FinishClosing();
}

// --- life cycle

TEST_F(NoteDialogTest, OkOnANewNoteAddsSavesAndShowsADueNoteAtOnce)
{
    QPointer<NoteDialog> dialog = OpenNew();
    EXPECT_EQ(dialog->windowTitle(), Language->dialog(41));
    EXPECT_EQ(Vars->openWindows, 1);
    dialog->memo1->setPlainText(QStringLiteral("Due now"));
    dialog->button1->click();
    FinishClosing();
    EXPECT_TRUE(dialog.isNull());
    EXPECT_EQ(form->newNoteDialog, nullptr);
    EXPECT_EQ(Vars->openWindows, 0);
    ASSERT_EQ(Notes->count(), 1);
    EXPECT_EQ(Notes->modified, 0) << "notes.lst is written at once";
    EXPECT_EQ(Notes->last()->record.remindCountdown, -1);
    EXPECT_NE(WindowOf(Notes->last()), nullptr) << "the closing dialog ran the alarm pass";
}

TEST_F(NoteDialogTest, AnEditedNoteIsMarkedWhileOpenAndReleasedAfter)
{
    NoteEntry *node = addNote(2, [](Note &note) { note.alarmTime = encodeTime(23, 0, 0); });
    node->fired = 1;
    QPointer<NoteDialog> dialog = OpenStored(node);
    form->editorDialogs.append(dialog);
    EXPECT_EQ(dialog->windowTitle(), Language->dialog(42));
    EXPECT_EQ(node->editing, 1);
    dialog->memo1->setPlainText(QStringLiteral("Changed"));
    dialog->button1->click();
    FinishClosing();
    EXPECT_TRUE(dialog.isNull());
    EXPECT_TRUE(form->editorDialogs.isEmpty());
    EXPECT_EQ(node->editing, 0);
    EXPECT_EQ(node->fired, 0);
    Note note;
    storedToNote(node->record, note);
    EXPECT_EQ(note.header, QStringLiteral("Changed"));
}

TEST_F(NoteDialogTest, ANoteThatCameOntoTheDesktopIsNotStored)
{
    NoteEntry *node = addNote(2, [](Note &note) { note.header = QStringLiteral("Old"); });
    Note copy;
    storedToNote(node->record, copy);
    QPointer<NoteDialog> fromWindow = Open(nmEditWindow, copy, node);
    fromWindow->memo1->setPlainText(QStringLiteral("New"));
    node->shown = 1;
    fromWindow->button1->click();
    FinishClosing();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], Language->dialog(38));
    EXPECT_FALSE(fromWindow.isNull()) << "a dialog from the note window stays open";
    Note stored;
    storedToNote(node->record, stored);
    EXPECT_EQ(stored.header, QStringLiteral("Old"));
    fromWindow->button2->click();
    FinishClosing();

    node->shown = 1;
    QPointer<NoteDialog> fromEditor = OpenStored(node);
    fromEditor->button1->click();
    FinishClosing();
    EXPECT_TRUE(fromEditor.isNull()) << "a dialog from the Notes Editor closes";
    EXPECT_EQ(messages.size(), 2);
}

TEST_F(NoteDialogTest, ADetachedDialogClosesWithoutTouchingItsNode)
{
    NoteEntry *node = addNote(2);
    Note copy;
    storedToNote(node->record, copy);
    QPointer<NoteDialog> dialog = Open(nmEditWindow, copy, node);
    node->editing = 1;
    node->fired = 1;
    dialog->mode = nmDetached;
    dialog->close();
    FinishClosing();
    EXPECT_TRUE(dialog.isNull());
    EXPECT_EQ(node->editing, 1);
    EXPECT_EQ(node->fired, 1);
}

} // namespace
