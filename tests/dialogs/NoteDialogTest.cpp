// The note dialog inside a running program: opened as its openers open it,
// driven through its controls, confirmed or cancelled.

#include "app/NoteContextMenu.h"
#include "windows/NoteDesk.h"
#include "app/NoteDialogs.h"
#include "app/PinvaleApp.h"
#include "app/Scheduler.h"
#include "app/ToolbarPanel.h"
#include "app/TrayIcon.h"
#include "dialogs/ColorBox.h"
#include "dialogs/NoteTextBox.h"
#include "dialogs/NoteDialog.h"
#include "dialogs/PickerView.h"
#include "windows/NoteDesk.h"
#include "platform/HelpPage.h"
#include "platform/Sound.h"
#include "windows/NoteWindow.h"
#include "notes/NoteStore.h"
#include "rules/NoteTextSplit.h"
#include "settings/Settings.h"
#include "support/AppFixture.h"
#include "texts/UiTexts.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QClipboard>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QSpinBox>
#include <QTimeEdit>
#include <QTimer>
#include <QUrl>

#include <ostream>
#include <stdexcept>

namespace {

// The dialog's control of the given type and name; a missing one fails the test.
template <typename T>
T *Find(const QWidget *dialog, const char *name)
{
    // Looked up by object name among all descendants, so a control nested in a tab page or group
    // box is found as well. The throw ends the test and is reported as a failure; a null pointer
    // never reaches the caller.
    T *control = dialog->findChild<T *>(QLatin1String(name));
    if (!control)
        throw std::runtime_error(std::string("no control ") + name);
    return control;
}

// Clicks through QAbstractButton::click, so the button's signals fire as they would for a mouse
// click, and check boxes and radio buttons toggle.
void Click(const QWidget *dialog, const char *button)
{
    Find<QAbstractButton>(dialog, button)->click();
}

// The note's rectangle in the position picker as the user sees it: the
// pixels of the note's background colour.
QRect NoteRectIn(const QWidget *dialog)
{
    // The picture is read as the picker draws it. Only pixels exactly equal to the background
    // colour count, so the test depends on no other part of the picture sharing that colour.
    const QImage picture = Find<PickerView>(dialog, "positionPicker")->picture();
    const QColor background = toQColor(Find<ColorBox>(dialog, "backgroundColorBox")->color());
    // Starts as a null rectangle; uniting single-pixel rectangles grows it to the bounding box of
    // every matching pixel, and it stays null if none match.
    QRect found;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixelColor(x, y) == background)
                found |= QRect(x, y, 1, 1);
    return found;
}

void Mouse(QWidget *target, QEvent::Type type, QPoint at)
{
    // On a release the left button is no longer held, so the held buttons are empty; on a press or
    // a move the left button is reported as held.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    // The global position is mapped from the target, so the event is consistent with where the
    // widget sits on the screen.
    QMouseEvent event(type, QPointF(at), target->mapToGlobal(QPointF(at)), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// Decides, for the lifetime of the object, whether the desktop opens a page.
struct HelpOpener
{
    // Installs the test's opener for the whole process; HelpPage calls it in place of the desktop
    // when a page is to be opened.
    explicit HelpOpener(HelpPage::Opener opener) { HelpPage::setOpener(std::move(opener)); }
    // Restores an empty opener, so a lambda that captures locals of one test cannot be called
    // after that test has ended.
    ~HelpOpener() { HelpPage::setOpener({}); }
};

// Every test runs in a started program from AppFixture, which provides program, notes(),
// settings(), the clock, the collected messages and the played sounds used below.
class NoteDialogTest : public AppFixture
{
protected:
    // The opening protocol of the openers.
    NoteDialog *Open(NoteDialog::Mode mode, const Note &note, const NoteEntry *node = nullptr)
    {
        // Each dialog is opened through the program's NoteDialogs, the same way the program's own
        // openers open it, rather than being constructed directly.
        NoteDialogs &dialogs = program->noteDialogs();
        if (mode == NoteDialog::Mode::New)
            return dialogs.openNew(note);
        // Edit modes take the id of the stored entry; with no entry a default NoteId is passed.
        return dialogs.openEdit(mode, node ? node->id() : NoteId(), note);
    }

    // Starts from a copy of the default note; adjust, when given, changes that copy before the
    // dialog sees it, so the default itself stays as it was.
    NoteDialog *OpenNew(const std::function<void(Note &)> &adjust = {})
    {
        Note note;
        note.assign(notes().defaultNote());
        if (adjust)
            adjust(note);
        return Open(NoteDialog::Mode::New, note);
    }

    // A stored note opened from the Notes Editor.
    NoteDialog *OpenStored(const NoteEntry *node)
    {
        // The record is converted into a Note first, because the dialog works on a Note while the
        // store holds records.
        Note note;
        storedToNote(node->record, note);
        return Open(NoteDialog::Mode::EditFromEditor, note, node);
    }

    static void FinishClosing()
    {
        // Closed dialogs are deleted later. Sending the pending DeferredDelete events destroys
        // them now, so QPointers turn null and any work done on destruction happens before the
        // test checks its results.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // OK, then the closed dialog is freed; returns the note it stored last.
    const NoteEntry *Confirm(NoteDialog *dialog)
    {
        Click(dialog, "okButton");
        FinishClosing();
        // Returns whatever the fixture reports as the last note. After an edit this is the edited
        // note only when it is also the last one.
        return lastNote();
    }

    static void Type(QWidget *target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                     const QString &text = QString())
    {
        // Only a key press is sent, with no release; the text argument lets a press carry typed
        // characters whose key code is 0.
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(target, &press);
    }

    // The state is set on the item directly. The dialog has to react to the item change itself,
    // just as it would to a click on the box.
    static void SetChecked(QListWidget *list, int item, bool checked)
    {
        list->item(item)->setCheckState(checked ? Qt::Checked : Qt::Unchecked); // as a click on its box
    }

    // One flag per item, in row order: true only for Qt::Checked, so a partially checked item
    // counts as unchecked.
    static std::vector<bool> Checks(const QListWidget *list)
    {
        std::vector<bool> checks;
        for (int i = 0; i < list->count(); ++i)
            checks.push_back(list->item(i)->checkState() == Qt::Checked);
        return checks;
    }

    // As the user picks an item.
    static void Choose(QComboBox *box, int item)
    {
        // setCurrentIndex alone does not emit activated, which Qt emits only for a user's choice;
        // the signal is emitted by hand so the dialog's reaction to a pick runs.
        box->setCurrentIndex(item);
        emit box->activated(item);
    }

    // Kinds are given by their row in the combo. The tests below rely on row 1 showing a date and
    // a time, row 5 being weekly with a time, and row 6 being weekly.
    static void ChooseKind(NoteDialog *dialog, int kind)
    {
        Choose(Find<QComboBox>(dialog, "alarmKindCombo"), kind);
    }
};

// --- controls

TEST_F(NoteDialogTest, EveryControlHasAnAccessibleName)
{
    // Each name in the list must exist (Find fails otherwise) and must give assistive tools a
    // non-blank name.
    NoteDialog *dialog = OpenNew();
    for (const char *name : {"textBox", "positionPicker", "modDateCheck", "schemeCombo", "backgroundColorBox",
                             "headerColorBox", "textColorBox", "smallSizeButton", "mediumSizeButton", "largeSizeButton",
                             "customSizeButton", "widthSpin", "heightSpin", "soundCheck", "soundPathEdit",
                             "browseSoundButton", "testSoundButton", "onTopCheck", "vipCheck", "alarmKindCombo",
                             "datePicker", "timePicker", "monthsList", "weekDaysList", "okButton", "cancelButton"}) {
        // The control may have no accessible interface at all; that case is reported separately
        // before its name is read.
        QAccessibleInterface *control = QAccessible::queryAccessibleInterface(Find<QWidget>(dialog, name));
        ASSERT_NE(control, nullptr) << name;
        EXPECT_FALSE(control->text(QAccessible::Name).trimmed().isEmpty()) << name;
    }
}

// --- colours

TEST_F(NoteDialogTest, ColoursOfNoSchemeSelectOtherAndBecomeTheCustomSchemeEvenOnCancel)
{
    // QPointer turns null once the dialog is deleted, which shows that Cancel really closed and
    // freed it.
    QPointer<NoteDialog> dialog = OpenNew([](Note &note) {
        note.backgrColor = rgbColor(1, 2, 3);
        note.headColor = rgbColor(4, 5, 6);
        note.textColor = rgbColor(7, 8, 9);
    });
    // Three colours that match no stored scheme select row 8, the last row of the scheme combo.
    EXPECT_EQ(Find<QComboBox>(dialog, "schemeCombo")->currentIndex(), 8);
    // Cancel stores no note, yet the test expects the custom colours in the settings: choosing the
    // row alone has already written them there.
    Click(dialog, "cancelButton");
    FinishClosing();
    EXPECT_TRUE(dialog.isNull());
    EXPECT_EQ(settings().customColorBackgr, rgbColor(1, 2, 3));
    EXPECT_EQ(settings().customColorHead, rgbColor(4, 5, 6));
    EXPECT_EQ(settings().customColorText, rgbColor(7, 8, 9));
    // Nothing was added to the notes list by the cancelled dialog.
    EXPECT_EQ(notes().count(), 0);
}

TEST_F(NoteDialogTest, ASchemesColoursSelectItAndChoosingASchemeFillsTheBoxes)
{
    // Copied by value, so the expected colours do not depend on the settings entry after the
    // dialog has run.
    const ColorScheme green = settings().colorSchemes[2];
    NoteDialog *dialog = OpenNew([&](Note &note) {
        note.backgrColor = green.backgrColor;
        note.headColor = green.headColor;
        note.textColor = green.textColor;
    });
    auto *schemes = Find<QComboBox>(dialog, "schemeCombo");
    // Colours equal to those of scheme 2 select row 2, so a row and its scheme share the same
    // index.
    EXPECT_EQ(schemes->currentIndex(), 2);
    // Choosing row 5 copies scheme 5 into the colour boxes; the checks after OK show the stored
    // record takes the colours from those boxes.
    Choose(schemes, 5);
    EXPECT_EQ(Find<ColorBox>(dialog, "backgroundColorBox")->color(), settings().colorSchemes[5].backgrColor);
    EXPECT_EQ(Find<ColorBox>(dialog, "textColorBox")->color(), settings().colorSchemes[5].textColor);
    const NoteEntry *stored = Confirm(dialog);
    EXPECT_EQ(stored->record.backgrColor, settings().colorSchemes[5].backgrColor);
    EXPECT_EQ(stored->record.headColor, settings().colorSchemes[5].headColor);
}

TEST_F(NoteDialogTest, OkWithTheCustomSchemeWritesTheConfiguration)
{
    NoteDialog *dialog = OpenNew([](Note &note) { note.backgrColor = rgbColor(1, 2, 3); });
    ASSERT_EQ(Find<QComboBox>(dialog, "schemeCombo")->currentIndex(), 8);
    // The configuration file is removed first, so its presence after OK can only come from the OK.
    QFile::remove(settings().configPath);
    Confirm(dialog);
    EXPECT_TRUE(QFile::exists(settings().configPath));
}

// --- text

TEST_F(NoteDialogTest, TheBoxSplitsIntoHeaderAndText)
{
    // Each case opens a fresh dialog, types the box text and checks how the stored header and text
    // are split.
    const struct
    {
        QString box, header, text;
    } cases[] = {
        {"", "", ""},
        {"First\nSecond", "First", "Second"},
        {"First\nSecond\n\n", "First", "Second\n"},
    };
    // The last case shows that a box ending in two line breaks leaves one trailing break in the
    // text; the reverse case appears in OpeningAndConfirmingKeepsTheText.
    for (const auto &c : cases) {
        NoteDialog *dialog = OpenNew();
        Find<NoteTextBox>(dialog, "textBox")->setPlainText(c.box);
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
    // Forty words of six or seven characters make one paragraph long enough to wrap in the box,
    // which the header check depends on.
    for (int i = 0; i < 40; ++i)
        paragraph += QStringLiteral("word%1 ").arg(i);
    Find<NoteTextBox>(dialog, "textBox")->setPlainText(paragraph + QStringLiteral("\nsecond line"));
    const NoteEntry *stored = Confirm(dialog);
    Note note;
    storedToNote(stored->record, note);
    EXPECT_FALSE(note.header.isEmpty());
    EXPECT_LT(note.header.length(), paragraph.length());
    // Header plus text equals the box exactly: the split falls at a wrap point, not at a line
    // break, so no character is dropped.
    EXPECT_EQ(note.header + note.text, paragraph + QStringLiteral("\nsecond line"));
}

TEST_F(NoteDialogTest, OpeningAndConfirmingKeepsTheText)
{
    // Each case is a stored header and text and the box text they open as; a text that ends in a
    // line break opens with a second one, and OK must give back the same header and text.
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
        // Each case adds its own note with addNote, and the dialog is opened from the editor on
        // that stored entry.
        const NoteEntry *node = addNote(2, [&](Note &note) {
            note.header = c.header;
            note.text = c.text;
        });
        NoteDialog *dialog = OpenStored(node);
        // Shows how header and text are joined in the box: a line break between them, and one more
        // after a text that ends in one.
        EXPECT_EQ(Find<NoteTextBox>(dialog, "textBox")->toPlainText(), c.box);
        Click(dialog, "okButton");
        FinishClosing();
        Note note;
        storedToNote(node->record, note);
        EXPECT_EQ(note.header, c.header);
        EXPECT_EQ(note.text, c.text);
    }
}

// Holds one parameter case: the pasted text, which is too large for a note, and one more character
// typed afterwards.
struct FullBoxCase
{
    const char *name;
    QString pasted;
    QString typed; // one more character, refused
};

// Google Test calls this to print a parameter, so a failure report shows the case name rather than
// the struct's raw bytes.
void PrintTo(const FullBoxCase &c, std::ostream *out)
{
    *out << c.name;
}

// Adds the FullBoxCase parameter to the ordinary fixture, so each case gets a freshly started
// program.
class FullBoxTest : public NoteDialogTest, public ::testing::WithParamInterface<FullBoxCase>
{
};

// The box measures the note as it is stored (4096 bytes, header and line
// breaks included: a line break takes two, a Cyrillic letter two, a Chinese
// one three): it takes in what fits, refuses the rest, says how little room
// is left, and OK stores exactly what it shows.
TEST_P(FullBoxTest, TakesWhatFitsAndOkStoresItWhole)
{
    // A reference into the suite's parameter values, which stay alive while the test runs.
    const FullBoxCase &c = GetParam();
    NoteDialog *dialog = OpenNew();
    auto *box = Find<NoteTextBox>(dialog, "textBox");
    // The box is emptied, so the whole room is available to the paste.
    box->clear();
    // The paste goes through the system clipboard, the same path the user's paste takes.
    QApplication::clipboard()->setText(c.pasted);
    box->paste();
    const QString shown = box->wholeText();
    // Each pasted text is larger than a note can hold, so a shown text no shorter than the paste
    // means nothing was cut.
    ASSERT_LT(shown.size(), c.pasted.size()) << "the paste was not cut";
    EXPECT_TRUE(c.pasted.startsWith(shown)) << "what was taken is the start of the paste";
    EXPECT_GE(box->roomLeft(), 0);
    // Key code 0 with text delivers just the typed character, as an input method would; the box
    // has to refuse it because no room is left for it.
    Type(box, 0, Qt::NoModifier, c.typed);
    EXPECT_EQ(box->wholeText(), shown) << "typing beyond the room is refused";

    const QLabel *roomLine = Find<QLabel>(box, "roomLine");
    EXPECT_TRUE(roomLine->isVisible());
    EXPECT_EQ(roomLine->text(), QStringLiteral("Room left: %1 bytes").arg(box->roomLeft()));

    // The expected split is computed while the dialog still exists, since Confirm deletes it and
    // its first displayed line can no longer be read.
    const NoteTextParts expected = NoteTextSplit::split(box->firstDisplayedLine(), shown);
    Note note;
    storedToNote(Confirm(dialog)->record, note);
    EXPECT_EQ(note.header, expected.header);
    EXPECT_EQ(note.text, expected.text) << "the stored text was cut";
}

// The case names become the test names. Worked sizes: ShortLines is 1000 lines of four letters and
// a two-byte line break, 6000 bytes; Latin is 5000 bytes; Emoji is 1100 four-byte characters, 4400
// bytes; all are above 4096.
INSTANTIATE_TEST_SUITE_P(
    Scripts, FullBoxTest,
    ::testing::Values(FullBoxCase{"ShortLines", QStringLiteral("line\n").repeated(1000), QStringLiteral("x")},
                      FullBoxCase{"Latin", QString(5000, u'x'), QStringLiteral("x")},
                      FullBoxCase{"Cyrillic", QStringLiteral(u"Привет мир ").repeated(400), QStringLiteral(u"ж")},
                      FullBoxCase{"Chinese", QStringLiteral(u"你好世界").repeated(400), QStringLiteral(u"字")},
                      FullBoxCase{"Emoji", QStringLiteral(u"\U0001F600").repeated(1100), QStringLiteral("x")}),
    [](const auto &info) { return std::string(info.param.name); });

// 3000 one-byte letters leave far more room than the warning level, so the room line stays hidden.
TEST_F(NoteDialogTest, TheRoomLineShowsOnlyWhenTheRoomRunsLow)
{
    auto *box = Find<NoteTextBox>(OpenNew(), "textBox");
    box->setPlainText(QString(3000, u'a'));
    EXPECT_FALSE(Find<QLabel>(box, "roomLine")->isVisible());
    // A single line of one-byte letters whose size is the maximum minus RoomWarning leaves exactly
    // RoomWarning bytes of room, which the label shows as 200.
    box->setPlainText(QString(NoteTextSplit::MaxStoredBytes - NoteTextBox::RoomWarning, u'a'));
    EXPECT_TRUE(Find<QLabel>(box, "roomLine")->isVisible());
    EXPECT_EQ(Find<QLabel>(box, "roomLine")->text(), QStringLiteral("Room left: 200 bytes"));
}

// A note an older program stored in Windows-1252 fills its field; as UTF-8
// it would not fit. Opened and confirmed it is written back byte for byte,
// and edited it keeps every letter (in its old code page, where only that
// still holds it).
TEST_F(NoteDialogTest, ANearlyFullWindows1252NoteIsNeverShortened)
{
    // 800 repeats of five bytes plus three more make 4003 bytes, which fits the field as they are;
    // the byte above 0x7F takes two bytes in UTF-8, so the converted text is larger than 4096
    // bytes.
    const QByteArray legacyText = QByteArray("caf\xE9 ").repeated(800) + "fin";
    // The record starts zero-filled and has the size the store writes; the fields written
    // afterwards stay zero-terminated inside it.
    QByteArray record(StoredNoteSize, '\0');
    StoredNote stored;
    stored.alarmKind = AlarmKind::Daily; // at 3:00, so not on the desktop now
    stored.alarmTime = encodeTime(3, 0, 0);
    writeStoredNote(stored, reinterpret_cast<uint8_t *>(record.data()));
    // The legacy bytes are written straight into the record after it is encoded, so they reach the
    // file untranslated, just as an older program would have left them.
    record.replace(2876, legacyText.size(), legacyText);
    const QByteArray legacyHeader("Old \x81"); // a byte Windows-1252 leaves undefined
    record.replace(2619, legacyHeader.size(), legacyHeader);
    // The program is closed before the file is changed and started again afterwards, so it reads
    // the planted record instead of overwriting it with its own copy.
    closeProgram();
    {
        QFile file(dataFolder.file(QStringLiteral("notes.lst")));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // The record is written 16 bytes into notes.lst; the checks below read it back from the
        // same offset.
        file.seek(16);
        file.write(record);
    }
    startProgram();
    const NoteEntry *node = nodeOf(1);
    ASSERT_NE(node, nullptr);
    const QString text = node->record.text;
    // The loaded text takes more than 4096 bytes in UTF-8, which proves that a plain UTF-8 rewrite
    // could not keep the note whole.
    ASSERT_GT(text.toUtf8().size(), 4096);

    NoteDialog *dialog = OpenStored(node);
    // Opening the over-long note must not give a negative room.
    EXPECT_GE(Find<NoteTextBox>(dialog, "textBox")->roomLeft(), 0);
    Click(dialog, "okButton");
    FinishClosing();
    ASSERT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    ASSERT_EQ(notes().saveNotes(), 0);
    QFile file(dataFolder.file(QStringLiteral("notes.lst")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    // Read from the saved file: the legacy bytes and their terminating zero come back unchanged
    // after an OK that changed nothing.
    EXPECT_EQ(saved.mid(16 + 2876, legacyText.size() + 1), legacyText + '\0');
    EXPECT_EQ(saved.mid(16 + 2619, legacyHeader.size() + 1), legacyHeader + '\0');

    // The second opening makes a real edit, so this time the note has to be written again with the
    // changed text.
    dialog = OpenStored(node);
    auto *box = Find<NoteTextBox>(dialog, "textBox");
    box->moveCursor(QTextCursor::End);
    // Typing at the end is refused once no room is left; the assertion shows the character was
    // taken, because the room is measured in the note's old code page.
    Type(box, 0, Qt::NoModifier, QStringLiteral(u"!"));
    ASSERT_TRUE(box->wholeText().endsWith(QStringLiteral("fin!")));
    Click(dialog, "okButton");
    FinishClosing();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    // A restart reloads the note from disk, so the final check sees what was written, not the copy
    // in memory.
    restartProgram(clock.moment());
    ASSERT_NE(nodeOf(1), nullptr);
    // Every old letter survives, with only the typed character added at the end.
    EXPECT_EQ(nodeOf(1)->record.text, text + QStringLiteral("!"));
}

// --- keys

TEST_F(NoteDialogTest, ShiftEnterInTheTemplateDialogStoresButLeavesTheModalDialogOpen)
{
    // Constructed directly and run with exec below, as a modal template dialog; the default note
    // is passed as the note to edit.
    NoteDialog dialog(program->context(), NoteDialog::Mode::DefaultNote, notes().defaultNote(), NoteId(),
                      &program->panel());
    bool openAfterShiftEnter = false;
    QString headerAfterShiftEnter;
    // A zero-delay timer runs only once exec has started the dialog's own event loop, so the keys
    // reach a modal dialog that is already open.
    QTimer::singleShot(0, &dialog, [&] {
        auto *box = Find<NoteTextBox>(&dialog, "textBox");
        box->setPlainText(QStringLiteral("Template"));
        Type(box, Qt::Key_Return, Qt::ShiftModifier);
        openAfterShiftEnter = dialog.isVisible();
        headerAfterShiftEnter = dialog.note().header;
        // OK is clicked from a later timer, after the Shift+Enter checks have been recorded, which
        // ends exec with Accepted.
        QTimer::singleShot(0, &dialog, [&] { Click(&dialog, "okButton"); });
    });
    // exec returns only after the OK from the timer, so the values captured inside the timers are
    // ready when they are checked.
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_TRUE(openAfterShiftEnter);
    EXPECT_EQ(headerAfterShiftEnter, QStringLiteral("Template"));
    EXPECT_EQ(notes().count(), 0) << "the template never reaches the notes list";
}

TEST_F(NoteDialogTest, TheTemplateDialogsCancelEndsItWithCancel)
{
    NoteDialog dialog(program->context(), NoteDialog::Mode::DefaultNote, notes().defaultNote(), NoteId(),
                      &program->panel());
    // Escape in the text box ends the modal loop, so exec returns Rejected and the dialog is
    // hidden.
    QTimer::singleShot(0, &dialog, [&] { Type(Find<NoteTextBox>(&dialog, "textBox"), Qt::Key_Escape); });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
}

// Three dialogs in turn: plain Enter and Escape in the box, Shift+Enter in the box, and
// Shift+Enter sent to the dialog itself.
TEST_F(NoteDialogTest, KeysOfTheTextBox)
{
    QPointer<NoteDialog> plain = OpenNew();
    auto *box = Find<NoteTextBox>(plain, "textBox");
    box->setPlainText(QStringLiteral("a"));
    box->moveCursor(QTextCursor::End);
    // The cursor was moved to the end first, so the line break lands after the letter instead of
    // before it.
    Type(box, Qt::Key_Return);
    EXPECT_EQ(box->toPlainText(), QStringLiteral("a\n")) << "plain Enter makes a new line";
    Type(box, Qt::Key_Escape);
    FinishClosing();
    EXPECT_TRUE(plain.isNull()) << "Escape cancels";
    EXPECT_EQ(notes().count(), 0);

    QPointer<NoteDialog> shifted = OpenNew();
    box = Find<NoteTextBox>(shifted, "textBox");
    box->setPlainText(QStringLiteral("Shift"));
    // Shift+Return in the box acts as OK: the dialog is freed and one note is stored.
    Type(box, Qt::Key_Return, Qt::ShiftModifier);
    FinishClosing();
    EXPECT_TRUE(shifted.isNull()) << "Shift+Enter is OK";
    ASSERT_EQ(notes().count(), 1);

    QPointer<NoteDialog> onDialog = OpenNew();
    // Key_Enter is the keypad key, not Key_Return, and is sent to the dialog rather than to the
    // box, so both the key and the target differ from the previous case.
    Type(onDialog, Qt::Key_Enter, Qt::ShiftModifier);
    FinishClosing();
    EXPECT_TRUE(onDialog.isNull()) << "Shift+Enter on the dialog itself is OK";
    EXPECT_EQ(notes().count(), 2);
}

// --- sound

TEST_F(NoteDialogTest, TheSoundBoxFillsInTheDefaultSoundAndUncheckingKeepsThePath)
{
    // The note begins with its sound off and no path, so the path edit starts disabled and empty.
    NoteDialog *dialog = OpenNew([](Note &note) {
        note.playSound = 0;
        note.soundFile.clear();
    });
    auto *path = Find<QLineEdit>(dialog, "soundPathEdit");
    EXPECT_FALSE(path->isEnabled());
    // Turning the sound on fills the empty path with the default sound from the settings.
    Click(dialog, "soundCheck");
    EXPECT_EQ(path->text(), settings().soundFiles[DefaultSound]);
    EXPECT_TRUE(Find<QPushButton>(dialog, "testSoundButton")->isEnabled());
    Click(dialog, "testSoundButton");
    EXPECT_EQ(sounds.played, QStringList{settings().soundFiles[DefaultSound]});
    // Turning it off again keeps the path and disables the browse button.
    Click(dialog, "soundCheck");
    EXPECT_EQ(path->text(), settings().soundFiles[DefaultSound]);
    EXPECT_FALSE(Find<QPushButton>(dialog, "browseSoundButton")->isEnabled());
    // The checks right after OK read the dialog before FinishClosing frees it, while note() still
    // holds the stored values.
    Click(dialog, "okButton");
    // Stored so; the notes file then drops a path whose sound is off.
    EXPECT_EQ(dialog->note().playSound, 0);
    EXPECT_EQ(dialog->note().soundFile, settings().soundFiles[DefaultSound]);
    FinishClosing();
}

// 620 bytes: the sound field holds 511, and the first 511 name another file.
const QString PathTooLongForANote = QStringLiteral("/home/me/") + QString(607, QLatin1Char('x')) + QStringLiteral(".wav");

TEST_F(NoteDialogTest, OkRefusesASoundPathTooLongForTheNoteAndKeepsTheDialogOpen)
{
    // The playing sound enables the path edit, so a path can be typed into it.
    QPointer<NoteDialog> dialog = OpenNew([](Note &note) { note.playSound = 1; });
    auto *path = Find<QLineEdit>(dialog, "soundPathEdit");
    path->setText(PathTooLongForANote);
    // The path is refused: a message appears, nothing is stored, and the dialog is still alive
    // after the deferred deletes.
    Click(dialog, "okButton");
    FinishClosing();
    ASSERT_FALSE(dialog.isNull()) << "nothing stored, the dialog stays";
    EXPECT_EQ(notes().count(), 0);
    EXPECT_EQ(messages, QStringList{texts().text(DialogText::NoteSoundPathTooLong)});
    EXPECT_EQ(path->text(), PathTooLongForANote) << "left for the user to change";

    // 9 + 498 + 4 = 511 bytes, the most the field holds, so this path is accepted.
    const QString fits = QStringLiteral("/home/me/") + QString(498, QLatin1Char('x')) + QStringLiteral(".wav");
    path->setText(fits);
    ASSERT_EQ(fits.toUtf8().size(), 511);
    const NoteEntry *stored = Confirm(dialog);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->record.soundFile, fits);
    // The accepted OK adds no message; the only one is still the refusal from the first try.
    EXPECT_EQ(messages.size(), 1);
}

// The program's end cannot ask: the typed text is stored, and the sound
// keeps the path the note had rather than the name of another file.
TEST_F(NoteDialogTest, AtTheEndAnEditWithATooLongSoundPathStoresTheTextWithTheOldPath)
{
    // The stored note has a short path that fits, which the forced store below has to keep.
    const NoteEntry *node = addNote(5, [](Note &note) {
        note.playSound = 1;
        note.soundFile = QStringLiteral("/home/me/ding.wav");
    });
    NoteDialog *dialog = OpenStored(node);
    Find<NoteTextBox>(dialog, "textBox")->setPlainText(QStringLiteral("Typed before the end"));
    Find<QLineEdit>(dialog, "soundPathEdit")->setText(PathTooLongForANote);
    // storeUnstored stores open dialogs without asking. The test expects the typed text to be kept
    // and the over-long path replaced by the note's old one, with no message shown.
    program->noteDialogs().storeUnstored();
    FinishClosing();
    EXPECT_EQ(node->record.header, QStringLiteral("Typed before the end"));
    EXPECT_EQ(node->record.soundFile, QStringLiteral("/home/me/ding.wav"));
    EXPECT_TRUE(messages.isEmpty());
}

// A note that plays a sound but has no path opens with the default path and with the path edit
// enabled.
TEST_F(NoteDialogTest, ANoteThatPlaysWithoutAPathOpensWithTheDefaultSound)
{
    NoteDialog *dialog = OpenNew([](Note &note) {
        note.playSound = 1;
        note.soundFile.clear();
    });
    EXPECT_TRUE(Find<QCheckBox>(dialog, "soundCheck")->isChecked());
    const auto *path = Find<QLineEdit>(dialog, "soundPathEdit");
    EXPECT_EQ(path->text(), settings().soundFiles[DefaultSound]);
    EXPECT_TRUE(path->isEnabled());
}

// --- alarm settings

TEST_F(NoteDialogTest, MarchAndMondayStoreWeekDaysFourAndReopenWithDecemberChecked)
{
    // Row 6 is a weekly kind; March is row 3 of the months list and Monday is row 2 of the
    // week-days list.
    NoteDialog *dialog = OpenNew();
    ChooseKind(dialog, 6);
    SetChecked(Find<QListWidget>(dialog, "monthsList"), 3, true);
    SetChecked(Find<QListWidget>(dialog, "weekDaysList"), 2, true);
    EXPECT_EQ(Find<QLabel>(dialog, "alarmValidityLabel")->text(), texts().text(DialogText::AlarmValid));
    const NoteEntry *node = Confirm(dialog);
    Note note;
    storedToNote(node->record, note);
    // Monday in row 2 is stored as bit 2, 1 << 2 = 4.
    EXPECT_EQ(note.weekDays(), 4);
    EXPECT_EQ(note.months(2), 1);
    EXPECT_EQ(note.alarmKind, AlarmKind::Weekly);

    NoteDialog *reopened = OpenStored(node);
    EXPECT_EQ(Find<QComboBox>(reopened, "alarmKindCombo")->currentIndex(), 6);
    const auto *months = Find<QListWidget>(reopened, "monthsList");
    // Row 12 is checked on reopening although only March was checked, as the test name says for
    // December.
    EXPECT_EQ(months->item(12)->checkState(), Qt::Checked);
    EXPECT_EQ(months->item(3)->checkState(), Qt::Checked);
    // With several months checked, the current row is the first checked one, March in row 3.
    EXPECT_EQ(months->currentRow(), 3) << "the first checked month is the current one";
    Click(reopened, "cancelButton");
    FinishClosing();
}

// Row 5 is the weekly kind with a time; row 0 of each list stands for all its items.
TEST_F(NoteDialogTest, DailyThenUncheckingMondayStoresTheSixDayMask)
{
    NoteDialog *dialog = OpenNew();
    ChooseKind(dialog, 5);
    auto *months = Find<QListWidget>(dialog, "monthsList");
    auto *days = Find<QListWidget>(dialog, "weekDaysList");
    SetChecked(months, 0, true);
    SetChecked(days, 0, true);
    // Checking row 0 checks every item: 8 week-day rows and 13 month rows.
    EXPECT_EQ(Checks(days), std::vector<bool>(8, true));
    EXPECT_EQ(Checks(months), std::vector<bool>(13, true));
    SetChecked(days, 2, false);
    // Unchecking any single day also unchecks row 0, since not all days are checked any more.
    EXPECT_EQ(days->item(0)->checkState(), Qt::Unchecked);
    SetChecked(months, 0, false);
    // Unchecking row 0 of the months list unchecks all 13 months.
    EXPECT_EQ(Checks(months), std::vector<bool>(13, false)) << "unchecking Monthly unchecks every month";
    SetChecked(months, 5, true);
    const NoteEntry *stored = Confirm(dialog);
    Note note;
    storedToNote(stored->record, note);
    // Worked mask: all eight rows give 0b11111111; clearing row 2 (Monday) and row 0 leaves
    // 0b11111010. Row 5 alone does not set monthly.
    EXPECT_EQ(note.weekDays(), 0b11111010);
    EXPECT_EQ(note.monthly(), 0);
}

TEST_F(NoteDialogTest, MonthsWithoutADayAreMarkedRedAndStoredAnyway)
{
    NoteDialog *dialog = OpenNew();
    ChooseKind(dialog, 5);
    const auto *validity = Find<QLabel>(dialog, "alarmValidityLabel");
    // With no day checked the alarm is invalid; checking a month does not change that, and the
    // label is drawn red.
    EXPECT_EQ(validity->text(), texts().text(DialogText::AlarmInvalid));
    SetChecked(Find<QListWidget>(dialog, "monthsList"), 1, true);
    EXPECT_EQ(validity->text(), texts().text(DialogText::AlarmInvalid));
    EXPECT_EQ(validity->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    const NoteEntry *stored = Confirm(dialog);
    Note note;
    storedToNote(stored->record, note);
    // The incomplete alarm is still stored, with the month set and the week-day mask 0.
    EXPECT_EQ(note.alarmKind, AlarmKind::WeeklyAtTime);
    EXPECT_EQ(note.months(0), 1);
    EXPECT_EQ(note.weekDays(), 0);
}

// For each of the seven kinds the test checks which pickers are shown and, for kinds 1 and 5, that
// they run left to right.
TEST_F(NoteDialogTest, EachKindShowsItsControlsInTheirOrder)
{
    NoteDialog *dialog = OpenNew();
    QWidget *kindBox = Find<QComboBox>(dialog, "alarmKindCombo");
    QWidget *datePicker = Find<QDateEdit>(dialog, "datePicker");
    QWidget *timePicker = Find<QTimeEdit>(dialog, "timePicker");
    QWidget *months = Find<QListWidget>(dialog, "monthsList");
    QWidget *days = Find<QListWidget>(dialog, "weekDaysList");
    // x is measured in the window's coordinates, so widgets in different parents can be compared.
    const auto x = [](QWidget *widget) { return widget->mapTo(widget->window(), QPoint(0, 0)).x(); };
    for (int kind = 0; kind < 7; ++kind) {
        ChooseKind(dialog, kind);
        // activate applies the layout at once; otherwise hidden states and positions would only
        // update once the posted layout event is handled.
        Find<QWidget>(dialog, "alarmPanel")->layout()->activate();
        // isHidden reflects the widget's own flag, so it can be checked even while the dialog is
        // not shown on screen.
        const bool date = !datePicker->isHidden(), time = !timePicker->isHidden();
        const bool lists = !months->isHidden() && !days->isHidden();
        EXPECT_EQ(date, kind == 1 || kind == 3) << kind;
        EXPECT_EQ(time, kind == 1 || kind == 2 || kind == 5) << kind;
        EXPECT_EQ(lists, kind == 5 || kind == 6) << kind;
        if (kind == 1) {
            EXPECT_LT(x(kindBox), x(datePicker));
            EXPECT_LT(x(datePicker), x(timePicker));
        }
        if (kind == 5) {
            EXPECT_LT(x(kindBox), x(months));
            EXPECT_LT(x(months), x(days));
            EXPECT_LT(x(days), x(timePicker));
        }
    }
}

TEST_F(NoteDialogTest, ANewNoteStartsAtTheCurrentMomentAnEditedNoteAtItsOwn)
{
    clock.set(2015, 3, 4, 10, 20, 30);
    // The default note is given an old date, so a picker showing the clock's date proves a new
    // note starts at the current moment rather than at the default's date.
    changeDefaultNote([](Note &note) { note.alarmDate = encodeDate(2001, 1, 1); });
    NoteDialog *dialog = OpenNew();
    EXPECT_EQ(Find<QDateEdit>(dialog, "datePicker")->date(), QDate(2015, 3, 4));
    EXPECT_EQ(Find<QTimeEdit>(dialog, "timePicker")->time(), QTime(10, 20, 30));
    ChooseKind(dialog, 1);
    const NoteEntry *node = Confirm(dialog);
    EXPECT_DOUBLE_EQ(node->record.alarmDate, encodeDate(2015, 3, 4));
    EXPECT_DOUBLE_EQ(node->record.alarmTime, encodeTime(10, 20, 30));

    // The clock is moved on, but the edited note still opens at its own stored moment.
    clock.set(2016, 6, 6, 6, 6, 6);
    NoteDialog *edited = OpenStored(node);
    EXPECT_EQ(Find<QDateEdit>(edited, "datePicker")->date(), QDate(2015, 3, 4));
    EXPECT_EQ(Find<QTimeEdit>(edited, "timePicker")->time(), QTime(10, 20, 30));
    Click(edited, "cancelButton");
    FinishClosing();
}

// The calendar is marked unset although a monthly flag and all week days are stored, so the lists
// open empty.
TEST_F(NoteDialogTest, CalendarUnsetOpensWithEmptyListsAndIsSetAfterOk)
{
    const NoteEntry *node = addNote(6, [](Note &note) {
        note.setCalendarSet(0);
        note.setMonthly(1);
        note.setWeekDays(255);
    });
    NoteDialog *dialog = OpenStored(node);
    EXPECT_EQ(Checks(Find<QListWidget>(dialog, "monthsList")), std::vector<bool>(13, false));
    EXPECT_EQ(Checks(Find<QListWidget>(dialog, "weekDaysList")), std::vector<bool>(8, false));
    Click(dialog, "okButton");
    FinishClosing();
    Note note;
    storedToNote(node->record, note);
    // After OK the calendar counts as set.
    EXPECT_EQ(note.calendarSet(), 1);
}

// --- position and size

TEST_F(NoteDialogTest, ACustomSizeBelowTheMinimumIsStoredRaisedAndShownSo)
{
    // 400 × 300 matches no preset code, so Custom is selected and the spin boxes are enabled.
    QPointer<NoteDialog> dialog = OpenNew([](Note &note) {
        note.width = 400;
        note.height = 300;
    });
    EXPECT_TRUE(Find<QRadioButton>(dialog, "customSizeButton")->isChecked());
    auto *width = Find<QSpinBox>(dialog, "widthSpin");
    auto *height = Find<QSpinBox>(dialog, "heightSpin");
    EXPECT_TRUE(width->isEnabled());
    // Values below the minimum; OK raises them to 150 × 120.
    width->setValue(100);
    height->setValue(50);
    Click(dialog, "okButton");
    // The dialog is still alive right after the click, so the spin boxes can be read to show the
    // raised values.
    ASSERT_FALSE(dialog.isNull());
    EXPECT_EQ(width->value(), 150);
    EXPECT_EQ(height->value(), 120);
    FinishClosing();
    EXPECT_EQ(lastNote()->record.width, 150);
    EXPECT_EQ(lastNote()->record.height, 120);
}

// A stored size larger than the spin boxes allow is clamped on opening, and OK stores the clamped
// values, 1276 × 990.
TEST_F(NoteDialogTest, AStoredSizeBeyondTheWorkAreaOpensAtTheBoxMaximum)
{
    NoteDialog *dialog = OpenNew([](Note &note) {
        note.width = 5000;
        note.height = 3000;
    });
    // The expected maxima are 1276 and 990, the same numbers the stored record must show after OK.
    EXPECT_EQ(Find<QSpinBox>(dialog, "widthSpin")->value(), 1280 - 4);
    EXPECT_EQ(Find<QSpinBox>(dialog, "heightSpin")->value(), 994 - 4);
    const NoteEntry *stored = Confirm(dialog);
    EXPECT_EQ(stored->record.width, 1276);
    EXPECT_EQ(stored->record.height, 990);
}

// A width and height of 1 are the medium code: the spin boxes show a quarter of 1280 × 1024, that
// is 320 × 256, and stay disabled.
TEST_F(NoteDialogTest, ASizeCodeShowsTheScreenShareAndPresetsStoreTheirCode)
{
    NoteDialog *dialog = OpenNew([](Note &note) { note.width = note.height = 1; });
    EXPECT_TRUE(Find<QRadioButton>(dialog, "mediumSizeButton")->isChecked());
    EXPECT_EQ(Find<QSpinBox>(dialog, "widthSpin")->value(), 1280 / 4);
    EXPECT_EQ(Find<QSpinBox>(dialog, "heightSpin")->value(), 1024 / 4);
    EXPECT_FALSE(Find<QSpinBox>(dialog, "widthSpin")->isEnabled());
    // The picker shows the note at a quarter of its 160-pixel width, 40, and at a third, 160 / 3 =
    // 53, for Large.
    EXPECT_EQ(NoteRectIn(dialog).width(), 40);
    Click(dialog, "largeSizeButton");
    EXPECT_EQ(NoteRectIn(dialog).width(), 53);
    Click(dialog, "customSizeButton");
    EXPECT_EQ(NoteRectIn(dialog).width(), 53) << "Custom... alone keeps the rectangle";
    EXPECT_TRUE(Find<QSpinBox>(dialog, "heightSpin")->isEnabled());
    Click(dialog, "smallSizeButton");
    const NoteEntry *stored = Confirm(dialog);
    EXPECT_EQ(stored->record.width, 0);
    EXPECT_EQ(stored->record.height, 0);
}

// Worked place: 320 / 1280 × 160 = 40 and 256 / 1024 × 120 = 30; code 0 is a fifth of the screen,
// which is 32 × 24 in the picture.
TEST_F(NoteDialogTest, DraggingThePickerPlacesTheNote)
{
    NoteDialog *dialog = OpenNew([](Note &note) {
        note.left = 320;
        note.top = 256;
        note.width = note.height = 0; // 1/25: 32 x 24 in the picker
    });
    ASSERT_EQ(NoteRectIn(dialog), QRect(40, 30, 32, 24));
    auto *picker = Find<PickerView>(dialog, "positionPicker");
    // The press lands inside the note's rectangle at (40, 30), so it starts a drag.
    Mouse(picker, QEvent::MouseButtonPress, QPoint(45, 35));
    Mouse(picker, QEvent::MouseMove, QPoint(300, 300)); // outside: the drag ends there
    Mouse(picker, QEvent::MouseButtonPress, QPoint(45, 35));
    // A second press starts a new drag; the move keeps the 5 × 5 grab offset, which would put the
    // note at (153, 114), past the picture.
    Mouse(picker, QEvent::MouseMove, QPoint(158, 119));
    Mouse(picker, QEvent::MouseButtonRelease, QPoint(158, 119));
    // The rectangle is held inside the picture, so its corner ends at (160 − 32, 120 − 24) = (128,
    // 96).
    EXPECT_EQ(NoteRectIn(dialog), QRect(160 - 32, 120 - 24, 32, 24)) << "right and bottom edges on the picture's";
    Click(dialog, "okButton");
    // The picture position is scaled back to the screen: 1280 × 128 / 160 = 1024 and 1024 × 96 /
    // 120 = 819 in integer division.
    EXPECT_EQ(dialog->note().left, 1280 * 128 / 160);
    EXPECT_EQ(dialog->note().top, 1024 * 96 / 120);
    FinishClosing();
}

// Each preset comes back as itself: from the record, from the note window
// after the note was moved on the desktop, and after a restart.
struct PresetCase
{
    // The object name of the preset's radio button.
    const char *button;
    // The size code stored as both width and height.
    int code;
    // The share of the screen: a window is 1280 / divisor by 1024 / divisor pixels.
    int divisor;
};

class SizePresetTest : public NoteDialogTest, public ::testing::WithParamInterface<PresetCase>
{
};

// A preset has to survive three paths: OK from a new note, the window's own edit after the desk
// repaints, and a restart.
TEST_P(SizePresetTest, APresetIsStoredAndReopensAsItself)
{
    const PresetCase preset = GetParam();
    NoteDialog *dialog = OpenNew(); // "Now!": on the desktop at once
    Click(dialog, preset.button);
    const NoteEntry *node = Confirm(dialog);
    EXPECT_EQ(node->record.width, preset.code);
    EXPECT_EQ(node->record.height, preset.code);

    // The note is due at once, so OK has already put its window on the desktop.
    NoteWindow *window = windowOf(node);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->size(), QSize(1280 / preset.divisor, 1024 / preset.divisor));
    // Repainting makes the windows write their places back into the records; the height must stay
    // the code, not become pixels.
    program->desk().repaintNotes(); // the windows store their places
    EXPECT_EQ(node->record.height, preset.code) << "the window keeps the share of the screen";

    // The edit is opened from the note window, as the user opens it; dialogEditing then finds the
    // dialog it opened.
    window->editNote();
    NoteDialog *edit = dialogEditing(noteOf(window));
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(Find<QRadioButton>(edit, preset.button)->isChecked());
    EXPECT_FALSE(Find<QSpinBox>(edit, "widthSpin")->isEnabled());
    Confirm(edit);
    EXPECT_EQ(node->record.width, preset.code);
    EXPECT_EQ(node->record.height, preset.code);

    // After the restart the note is the first entry, found by nodeOf(1).
    restartProgram(clock.moment());
    NoteDialog *reopened = OpenStored(nodeOf(1));
    EXPECT_TRUE(Find<QRadioButton>(reopened, preset.button)->isChecked());
}

// Worked sizes: code 0 gives 1280 / 5 = 256 by 1024 / 5 = 204; code 1 gives 320 × 256; code 2
// gives 426 × 341.
INSTANTIATE_TEST_SUITE_P(Presets, SizePresetTest,
                         ::testing::Values(PresetCase{"smallSizeButton", 0, 5}, PresetCase{"mediumSizeButton", 1, 4},
                                           PresetCase{"largeSizeButton", 2, 3}),
                         [](const ::testing::TestParamInfo<PresetCase> &info) { return std::string(info.param.button); });

// A note resized on the desktop stores pixels, not a code, so it reopens under Custom with its own
// size.
TEST_F(NoteDialogTest, ANoteResizedOnTheDesktopReopensWithItsPixels)
{
    const NoteEntry *node = addNote(0); // "Now!", size code 0
    // The alarm pass puts the due note on the desktop, so it has a window to resize.
    program->scheduler().checkAlarms();
    NoteWindow *window = windowOf(node);
    ASSERT_NE(window, nullptr);
    // onSizing and onExitSizeMove are called directly, in that order, as a drag of the window's
    // edge would call them.
    QRect proposed(window->geometry().topLeft(), QSize(400, 300));
    window->onSizing(proposed);
    window->onExitSizeMove();
    EXPECT_EQ(node->record.width, 400);
    window->editNote();
    EXPECT_TRUE(Find<QRadioButton>(dialogEditing(noteOf(window)), "customSizeButton")->isChecked());
    EXPECT_EQ(Find<QSpinBox>(dialogEditing(noteOf(window)), "heightSpin")->value(), 300);
}

// Worked moves: from (40, 30), Right gives x 41 and Shift+Down gives y 40.
TEST_F(NoteDialogTest, ThePickerTakesTheFocusAfterTheTextAndItsArrowKeysMoveTheNote)
{
    NoteDialog *dialog = OpenNew([](Note &note) {
        note.left = 320;
        note.top = 256;
        note.width = note.height = 0; // 32 x 24 at (40, 30) in the picker
    });
    auto *box = Find<NoteTextBox>(dialog, "textBox");
    auto *picker = Find<PickerView>(dialog, "positionPicker");
    box->setFocus();
    // Ctrl+Tab types a tab into the text instead of moving the focus.
    Type(box, Qt::Key_Tab, Qt::ControlModifier, QStringLiteral("\t"));
    EXPECT_EQ(box->toPlainText(), QStringLiteral("\t")) << "Ctrl+Tab types a tab";
    // A plain Tab leaves the text unchanged and passes the focus on to the picker.
    Type(box, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    EXPECT_EQ(box->toPlainText(), QStringLiteral("\t")) << "Tab moves on";
    EXPECT_EQ(dialog->focusWidget(), picker);

    Type(picker, Qt::Key_Right);
    Type(picker, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(NoteRectIn(dialog), QRect(41, 40, 32, 24)) << "one picker pixel, ten with Shift";
    // Ten rounds of −10 in x and +10 in y would reach (−59, 140); the rectangle stops at x 0 and
    // at y 120 − 24 = 96.
    for (int i = 0; i < 10; ++i) {
        Type(picker, Qt::Key_Left, Qt::ShiftModifier);
        Type(picker, Qt::Key_Down, Qt::ShiftModifier);
    }
    EXPECT_EQ(NoteRectIn(dialog), QRect(0, 120 - 24, 32, 24)) << "stopped by the picture's edges";
    // OK is clicked before the dialog is freed, so its note can still be read: left 0 and top 1024
    // × 96 / 120 = 819.
    Click(dialog, "okButton");
    EXPECT_EQ(dialog->note().left, 0);
    EXPECT_EQ(dialog->note().top, 1024 * 96 / 120);
    FinishClosing();
}

// Checks that both tab bars are shown, the tab order, that each list shows all its items without
// scrolling, and that there is no maximize button.
TEST_F(NoteDialogTest, TheDialogShowsEveryListEntryAndTheBarsOfItsPages)
{
    NoteDialog *dialog = OpenNew();
    // Main and Actions; the alarm settings have two pages (quick and advanced).
    EXPECT_TRUE(Find<QTabWidget>(dialog, "dialogTabs")->tabBar()->isVisible());
    EXPECT_TRUE(Find<QTabWidget>(dialog, "settingsTabs")->tabBar()->isVisible());
    // Tab passes over the bars.
    Find<QCheckBox>(dialog, "modDateCheck")->setFocus();
    // Tab from the check box lands on the scheme combo, so the tab bars are not stops in the focus
    // chain.
    Type(Find<QCheckBox>(dialog, "modDateCheck"), Qt::Key_Tab);
    EXPECT_EQ(dialog->focusWidget(), Find<QComboBox>(dialog, "schemeCombo"));
    for (const char *name : {"monthsList", "weekDaysList"}) {
        auto *list = Find<QListWidget>(dialog, name);
        // The last item's bottom lies within the viewport, so every item is shown without
        // scrolling.
        const QRect last = list->visualItemRect(list->item(list->count() - 1));
        EXPECT_LE(last.bottom(), list->viewport()->height()) << name;
        EXPECT_FALSE(list->verticalScrollBar()->isVisible()) << name;
    }
    // The dialog's window flags leave out the maximize button.
    EXPECT_FALSE(dialog->windowFlags() & Qt::WindowMaximizeButtonHint);
}

TEST_F(NoteDialogTest, TestingASoundWithoutADeviceSaysSo)
{
    NoteDialog *dialog = OpenNew([](Note &note) { note.playSound = 1; });
    auto *label = Find<QLabel>(dialog, "noSoundDeviceLabel");
    EXPECT_FALSE(label->isVisible());
    // Pending layout requests are handled first, so the size taken is the settled one and not a
    // size about to change.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QSize size = dialog->size();
    // The device check is forced to "none" for the test; fixDeviceAvailable(std::nullopt) at the
    // end lifts the override so other tests see the real state.
    Sound::fixDeviceAvailable(false);
    Click(dialog, "testSoundButton");
    EXPECT_TRUE(label->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    EXPECT_EQ(dialog->size(), size) << "the dialog keeps its size";
    EXPECT_EQ(label->text(), QStringLiteral("No sound device"));
    // The sound is still played once, even with the warning shown.
    EXPECT_EQ(sounds.played.size(), 1) << "the test is made all the same";
    // With the device back, the next test click hides the label again.
    Sound::fixDeviceAvailable(true);
    Click(dialog, "testSoundButton");
    EXPECT_FALSE(label->isVisible());
    Sound::fixDeviceAvailable(std::nullopt);
}

// A path to a file that does not exist in the data folder gives a message naming the path, and
// nothing is played.
TEST_F(NoteDialogTest, TestingAMissingSoundFileSaysSo)
{
    NoteDialog *dialog = OpenNew([](Note &note) { note.playSound = 1; });
    const QString missing = dataFolder.path() + QStringLiteral("/gone.wav");
    Find<QLineEdit>(dialog, "soundPathEdit")->setText(missing);
    Click(dialog, "testSoundButton");
    // The message text is the shared template filled with the missing path.
    EXPECT_EQ(messages, QStringList{texts().text(DialogText::SoundFileMissing).arg(missing)});
    EXPECT_TRUE(sounds.played.isEmpty());

    Find<QLineEdit>(dialog, "soundPathEdit")->setText(settings().soundFiles[DefaultSound]);
    Click(dialog, "testSoundButton");
    EXPECT_EQ(sounds.played, QStringList{settings().soundFiles[DefaultSound]});
    // The default sound plays, and the message count stays at the one from the missing file.
    EXPECT_EQ(messages.size(), 1) << "a file that is there plays without a word";
}

// The opener records every page asked for and returns browser, which decides whether the desktop
// showed the page.
TEST_F(NoteDialogTest, F1WithoutABrowserShowsTheHelpInAWindowOfItsOwn)
{
    QList<QUrl> asked;
    bool browser = false;
    const HelpOpener opener([&](const QUrl &page) {
        asked.append(page);
        return browser;
    });
    // Returns the top-level widget named helpWindow, or null when none is open.
    const auto helpWindow = [] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == QStringLiteral("helpWindow"))
                return widget;
        }
        return static_cast<QWidget *>(nullptr);
    };
    NoteDialog *dialog = OpenNew();
    // With a browser reported, F1 asks for the program's help page and no window of its own opens.
    browser = true;
    Type(dialog, Qt::Key_F1);
    const QString help = settings().programDir + QStringLiteral("help.html");
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0], QUrl::fromLocalFile(help));
    EXPECT_EQ(helpWindow(), nullptr) << "a browser shows the page itself";
    // Without a browser, a second F1 asks again and then opens the help in a window of its own,
    // with no message.
    browser = false;
    Type(dialog, Qt::Key_F1);
    EXPECT_EQ(asked.size(), 2);
    QPointer<QWidget> window = helpWindow();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(messages.isEmpty());
    window->close();
    // The window is gone once the deferred deletes run, so closing it also frees it, which the
    // null QPointer shows.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window);
}

// --- life cycle

TEST_F(NoteDialogTest, OkOnANewNoteAddsSavesAndShowsADueNoteAtOnce)
{
    // The new-note dialog counts as open and is titled for a new note; after OK the program's
    // new-note dialog is reset and the count is back to 0.
    QPointer<NoteDialog> dialog = OpenNew();
    EXPECT_EQ(dialog->windowTitle(), texts().text(DialogText::NewNoteTitle));
    EXPECT_EQ(NoteDialog::openCount(), 1);
    Find<NoteTextBox>(dialog, "textBox")->setPlainText(QStringLiteral("Due now"));
    Click(dialog, "okButton");
    FinishClosing();
    EXPECT_TRUE(dialog.isNull());
    EXPECT_EQ(program->newNoteDialog(), nullptr);
    EXPECT_EQ(NoteDialog::openCount(), 0);
    ASSERT_EQ(notes().count(), 1);
    // The notes file is written on OK, so nothing is left marked as modified.
    EXPECT_EQ(notes().isModified(), 0) << "notes.lst is written at once";
    EXPECT_EQ(lastNote()->record.remindCountdown, -1);
    // A note due now gets its window during the close, with no separate alarm pass called by the
    // test.
    EXPECT_NE(windowOf(lastNote()), nullptr) << "the closing dialog ran the alarm pass";
}

TEST_F(NoteDialogTest, AnEditedNoteIsMarkedWhileOpenAndReleasedAfter)
{
    // Due at 23:00 and marked closed, so it has been shown today and its alarm is done for today.
    const NoteEntry *node = addNote(2, [](Note &note) { note.alarmTime = encodeTime(23, 0, 0); });
    notes().markClosed(node->id()); // shown today already
    QPointer<NoteDialog> dialog = OpenStored(node);
    // While the edit is open the program lists exactly this dialog and marks the entry as being
    // edited.
    EXPECT_EQ(program->editDialogs(), QList<NoteDialog *>{dialog.data()});
    EXPECT_EQ(dialog->windowTitle(), texts().text(DialogText::EditNoteTitle));
    EXPECT_EQ(node->editing, 1);
    Find<NoteTextBox>(dialog, "textBox")->setPlainText(QStringLiteral("Changed"));
    Click(dialog, "okButton");
    FinishClosing();
    EXPECT_TRUE(dialog.isNull());
    EXPECT_TRUE(program->editDialogs().isEmpty());
    EXPECT_EQ(node->editing, 0);
    // After the edit both flags are clear: editing is 0 and fired is 0.
    EXPECT_EQ(node->fired, 0);
    Note note;
    storedToNote(node->record, note);
    EXPECT_EQ(note.header, QStringLiteral("Changed"));
}

// If a note reaches the desktop while its dialog is open, OK stores nothing and shows one message;
// what happens next depends on the opener.
TEST_F(NoteDialogTest, ANoteThatCameOntoTheDesktopIsNotStored)
{
    const NoteEntry *node = addNote(2, [](Note &note) { note.header = QStringLiteral("Old"); });
    Note copy;
    storedToNote(node->record, copy);
    QPointer<NoteDialog> fromWindow = Open(NoteDialog::Mode::EditFromWindow, copy, node);
    Find<NoteTextBox>(fromWindow, "textBox")->setPlainText(QStringLiteral("New"));
    // The entry is marked shown after the dialog opened, as if its window had come up meanwhile.
    notes().markShown(node->id());
    Click(fromWindow, "okButton");
    FinishClosing();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], texts().text(DialogText::NoteOnDesktopUnchangeable));
    // A dialog opened from the note window stays open so the user can cancel it; the stored header
    // is still "Old".
    EXPECT_FALSE(fromWindow.isNull()) << "a dialog from the note window stays open";
    Note stored;
    storedToNote(node->record, stored);
    EXPECT_EQ(stored.header, QStringLiteral("Old"));
    Click(fromWindow, "cancelButton");
    FinishClosing();

    // Opened from the editor, the same situation closes the dialog, after a second message.
    QPointer<NoteDialog> fromEditor = OpenStored(node);
    notes().markShown(node->id());
    Click(fromEditor, "okButton");
    FinishClosing();
    EXPECT_TRUE(fromEditor.isNull()) << "a dialog from the Notes Editor closes";
    EXPECT_EQ(messages.size(), 2);
}

// Removing the entry closes its open dialog without storing the typed text and without any
// message.
TEST_F(NoteDialogTest, ADialogWhoseNoteIsDeletedClosesWithoutStoringIt)
{
    const NoteEntry *node = addNote(2);
    const NoteId id = node->id();
    Note copy;
    storedToNote(node->record, copy);
    QPointer<NoteDialog> dialog = Open(NoteDialog::Mode::EditFromWindow, copy, node);
    Find<NoteTextBox>(dialog, "textBox")->setPlainText(QStringLiteral("Typed"));
    notes().remove(id);
    // The removal closed the dialog; handling the deferred deletes frees it, so the QPointer turns
    // null.
    FinishClosing();
    EXPECT_TRUE(dialog.isNull());
    EXPECT_EQ(notes().count(), 0);
    EXPECT_FALSE(notes().contains(id));
    EXPECT_TRUE(messages.isEmpty());
}

} // namespace

// --- the Advanced Alarm Settings page

namespace {

// These tests drive the advanced page, whose controls take effect only while its group box is
// checked.
class AdvancedAlarmTest : public NoteDialogTest
{
protected:
    // Checking the group box turns the page on, just as its check mark does.
    static void TurnOn(NoteDialog *dialog) { Find<QGroupBox>(dialog, "advancedAlarmGroup")->setChecked(true); }
};

TEST_F(AdvancedAlarmTest, LastDayOfEveryMonthAtFiveIsStoredAndReopensOnThePage)
{
    NoteDialog *dialog = OpenNew();
    TurnOn(dialog);
    // With the page on, the quick-alarm title says that it is disabled and the kind combo cannot
    // be used.
    EXPECT_EQ(Find<QLabel>(dialog, "alarmTitleLabel")->text(), texts().text(DialogText::QuickAlarmDisabled));
    EXPECT_FALSE(Find<QComboBox>(dialog, "alarmKindCombo")->isEnabled());
    Find<QDateEdit>(dialog, "wizardStartDate")->setDate(QDate(2014, 12, 22));
    Find<QTimeEdit>(dialog, "wizardStartTime")->setTime(QTime(17, 0));
    Choose(Find<QComboBox>(dialog, "wizardFrequency"), 1);     // Monthly
    Choose(Find<QComboBox>(dialog, "wizardSchedule"), 1);      // Last day of the month
    // 22 December 2014, 09:00: the next three come live under the rule.
    const QString next = Find<QLabel>(dialog, "wizardNextMoments")->text();
    // Three moments joined by two separators, the first on 31 December 2014 at 17:00, the last day
    // of the start month.
    EXPECT_EQ(next.count(QLatin1Char(';')), 2) << next.toStdString();
    EXPECT_TRUE(next.startsWith(dateTimeToStr(encodeDateTime(2014, 12, 31, 17, 0, 0)))) << next.toStdString();
    const NoteEntry *node = Confirm(dialog);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->record.alarmKind, AlarmKind::Wizard);
    // The rule is stored as text, its start moment followed by a monthly rule on the month's last
    // day.
    EXPECT_EQ(wizardRuleOf(node->record), QStringLiteral("DTSTART:20141222T170000\nRRULE:FREQ=MONTHLY;BYMONTHDAY=-1"));

    // Reopened, the page is on again with the same schedule, so the rule text is read back into
    // the controls.
    NoteDialog *reopened = OpenStored(node);
    EXPECT_TRUE(Find<QGroupBox>(reopened, "advancedAlarmGroup")->isChecked());
    EXPECT_EQ(Find<QComboBox>(reopened, "wizardSchedule")->currentIndex(), 1);
    EXPECT_EQ(Find<QLabel>(reopened, "alarmTitleLabel")->text(), texts().text(DialogText::QuickAlarmDisabled));
    // A stored wizard note stays one through an OK that changes nothing.
    EXPECT_EQ(Confirm(reopened)->record.alarmKind, AlarmKind::Wizard);
}

// Off, the whole page is greyed, the repeat choices too; on, they follow the
// choice of an end.
TEST_F(AdvancedAlarmTest, ThePageIsGreyedWhileTheWizardIsOff)
{
    // Choices made while the page is off are kept but stay disabled; turning the page off again
    // greys the frequency and the end date.
    NoteDialog *dialog = OpenNew();
    auto *repeat = Find<QRadioButton>(dialog, "wizardWithoutEnd");
    auto *frequency = Find<QComboBox>(dialog, "wizardFrequency");
    // Setting an end choice while the page is off must not enable the frequency.
    repeat->setChecked(true); // an edit while off
    EXPECT_FALSE(frequency->isEnabled());
    TurnOn(dialog);
    EXPECT_TRUE(frequency->isEnabled());
    Find<QGroupBox>(dialog, "advancedAlarmGroup")->setChecked(false);
    EXPECT_FALSE(frequency->isEnabled());
    EXPECT_FALSE(Find<QDateEdit>(dialog, "wizardEndDate")->isEnabled());
}

// A rule that ended before today has no coming moment: the problem line says so, OK stores nothing
// and the dialog stays visible.
TEST_F(AdvancedAlarmTest, ARuleThatNeverComesDueIsRefusedWithALine)
{
    NoteDialog *dialog = OpenNew();
    TurnOn(dialog);
    Find<QDateEdit>(dialog, "wizardStartDate")->setDate(QDate(2014, 1, 1));
    Find<QRadioButton>(dialog, "wizardUntil")->setChecked(true);
    // The end date lies after the start but before the fixture's current day, so no moment
    // remains.
    Find<QDateEdit>(dialog, "wizardEndDate")->setDate(QDate(2014, 6, 1)); // ended before today
    EXPECT_EQ(Find<QLabel>(dialog, "wizardProblem")->text(), texts().text(DialogText::WizardNeverDue));
    const int before = notes().count();
    Click(dialog, "okButton");
    FinishClosing();
    EXPECT_EQ(notes().count(), before) << "nothing is stored";
    EXPECT_TRUE(dialog->isVisible());
    Click(dialog, "cancelButton");
    FinishClosing();
}

// Every named control on the page needs a non-blank accessible name; unnamed widgets, Qt's own
// parts (qt_ prefix) and labels are skipped.
TEST_F(AdvancedAlarmTest, EveryControlOfThePageHasAnAccessibleName)
{
    NoteDialog *dialog = OpenNew();
    TurnOn(dialog);
    // findChildren reaches every descendant of the page, including controls inside nested layouts
    // and groups.
    for (const QWidget *control : Find<QWidget>(dialog, "advancedAlarmPage")->findChildren<QWidget *>()) {
        // Qt's own parts of a control (a spin box's line edit) speak for it.
        if (control->objectName().isEmpty() || control->objectName().startsWith(QLatin1String("qt_"))
            || qobject_cast<const QLabel *>(control))
            continue;
        // queryAccessibleInterface takes a non-const pointer; the cast only serves the query.
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(const_cast<QWidget *>(control));
        ASSERT_NE(face, nullptr);
        EXPECT_FALSE(face->text(QAccessible::Name).trimmed().isEmpty()) << control->objectName().toStdString();
    }
    Click(dialog, "cancelButton");
    FinishClosing();
}

} // namespace
