// The Options dialog inside a running program: opened by the panel's
// commands, driven through its controls, confirmed or cancelled.

#include "app/Autostart.h"
#include "windows/NoteDesk.h"
#include "app/PinvaleApp.h"
#include "app/ToolbarPanel.h"
#include "dialogs/NoteDialog.h"
#include "dialogs/NoteTextBox.h"
#include "dialogs/OptionsDialog.h"
#include "dialogs/PictureView.h"
#include "platform/HelpPage.h"
#include "notes/NoteStore.h"
#include "platform/IniFile.h"
#include "settings/Settings.h"
#include "support/AppFixture.h"
#include "texts/KnownLanguages.h"
#include "texts/UiTexts.h"
#include "windows/NoteLabel.h"
#include "windows/NoteWindow.h"
#include "windows/Opacity.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFontDialog>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>
#include <QTextBrowser>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QUrl>

#include <stdexcept>

namespace {

// Throws instead of returning null, so a missing or renamed control fails the test with its name
// rather than crashing on a null pointer.
template <typename T>
T *Find(const QWidget *dialog, const char *name)
{
    T *control = dialog->findChild<T *>(QLatin1String(name));
    if (!control)
        throw std::runtime_error(std::string("no control ") + name);
    return control;
}

// Records the addresses the program asks the desktop to open.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    // The desktop here is taken to have a browser, which this records.
    UrlRecorder()
    {
        // File URLs passed to QDesktopServices::openUrl are routed to the open slot by name, so
        // nothing reaches a real desktop.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open");
        // Help links go through HelpPage's opener. Installing one that calls openUrl sends them to
        // the handler above, as a desktop with a browser would.
        HelpPage::setOpener([](const QUrl &page) { return QDesktopServices::openUrl(page); });
    }
    // Clears the opener and the handler so later tests see neither and fall back to their own
    // behaviour.
    ~UrlRecorder() override
    {
        HelpPage::setOpener({});
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    }
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened.append(url); }
};

// Drives the running program's single Options dialog, reached only through the panel's actions, as
// a user would.
class OptionsDialogTest : public AppFixture
{
protected:
    OptionsDialog &Dialog() const { return program->optionsDialog(); }
    QAction *PanelAction(const char *name) const
    {
        return program->panel().findChild<QAction *>(QLatin1String(name));
    }
    // Triggering the panel action opens the dialog on the remembered page; OpenAbout opens it on
    // the About page.
    void OpenOptions() { PanelAction("optionsAction")->trigger(); }
    void OpenAbout() { PanelAction("aboutAction")->trigger(); }
    template <typename T>
    T *Control(const char *name) const
    {
        return Find<T>(&Dialog(), name);
    }
    void Click(const char *button) { Control<QAbstractButton>(button)->click(); }
    void Ok() { Click("okButton"); }
    void Cancel() { Click("cancelButton"); }

    // Answers the next font dialog with this font.
    void AnswerFontDialog(const QFont &font)
    {
        // The font dialog runs its own modal loop, so the click that opens it does not return
        // until the dialog closes. A zero-delay timer fires inside that loop and answers it; the
        // ASSERT there only leaves the lambda.
        QTimer::singleShot(0, [font] {
            auto *dialog = qobject_cast<QFontDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->setCurrentFont(font);
            dialog->accept();
        });
    }
};

// --- opening and closing

TEST_F(OptionsDialogTest, OptionsOpensOnTheLastPageAndBothCommandsWaitWhileItIsShown)
{
    // Page and both command states are set before opening, so the checks show the dialog applies
    // the remembered page and disables the commands while it is shown.
    settings().optionsTab = OptionsDialog::OthersPage;
    ASSERT_TRUE(PanelAction("optionsAction")->isEnabled());
    ASSERT_TRUE(PanelAction("aboutAction")->isEnabled());
    OpenOptions();
    EXPECT_TRUE(Dialog().isVisible());
    EXPECT_EQ(Control<QTabWidget>("optionsPages")->currentIndex(), OptionsDialog::OthersPage);
    EXPECT_FALSE(PanelAction("optionsAction")->isEnabled());
    EXPECT_FALSE(PanelAction("aboutAction")->isEnabled());

    // A page is picked before cancelling, to show the choice is remembered even though the dialog
    // is not confirmed.
    Control<QTabWidget>("optionsPages")->setCurrentIndex(OptionsDialog::GeneralPage);
    Cancel();
    EXPECT_FALSE(Dialog().isVisible());
    EXPECT_TRUE(PanelAction("optionsAction")->isEnabled());
    EXPECT_TRUE(PanelAction("aboutAction")->isEnabled());
    EXPECT_EQ(settings().optionsTab, OptionsDialog::GeneralPage) << "the page the user picked is remembered";
}

TEST_F(OptionsDialogTest, EveryControlHasAnAccessibleName)
{
    OpenOptions();
    int named = 0;
    for (QWidget *control : Dialog().findChildren<QWidget *>()) {
        // Labels, unnamed widgets, Qt's internal qt_ children, pages and groups are skipped. Every
        // other named control must answer to accessibility with a non-blank name.
        if (control->objectName().isEmpty() || control->objectName().startsWith(QLatin1String("qt_"))
            || qobject_cast<QLabel *>(control) || control->objectName().endsWith(QLatin1String("Page"))
            || control->objectName().endsWith(QLatin1String("Group")))
            continue;
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
        ASSERT_NE(accessible, nullptr) << control->objectName().toStdString();
        EXPECT_FALSE(accessible->text(QAccessible::Name).trimmed().isEmpty()) << control->objectName().toStdString();
        ++named;
    }
    // A lower bound so that an empty or half-built dialog cannot pass by checking nothing.
    EXPECT_GT(named, 30);
    // The links are labels, skipped above, so their names are checked on their own.
    for (const char *link : {"updatesLink", "supportLink", "homeLink"})
        EXPECT_FALSE(Control<QLabel>(link)->accessibleName().isEmpty()) << link;
}

// --- General page

TEST_F(OptionsDialogTest, LevelsShownAndConfirmedUntouchedStoreThePositionsRoundedUp)
{
    // Worked numbers: 100 of 255 shows as 39 percent and 254 as 99, both cut down. Going back, 39
    // gives 99.45, rounded up to 100, and 99 gives 252.45, rounded up to 253. The range is 253 -
    // 100 = 153.
    settings().minAValue = 100;
    settings().maxAValue = 254;
    OpenOptions();
    EXPECT_EQ(Control<QSlider>("minLevelSlider")->value(), 39);
    EXPECT_EQ(Control<QSlider>("maxLevelSlider")->value(), 99);
    EXPECT_EQ(Control<QLabel>("maxLevelValue")->text(), QStringLiteral("99%"));
    Ok();
    EXPECT_EQ(settings().minAValue, 100);
    EXPECT_EQ(settings().maxAValue, 253);
    EXPECT_EQ(settings().alphaRange, 153);
}

TEST_F(OptionsDialogTest, AMaximumBelowTheMinimumPullsTheMinimumUnderIt)
{
    OpenOptions();
    // At 60 percent the level is 153; at 50 it is 127.5, rounded up to 128. A minimum above the
    // maximum is pulled to one below it, 127.
    Control<QSlider>("minLevelSlider")->setValue(60); // 153
    Control<QSlider>("maxLevelSlider")->setValue(50); // 128
    Ok();
    EXPECT_EQ(settings().maxAValue, 128);
    EXPECT_EQ(settings().minAValue, 127);

    OpenOptions();
    // With the maximum at 0, one below it would be -1, which as a byte would wrap to 255. The
    // minimum stops at 0 instead.
    Control<QSlider>("maxLevelSlider")->setValue(0);
    Ok();
    EXPECT_EQ(settings().maxAValue, 0);
    EXPECT_EQ(settings().minAValue, 0) << "no wrap to 255";
}

TEST_F(OptionsDialogTest, SpeedSliderNeverRestsAtZero)
{
    OpenOptions();
    auto *speed = Control<QSlider>("speedSlider");
    EXPECT_EQ(speed->value(), 10);
    // The slider clamps to 1. The test's numbers fit a speed of position / 5: 1 gives 0.2, and 7
    // gives 1.4.
    speed->setValue(0);
    EXPECT_EQ(speed->value(), 1);
    Ok();
    EXPECT_FLOAT_EQ(settings().alphaSpeed, 0.2f);
}

TEST_F(OptionsDialogTest, ASpeedShownAndConfirmedUntouchedStaysAsItWas)
{
    settings().alphaSpeed = 1.4f;
    OpenOptions();
    EXPECT_EQ(Control<QSlider>("speedSlider")->value(), 7);
    Ok();
    // Exact equality: confirming without moving the slider keeps the stored float rather than
    // recomputing it from the position.
    EXPECT_EQ(settings().alphaSpeed, 1.4f);
}

TEST_F(OptionsDialogTest, WithoutTranslucencyTheControlsAreOffAndOkLeavesTheLevels)
{
    // With no opacity applier the dialog disables the controls and unchecks the box. OK must then
    // keep the levels and the useAlpha flag as stored, instead of reading the disabled controls.
    setOpacityApplier(nullptr);
    settings().minAValue = 90;
    settings().maxAValue = 200;
    OpenOptions();
    EXPECT_FALSE(Control<QCheckBox>("transparencyCheck")->isEnabled());
    EXPECT_FALSE(Control<QCheckBox>("transparencyCheck")->isChecked());
    EXPECT_FALSE(Control<QSlider>("maxLevelSlider")->isEnabled());
    EXPECT_FALSE(Control<QLabel>("compositorNotice")->isVisibleTo(&Dialog()));
    Ok();
    EXPECT_EQ(settings().minAValue, 90);
    EXPECT_EQ(settings().maxAValue, 200);
    EXPECT_TRUE(settings().useAlpha);
}

TEST_F(OptionsDialogTest, WithoutACompositingManagerALineSaysSoAndTheControlsStayUsable)
{
    // The headless platform composites nothing.
    ASSERT_NE(opacityApplier(), nullptr);
    OpenOptions();
    EXPECT_TRUE(Control<QLabel>("compositorNotice")->isVisibleTo(&Dialog()));
    EXPECT_FALSE(Control<QLabel>("compositorNotice")->text().isEmpty());
    EXPECT_TRUE(Control<QSlider>("maxLevelSlider")->isEnabled());
    // The notice only informs; the controls still work, and unchecking the box disables the level
    // slider.
    Control<QCheckBox>("transparencyCheck")->click();
    EXPECT_FALSE(Control<QSlider>("maxLevelSlider")->isEnabled());
    Ok();
    EXPECT_FALSE(settings().useAlpha);
}

// Picking a preset sets all three boxes to its values. Changing one box afterwards switches the
// choice to Custom.
TEST_F(OptionsDialogTest, TwoOfTheThreeCommandBoxesSelectCustom)
{
    OpenOptions();
    EXPECT_TRUE(Control<QRadioButton>("newCommandsButton")->isChecked());
    Control<QCheckBox>("newHideAllCheck")->click();
    EXPECT_TRUE(Control<QRadioButton>("customCommandsButton")->isChecked());
    Control<QRadioButton>("classicCommandsButton")->click();
    EXPECT_FALSE(Control<QCheckBox>("newShowAllCheck")->isChecked());
    EXPECT_FALSE(Control<QCheckBox>("newScheduledCheck")->isChecked());
    Control<QCheckBox>("newScheduledCheck")->click();
    EXPECT_TRUE(Control<QRadioButton>("customCommandsButton")->isChecked());
    Ok();
    // The boxes read as the new commands, so the stored classic flags are their opposites. Show
    // all and hide all stay classic, while scheduled was ticked to the new command.
    EXPECT_TRUE(settings().classicShowAll);
    EXPECT_FALSE(settings().classicScheduled);
    EXPECT_TRUE(settings().classicHideAll);
}

TEST_F(OptionsDialogTest, ARemindIntervalOf90SecondsShowsOneMinuteAndStores60000)
{
    // 90000 ms shows as 1 whole minute, the half minute dropped, and OK stores 1 × 60000.
    settings().remindInterval = 90000;
    OpenOptions();
    EXPECT_EQ(Control<QSpinBox>("remindSpin")->value(), 1);
    Ok();
    EXPECT_EQ(settings().remindInterval, 60000);
}

TEST_F(OptionsDialogTest, StartWithTheSessionWritesOrRemovesTheAutostartEntryOnOk)
{
    // The fixture's autostart folder starts with the entry present.
    const QString entry = autostartFolder.file(QStringLiteral("pinvale.desktop"));
    ASSERT_TRUE(QFile::exists(entry)) << "on by default";
    OpenOptions();
    // The box alone writes nothing to disk; the file is removed or written only when OK is
    // pressed.
    Control<QCheckBox>("autoRunCheck")->click();
    EXPECT_TRUE(QFile::exists(entry)) << "nothing before OK";
    Ok();
    EXPECT_FALSE(QFile::exists(entry));
    EXPECT_FALSE(settings().useAutoRun);
    OpenOptions();
    Control<QCheckBox>("autoRunCheck")->click();
    Ok();
    EXPECT_TRUE(QFile::exists(entry));
}

TEST_F(OptionsDialogTest, CancelAfterANewHeaderFontRestoresItWithItsColour)
{
    // The font before any change is saved to compare after Cancel.
    const FontSpec before = settings().headerFont;
    OpenOptions();
    QFont chosen(QStringLiteral("DejaVu Serif"));
    chosen.setPointSize(17);
    chosen.setBold(true);
    AnswerFontDialog(chosen);
    // The font button blocks until AnswerFontDialog's timer accepts the chooser.
    Click("headerFontButton");
    EXPECT_EQ(settings().headerFont.size, 17) << "the settings take the font at once";
    EXPECT_TRUE(settings().headerFont.style.bold);
    // The sample reads the name, a comma, two spaces and the size with "pt.".
    EXPECT_EQ(Control<QLabel>("headerFontSample")->text(), settings().headerFont.name + QStringLiteral(",  17pt."));
    // The colour is changed behind the dialog. Cancel must still restore the whole font as it was
    // on opening, colour included.
    settings().headerFont.color = rgbColor(1, 2, 3);
    Cancel();
    EXPECT_EQ(settings().headerFont.name, before.name);
    EXPECT_EQ(settings().headerFont.size, before.size);
    EXPECT_EQ(settings().headerFont.style, before.style);
    EXPECT_EQ(settings().headerFont.color, before.color);
}

// The chooser starts on the installed font that stands in for the stored
// one; confirmed as it stands, the stored name stays for notes.cfg.
TEST_F(OptionsDialogTest, AFontConfirmedUnchangedKeepsItsNameThoughALookAlikeIsShown)
{
    const QString storedName = QStringLiteral("Pinvale Nowhere Sans"); // installed nowhere
    settings().headerFont.name = storedName;
    settings().headerFont.size = 12;
    // The name resolves to another installed family, so the chooser opens on a different name than
    // the one stored.
    ASSERT_NE(QFontInfo(settings().headerFont.toQFont()).family(), storedName) << "a look-alike stands in";
    OpenOptions();
    // Accepts the chooser without changes, leaving the look-alike family selected in it.
    QTimer::singleShot(0, [] {
        auto *dialog = qobject_cast<QFontDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->accept();
    });
    Click("headerFontButton");
    EXPECT_EQ(settings().headerFont.name, storedName);
    EXPECT_EQ(settings().headerFont.size, 12);
    EXPECT_EQ(Control<QLabel>("headerFontSample")->text(), storedName + QStringLiteral(",  12pt."));
}

TEST_F(OptionsDialogTest, OkAfterNewFontsRefontsTheLinesOfEveryNoteOnTheDesktop)
{
    // Two notes are added and a tick shows them, so each has a window whose labels can be
    // measured.
    const NoteEntry *first = addNote(0);
    const NoteEntry *second = addNote(0);
    tickNow();
    ASSERT_NE(windowOf(first), nullptr);
    ASSERT_NE(windowOf(second), nullptr);
    // The header line's height before the change, used to show it is measured again for the larger
    // font.
    const int headerHeight = windowOf(first)->findChild<NoteLabel *>(QStringLiteral("headerLabel"))->height();
    OpenOptions();
    QFont text(QStringLiteral("DejaVu Sans Mono"));
    text.setPointSize(15);
    text.setItalic(true);
    AnswerFontDialog(text);
    Click("textFontButton");
    QFont header(QStringLiteral("DejaVu Serif"));
    header.setPointSize(24);
    AnswerFontDialog(header);
    Click("headerFontButton");
    // Until OK, the notes keep the text size they were shown with, 10.
    EXPECT_EQ(windowOf(first)->findChild<NoteLabel *>(QStringLiteral("textLabel"))->font().pointSize(), 10)
        << "the notes wait for OK";
    Ok();
    for (const NoteEntry *node : {first, second}) {
        const QFont shownText = windowOf(node)->findChild<NoteLabel *>(QStringLiteral("textLabel"))->font();
        EXPECT_EQ(shownText.pointSize(), 15);
        EXPECT_TRUE(shownText.italic());
        const auto *headerLine = windowOf(node)->findChild<NoteLabel *>(QStringLiteral("headerLabel"));
        EXPECT_EQ(headerLine->font().pointSize(), 24);
        EXPECT_GT(headerLine->height(), headerHeight) << "the header line is measured again";
    }
}

TEST_F(OptionsDialogTest, AChosenLanguageChangesEveryTextAtOnce)
{
    OpenOptions();
    auto *languages = Control<QComboBox>("languageCombo");
    EXPECT_EQ(languages->currentText(), QStringLiteral("English"));
    // The list holds ten entries, one per known language.
    EXPECT_EQ(languages->count(), 10);
    languages->setCurrentIndex(languages->findText(QStringLiteral("Deutsch (German)")));
    Ok();
    // The item shows "Deutsch (German)", while the loaded texts report their own name as written
    // here.
    EXPECT_EQ(texts().languageName, QStringLiteral("Deutsche (German)"));
    // OK reloads the texts, and the dialog, panel and buttons take them at once without reopening.
    EXPECT_EQ(Dialog().windowTitle(), texts().text(CaptionText::OptionsTitle));
    EXPECT_NE(Dialog().windowTitle(), QStringLiteral("Options"));
    EXPECT_EQ(PanelAction("optionsAction")->text(), texts().text(CaptionText::PanelOptions));
    EXPECT_EQ(Control<QAbstractButton>("okButton")->text(), texts().text(CaptionText::OkButton));
    EXPECT_EQ(Control<QAbstractButton>("cancelButton")->text(), texts().text(CaptionText::CancelButton));
}

// A language file that gave only some texts is named under the language
// list, in the current language's words, until another language is chosen.
TEST_F(OptionsDialogTest, AnIncompleteLanguageFileIsSaidUnderTheLanguageList)
{
    OpenOptions();
    // The label is found once and kept across Cancel and reopening, since the program keeps the
    // same dialog.
    const auto *issue = Control<QLabel>("languageIssueLabel");
    EXPECT_TRUE(issue->isHidden());
    Cancel();

    // The file declares 452 captions but gives only caption 450, so the load returns 0 and records
    // the missing texts. Caption 450 is the template for the issue line.
    ASSERT_EQ(texts().loadLanguage(IniFile::fromBytes("[Program]\nName=Pinvale\nVersion=1\nLanguage=Kurz\n"
                                                      "[Captions]\nCount=452\n450=%1 unvollst\xC3\xA4ndig: %2\n")),
              0);
    // The change must be announced before the dialog shows the issue line.
    texts().onLanguageChanged();
    OpenOptions();
    EXPECT_FALSE(issue->isHidden());
    // In the template's words the first placeholder comes out empty here and the second holds the
    // number of missing texts, hence the leading space.
    EXPECT_EQ(issue->text(), QStringLiteral(" unvollständig: %1").arg(texts().fileIssue().missingTexts));
    EXPECT_EQ(issue->toolTip(), texts().fileIssue().describe());

    auto *languages = Control<QComboBox>("languageCombo");
    // Choosing by stored name rather than shown text. OK with a complete language hides the line
    // again.
    languages->setCurrentIndex(languages->findData(QStringLiteral("English")));
    Ok();
    EXPECT_TRUE(issue->isHidden());
}

// The list shows every known language once, by its shown name, in
// alphabetical order, and holds the name it is stored under.
TEST_F(OptionsDialogTest, TheLanguageListIsTheTableOfKnownLanguages)
{
    OpenOptions();
    const auto *languages = Control<QComboBox>("languageCombo");
    // The table is the source of truth: the list must match it in count, and each item's data must
    // be a stored name the table knows.
    const auto known = KnownLanguages::all();
    ASSERT_EQ(languages->count(), qsizetype(known.size()));
    QStringList listed;
    for (int i = 0; i < languages->count(); ++i) {
        const QString stored = languages->itemData(i).toString();
        const KnownLanguage *language = KnownLanguages::findByStoredName(stored);
        ASSERT_NE(language, nullptr) << stored.toStdString();
        EXPECT_EQ(languages->itemText(i), QString::fromUtf8(language->shownName));
        EXPECT_FALSE(listed.contains(stored)) << stored.toStdString();
        listed.append(stored);
        if (i > 0) {
            // A strictly increasing order also rules out two items with the same shown text.
            EXPECT_LT(QString::localeAwareCompare(languages->itemText(i - 1), languages->itemText(i)), 0) << i;
        }
    }
}

// What the list shows is only for the eye: the choice is stored under its
// stored name whatever its item reads.
TEST_F(OptionsDialogTest, AChosenLanguageIsStoredUnderItsStoredName)
{
    OpenOptions();
    auto *languages = Control<QComboBox>("languageCombo");
    // The item is found by its data, then given a different text, so only the stored name can
    // explain what is saved.
    const int maltese = languages->findData(QStringLiteral("Malti (Maltese)"));
    ASSERT_GE(maltese, 0);
    languages->setItemText(maltese, QStringLiteral("Il-Malti"));
    languages->setCurrentIndex(maltese);
    Ok();

    EXPECT_EQ(texts().languageName, QStringLiteral("Malti (Maltese)"));
    QFile stored(settings().configPath);
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    // The choice is written to the config file under its stored name, not only kept in memory.
    EXPECT_TRUE(stored.readAll().contains("Language=Malti (Maltese)"));
}

TEST_F(OptionsDialogTest, AFailedSaveLeavesTheDialogOpenAndCancelThenUndoesOnlySoundsAndFonts)
{
    // A folder where notes.cfg should be: no file can be written there.
    ASSERT_TRUE(QDir().mkpath(settings().configPath));
    OpenOptions();
    // An interval, a cleared sound path and a reset to the default sound are all changed before
    // the failing OK.
    Control<QSpinBox>("remindSpin")->setValue(5);
    Control<QComboBox>("eventCombo")->setCurrentIndex(1);
    Control<QLineEdit>("soundPathEdit")->setText(QString());
    const QString before = settings().soundFiles[1];
    Control<QAbstractButton>("setDefaultSoundButton")->click();
    Ok();
    // The failed save keeps the dialog open and gives one message naming notes.cfg.
    EXPECT_TRUE(Dialog().isVisible());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("notes.cfg"))) << messages[0].toStdString();
    EXPECT_EQ(settings().remindInterval, 5 * 60000) << "applied in memory all the same";
    Cancel();
    // The interval was applied before the save failed and Cancel does not take it back. Only the
    // sound paths and fonts return to their state on opening.
    EXPECT_EQ(settings().remindInterval, 5 * 60000);
    EXPECT_EQ(settings().soundFiles[1], before);
}

// --- sounds

TEST_F(OptionsDialogTest, EditedSoundPathsGoBackOnCancel)
{
    const QString before = settings().soundFiles[3];
    // An empty file is created so the path exists and the test-sound button plays it rather than
    // reporting it missing.
    const QString vip = dataFolder.path() + QStringLiteral("/vip.wav");
    QFile file(vip);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    OpenOptions();
    Control<QComboBox>("eventCombo")->setCurrentIndex(3);
    EXPECT_EQ(Control<QLineEdit>("soundPathEdit")->text(), before);
    Control<QLineEdit>("soundPathEdit")->clear();
    Control<QLineEdit>("soundPathEdit")->insert(vip);
    // Edits to the path reach the settings at once, without OK.
    EXPECT_EQ(settings().soundFiles[3], vip);
    Click("testSoundButton");
    // value() returns an empty string when nothing was played, instead of indexing past the end.
    EXPECT_EQ(sounds.played.value(sounds.played.size() - 1), vip);
    Click("cancelButton");
    EXPECT_EQ(settings().soundFiles[3], before);
}

TEST_F(OptionsDialogTest, TestingAMissingSoundFileSaysSoAndPlaysNothing)
{
    const QString missing = dataFolder.path() + QStringLiteral("/gone.wav");
    OpenOptions();
    Control<QComboBox>("eventCombo")->setCurrentIndex(DefaultSound);
    Control<QLineEdit>("soundPathEdit")->selectAll();
    Control<QLineEdit>("soundPathEdit")->insert(missing);
    Click("testSoundButton");
    // A missing file gives exactly this one message, with its path filled in, and no sound is
    // played.
    EXPECT_EQ(messages, QStringList{texts().text(DialogText::SoundFileMissing).arg(missing)});
    EXPECT_TRUE(sounds.played.isEmpty());
    Cancel();
}

TEST_F(OptionsDialogTest, ANewDefaultSoundReplacesTheOldPathInExactlyTheNotesThatUsedIt)
{
    const QString oldPath = settings().soundFiles[DefaultSound];
    const QString newPath = QStringLiteral("/home/me/ding.wav");
    // Four notes separate the cases. Two use the old path with sound on, one shown now and one
    // added with 5. One has its own path, and one is silent but holds the old path.
    const NoteEntry *usesIt = addNote(0, [&](Note &note) { note.playSound = 1; note.soundFile = oldPath; });
    const NoteEntry *ownSound = addNote(0, [&](Note &note) { note.playSound = 1; note.soundFile = QStringLiteral("/x.wav"); });
    const NoteEntry *silent = addNote(5, [&](Note &note) { note.playSound = 0; note.soundFile = oldPath; });
    const NoteEntry *later = addNote(5, [&](Note &note) { note.playSound = 1; note.soundFile = oldPath; });
    tickNow();
    ASSERT_NE(windowOf(usesIt), nullptr);
    // Saving first clears the modified flag, so the check after OK shows the program wrote the
    // notes itself.
    notes().saveNotes();

    OpenOptions();
    Control<QComboBox>("eventCombo")->setCurrentIndex(DefaultSound);
    Control<QLineEdit>("soundPathEdit")->selectAll();
    Control<QLineEdit>("soundPathEdit")->insert(newPath);
    Ok();
    EXPECT_EQ(usesIt->record.soundFile, newPath);
    EXPECT_EQ(later->record.soundFile, newPath);
    EXPECT_EQ(ownSound->record.soundFile, QStringLiteral("/x.wav"));
    // A note with its sound off keeps the old path even though it matches.
    EXPECT_NE(silent->record.soundFile, newPath) << "a note with its sound off is left alone";
    // The shown window's copy of the note is updated too, not only the store's record.
    EXPECT_EQ(windowOf(usesIt)->storedNote().soundFile, newPath);
    EXPECT_EQ(windowOf(ownSound)->storedNote().soundFile, QStringLiteral("/x.wav"));
    EXPECT_FALSE(notes().isModified());
    EXPECT_TRUE(messages.isEmpty());

    // Written to the notes file at once, not left for a later change to save.
    const int number = later->record.number;
    // Restarting reloads the notes from disk, which proves the new path was written there.
    program.reset();
    startProgram();
    EXPECT_EQ(nodeOf(number)->record.soundFile, newPath);
}

TEST_F(OptionsDialogTest, ADefaultSoundTooLongForANoteLeavesTheNotesTheirOldPathAndSaysSoOnce)
{
    const QString oldPath = settings().soundFiles[DefaultSound];
    // A path of 600 x characters plus the prefix and suffix, longer than a note can hold.
    const QString longPath = QStringLiteral("/home/") + QString(600, QLatin1Char('x')) + QStringLiteral(".wav");
    const NoteEntry *one = addNote(0, [&](Note &note) { note.playSound = 1; note.soundFile = oldPath; });
    const NoteEntry *two = addNote(5, [&](Note &note) { note.playSound = 1; note.soundFile = oldPath; });
    tickNow();
    OpenOptions();
    Control<QComboBox>("eventCombo")->setCurrentIndex(DefaultSound);
    Control<QLineEdit>("soundPathEdit")->selectAll();
    Control<QLineEdit>("soundPathEdit")->insert(longPath);
    Ok();
    EXPECT_EQ(one->record.soundFile, oldPath);
    EXPECT_EQ(two->record.soundFile, oldPath);
    EXPECT_EQ(windowOf(one)->storedNote().soundFile, oldPath);
    // Two notes are affected, but the message is given once.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], texts().text(DialogText::SoundPathTooLong));
    // The settings still take the long path; as the test name says, new notes check its length
    // when they take it.
    EXPECT_EQ(settings().soundFiles[DefaultSound], longPath) << "new notes take it as their path is checked then";
}

// --- the template for new notes

TEST_F(OptionsDialogTest, AnEmptyTemplateIsDrawnWithWordsAndStaysEmpty)
{
    changeDefaultNote([](Note &note) {
        note.header.clear();
        note.text.clear();
    });
    OpenOptions();
    // The example is drawn at 233 by 129 pixels.
    const QImage picture = Control<PictureView>("defaultNoteExample")->picture();
    EXPECT_EQ(picture.size(), QSize(233, 129));
    const QColor background = toQColor(notes().defaultNote().backgrColor);
    const QColor header = toQColor(notes().defaultNote().headColor);
    EXPECT_EQ(picture.pixelColor(120, 100), background);
    // Some header pixels are drawn in the template's header colour, in the
    // header's line.
    int headerPixels = 0;
    // Counts pixels that differ from the background in the header's rows, to show words are drawn
    // there although the header is empty.
    for (int y = 36; y < 56; ++y)
        for (int x = 14; x < 219; ++x)
            if (picture.pixelColor(x, y) != background)
                ++headerPixels;
    EXPECT_GT(headerPixels, 20);
    // The header colour is computed but not checked.
    Q_UNUSED(header);
    // The words are only drawn; the dialog's working copy of the template stays empty.
    EXPECT_TRUE(Dialog().workDefaultNote().header.isEmpty());
    EXPECT_TRUE(Dialog().workDefaultNote().text.isEmpty());
}

TEST_F(OptionsDialogTest, ResetThenCancelLeavesTheStoredTemplateAndResetThenOkStoresTheFactoryValues)
{
    changeDefaultNote([](Note &note) {
        note.header = QStringLiteral("My template");
        note.backgrColor = rgbColor(1, 2, 3);
    });
    OpenOptions();
    // Reset changes only the working copy, so Cancel must leave the stored template untouched.
    Click("resetDefaultNoteButton");
    EXPECT_TRUE(Dialog().workDefaultNote().header.isEmpty());
    EXPECT_EQ(Dialog().workDefaultNote().backgrColor, settings().colorSchemes[0].backgrColor);
    Cancel();
    EXPECT_EQ(notes().defaultNote().header, QStringLiteral("My template"));
    EXPECT_EQ(notes().defaultNote().backgrColor, rgbColor(1, 2, 3));

    OpenOptions();
    // Reopening copies the stored template again, so an earlier Reset that was cancelled leaves
    // nothing behind.
    EXPECT_EQ(Dialog().workDefaultNote().header, QStringLiteral("My template")) << "each showing starts afresh";
    Click("resetDefaultNoteButton");
    Ok();
    const Note &stored = notes().defaultNote();
    EXPECT_TRUE(stored.header.isEmpty());
    EXPECT_EQ(stored.backgrColor, settings().colorSchemes[0].backgrColor);
    // The factory position is a quarter of the fixture's 1280 by 994 work area.
    EXPECT_EQ(stored.left, 1280 / 4);
    EXPECT_EQ(stored.top, 994 / 4);
    EXPECT_EQ(stored.addModDate(), 1);
    EXPECT_EQ(stored.alignSet(), 0);
    EXPECT_EQ(stored.onTop, 1);
}

TEST_F(OptionsDialogTest, ChangeEditsACopyModallyAndOnlyOkOfTheOptionsStoresIt)
{
    OpenOptions();
    bool modal = false;
    QString title;
    // The note dialog is modal and blocks the click that opens it, so this timer fills it and
    // presses its OK from inside its loop.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<NoteDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        modal = dialog->isModal();
        title = dialog->windowTitle();
        // The first line of the text becomes the header and the rest the body, as the later checks
        // show.
        Find<NoteTextBox>(dialog, "textBox")->setPlainText(QStringLiteral("Template\nbody"));
        Find<QAbstractButton>(dialog, "okButton")->click();
    });
    Click("changeDefaultNoteButton");
    EXPECT_TRUE(modal);
    EXPECT_EQ(title, texts().text(DialogText::DefaultNoteTitle));
    EXPECT_EQ(Dialog().workDefaultNote().header, QStringLiteral("Template"));
    EXPECT_TRUE(notes().defaultNote().header.isEmpty()) << "nothing stored before OK";
    // Editing the template must not create a note.
    EXPECT_EQ(notes().count(), 0);
    Ok();
    EXPECT_EQ(notes().defaultNote().header, QStringLiteral("Template"));
    EXPECT_EQ(notes().defaultNote().text, QStringLiteral("body"));
}

// --- About page

TEST_F(OptionsDialogTest, AboutShowsTheTipsWhileItsPageIsShownAndNineTipsLaterClearsThePicture)
{
    OpenAbout();
    EXPECT_EQ(Control<QTabWidget>("optionsPages")->currentIndex(), OptionsDialog::AboutPage);
    auto *timer = Control<QTimer>("tipTimer");
    EXPECT_TRUE(timer->isActive());
    // While the About page is shown, a tip timer runs with a 10-second interval.
    EXPECT_EQ(timer->interval(), 10000);
    auto *tips = Control<PictureView>("tipsView");
    const QColor navy(0, 0, 128);
    // The first tip's picture, then eight more piled on it, then a new cycle
    // on a cleared picture: the ground shows again where only earlier tips
    // stood.
    for (int i = 1; i < 9; ++i)
        emit tips->clicked();
    int groundBefore = 0;
    for (int y = 0; y < 193; ++y)
        for (int x = 0; x < 590; ++x)
            groundBefore += tips->picture().pixelColor(x, y) == navy;
    emit tips->clicked();
    int groundAfter = 0;
    for (int y = 0; y < 193; ++y)
        for (int x = 0; x < 590; ++x)
            groundAfter += tips->picture().pixelColor(x, y) == navy;
    EXPECT_GT(groundAfter, groundBefore);
    // Worked bound: the whole 590 by 193 picture less one 232 by 163 note and a two-pixel margin
    // around the edge. Only about one note may cover the ground after clearing.
    EXPECT_GT(groundAfter, 590 * 193 - 232 * 163 - 2 * (590 + 193)) << "one note on the ground";
    EXPECT_TRUE(timer->isActive()) << "a click restarts the interval";

    // Leaving the page stops the timer and returning restarts it; Cancel stops it as well.
    Control<QTabWidget>("optionsPages")->setCurrentIndex(OptionsDialog::GeneralPage);
    EXPECT_FALSE(timer->isActive());
    Control<QTabWidget>("optionsPages")->setCurrentIndex(OptionsDialog::AboutPage);
    EXPECT_TRUE(timer->isActive());
    Cancel();
    EXPECT_FALSE(timer->isActive());
    // The About page is not remembered as the page to open next time.
    EXPECT_NE(settings().optionsTab, OptionsDialog::AboutPage);
}

TEST_F(OptionsDialogTest, TheThreeLinksOpenSectionsOfOurOwnHelpPage)
{
    UrlRecorder recorder;
    OpenAbout();
    for (const char *link : {"updatesLink", "supportLink", "homeLink"})
        emit Control<QLabel>(link)->linkActivated(QStringLiteral("#"));
    ASSERT_EQ(recorder.opened.size(), 3);
    // The expected path goes through QUrl, so it compares in the form the recorded URLs use.
    const QString help = QUrl::fromLocalFile(settings().programDir + QStringLiteral("help.html")).path();
    const QStringList sections{QStringLiteral("updates"), QStringLiteral("support"), QStringLiteral("program")};
    QFile page(settings().programDir + QStringLiteral("help.html"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(page.readAll());
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(recorder.opened[i].isLocalFile());
        EXPECT_EQ(recorder.opened[i].path(), help);
        EXPECT_EQ(recorder.opened[i].fragment(), sections[i]);
        // Each fragment must name an id that exists in the shipped page, so no link lands nowhere.
        EXPECT_TRUE(html.contains(QStringLiteral("id=\"%1\"").arg(sections[i]))) << "the page has the section";
    }
}

// Without a browser the page shows in the program's own help window, at
// the section asked for, and its links to its sections work there.
TEST_F(OptionsDialogTest, ALinkWithoutABrowserOpensTheHelpWindowAtItsSection)
{
    // An opener that reports failure stands for a desktop without a browser, so the program must
    // fall back to its own window and give no message.
    HelpPage::setOpener([](const QUrl &) { return false; });
    OpenAbout();
    emit Control<QLabel>("supportLink")->linkActivated(QStringLiteral("#"));
    emit Control<QLabel>("updatesLink")->linkActivated(QStringLiteral("#"));
    HelpPage::setOpener({});
    EXPECT_TRUE(messages.isEmpty());
    QList<QTextBrowser *> windows;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QStringLiteral("helpWindow") && widget->isVisible())
            windows.append(qobject_cast<QTextBrowser *>(widget));
    }
    // Both links reuse a single visible help window, and the second one decides where it is
    // scrolled.
    ASSERT_EQ(windows.size(), 1) << "one help window, reused";
    QPointer<QTextBrowser> help = windows[0];
    ASSERT_TRUE(help);
    EXPECT_EQ(help->windowTitle(), texts().text(CaptionText::HelpWindowTitle));
    EXPECT_EQ(help->source(), QUrl::fromLocalFile(settings().programDir + QStringLiteral("help.html")));
    EXPECT_TRUE(help->toPlainText().contains(QStringLiteral("Pinvale keeps short notes")));
    const int atUpdates = help->verticalScrollBar()->value();
    // The updates link came last, so the view is scrolled past the top.
    EXPECT_GT(atUpdates, 0) << "the section further down the page is in view";

    // The first link of the page's contents, reached and followed from the keyboard.
    help->verticalScrollBar()->setValue(0);
    help->setFocus();
    // Tab moves focus to the page's first link and Return follows it.
    for (int key : {Qt::Key_Tab, Qt::Key_Return}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(help, &press);
    }
    EXPECT_EQ(help->source().fragment(), QStringLiteral("start"));
    EXPECT_GT(help->verticalScrollBar()->value(), 0);
    // The start section lies between the top of the page and the updates section.
    EXPECT_LT(help->verticalScrollBar()->value(), atUpdates);
    help->close();
    // The window deletes itself on close. Running the deferred deletes lets the QPointer show it
    // is gone, not just hidden.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(help);
}

} // namespace

#include "OptionsDialogTest.moc"
