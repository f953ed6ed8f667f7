#pragma once
// The Options dialog: the program's settings (start with the session, the
// panel's commands, language, remind interval, fonts, transparency, event
// sounds), the template for new notes with its example picture, and the
// About page with its slideshow of tips. It lives as long as the program,
// hidden between uses, and shows itself modeless above other windows.
//
// Sound paths and fonts are edited in the settings at once, so a test plays
// the new sound and the fonts read as chosen; Cancel (or any closing but OK)
// puts them back. Everything else stays in the controls until OK.
//
// The handlers are split by concern:
//   OptionsDialog.cpp           creation, the controls, applyLanguage
//   OptionsDialogLifecycle.cpp  showing, OK, closing, pages, topmost band
//   OptionsDialogControls.cpp   fonts, sounds, transparency, notes commands
//   OptionsDialogAbout.cpp      the template's example, Change and Reset,
//                               the About page, tips and help links

#include "ProgramContext.h"
#include "texts/CaptionTexts.h"
#include "texts/HintTexts.h"
#include "notes/Note.h"
#include "platform/Font.h"
#include "platform/GlobalKeyGrabber.h"
#include "platform/ImageList.h"
#include "rules/NotePreviewLayout.h"
#include "rules/TipSlideshow.h"

#include <QDialog>
#include <array>
#include <functional>

class NoteDialog;
class PictureView;
class ShadowTitle;
class ShortcutSettingsBox;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;
class QTabWidget;
class QTimer;
class QVBoxLayout;

class OptionsDialog : public QDialog
{
    Q_OBJECT
public:
    enum Page { GeneralPage = 0, OthersPage = 1, AboutPage = 2 };

    // What the dialog needs of the program and must hear back from.
    struct Services
    {
        // A note dialog on a copy of the note, for the template of new
        // notes, not yet shown: the Options dialog runs it modally and
        // deletes it.
        std::function<NoteDialog *(const Note &)> openDefaultNoteDialog;
        // Writes notes.cfg and dnote.dat; the failure the user was shown,
        // or an empty string when written.
        std::function<QString()> saveConfiguration;
    };

    OptionsDialog(const ProgramContext &program, Services services, QWidget *parent = nullptr);
    ~OptionsDialog() override;

    void applyLanguage();

    // The Options command: the General or Others page, whichever was used
    // last. The About command: the About page.
    void showOptions();
    void showAbout();

    // The notes left the topmost band for a system dialog, and came back;
    // a shown Options dialog does the same.
    void leaveTopmostBand();
    void restoreTopmostBand();

    // The template for new notes as edited here; it reaches the program on OK.
    const Note &workDefaultNote() const { return m_workDefaultNote; }

    // What became of each global shortcut when the program last grabbed them.
    void showShortcutResults(const QList<KeyGrab> &results, GlobalKeyGrabber::Support support);

signals:
    // The dialog was shown or hidden: the Options and About commands are
    // disabled while it is on the screen.
    void shownChanged(bool shown);
    // OK, in the order OK runs them:
    // the note fonts changed; every note on the desktop takes them.
    void noteFontsChanged();
    // Start with the session: the autostart entry is to agree with enable.
    void autoRunChanged(bool enable);
    // The sound for showing a note changed: notes that played the old one
    // are to play the new one.
    void defaultSoundChanged(const QString &oldPath, const QString &newPath);
    // Transparency or command styles may have changed: the notes on the
    // desktop are laid out again.
    void notesRepaintRequested();
    // A font or file dialog is about to open over the notes, and has closed.
    void systemDialogOpening();
    void systemDialogClosed();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QString caption(CaptionText row) const;
    QString caption(CaptionText first, int offset) const;
    QString textHint(HintText row) const;

    // building (OptionsDialog.cpp)
    QWidget *buildGeneralPage();
    QGroupBox *buildProgramGroup(QWidget *page);
    QGroupBox *buildCommandsGroup(QWidget *page);
    QLayout *buildLanguageRow(QWidget *page);
    QLayout *buildRemindRow(QWidget *page);
    QGroupBox *buildFontsGroup(QWidget *page);
    QGroupBox *buildTransparencyGroup(QWidget *page);
    QWidget *buildOthersPage();
    QGroupBox *buildSoundsGroup(QWidget *page);
    QGroupBox *buildDefaultNoteGroup(QWidget *page);
    QWidget *buildAboutPage();
    QLayout *buildButtonRow();
    void nameControls();
    void nameControlsForAccessibility();
    void connectHandlers();
    void fillLanguageList();
    void showLanguageIssue();

    // showing, OK, closing (OptionsDialogLifecycle.cpp)
    void showPage(int page);
    void placeOnScreen();
    void loadControls();
    void loadTransparency();
    void confirm();
    void storeGeneral();
    void storeTransparency();
    void undoUnconfirmedChanges();
    void pageChosen(int page);

    // controls (OptionsDialogControls.cpp)
    void chooseHeaderFont();
    void chooseTextFont();
    bool chooseFont(FontSpec &font);
    void showFontSample(QLabel *sample, const FontSpec &font);
    void eventChosen(int event);
    void soundPathEdited(const QString &path);
    void browseSound();
    void testSound();
    void setDefaultSound();
    void setEventSound(const QString &path);
    void beforeSystemDialog();
    void afterSystemDialog();
    void transparencyToggled();
    void maxLevelMoved(int position);
    void minLevelMoved(int position);
    void speedMoved(int position);
    void enableTransparencyControls(bool enable);
    void commandsStyleChosen(int style);
    void commandBoxClicked();

    // template and About page (OptionsDialogAbout.cpp)
    void drawDefaultNoteExample();
    void changeDefaultNote();
    void resetDefaultNote();
    void enterAboutPage();
    void showNextTip();
    void tipsClicked();
    void openHelpSection(const QString &section);
    void setLink(QLabel *link, const QString &text);

    ProgramContext m_program;
    Services m_services;

    // --- controls
    QTabWidget *m_pages = nullptr;
    QWidget *m_generalPage = nullptr, *m_othersPage = nullptr, *m_aboutPage = nullptr;

    // General page: two columns of groups. The left one ends in free room,
    // where a further group of settings goes.
    QVBoxLayout *m_generalLeftColumn = nullptr;
    QVBoxLayout *m_generalRightColumn = nullptr;
    QGroupBox *m_programGroup = nullptr;
    QCheckBox *m_autoRunCheck = nullptr, *m_trayOnStartupCheck = nullptr, *m_warningCheck = nullptr;
    QCheckBox *m_announceCheck = nullptr;
    QGroupBox *m_commandsGroup = nullptr;
    // Classical, New, Custom.
    std::array<QRadioButton *, 3> m_commandsButtons{};
    QButtonGroup *m_commandsChoices = nullptr;
    QCheckBox *m_newShowAllCheck = nullptr, *m_newScheduledCheck = nullptr, *m_newHideAllCheck = nullptr;
    QLabel *m_languageLabel = nullptr;
    QComboBox *m_languageCombo = nullptr;
    // Under the language list: what kept the current language's file from
    // giving every text; hidden when nothing did.
    QLabel *m_languageIssueLabel = nullptr;
    QLabel *m_remindLabel = nullptr, *m_remindUnitLabel = nullptr;
    QSpinBox *m_remindSpin = nullptr;
    QGroupBox *m_fontsGroup = nullptr;
    QLabel *m_headerFontLabel = nullptr, *m_headerFontSample = nullptr;
    QLabel *m_textFontLabel = nullptr, *m_textFontSample = nullptr;
    QPushButton *m_headerFontButton = nullptr, *m_textFontButton = nullptr;
    QCheckBox *m_transparencyCheck = nullptr;
    QLabel *m_compositorNotice = nullptr;
    QLabel *m_waylandNotice = nullptr;
    QGroupBox *m_transparencyGroup = nullptr;
    QLabel *m_minLevelLabel = nullptr, *m_minLevelValue = nullptr;
    QLabel *m_maxLevelLabel = nullptr, *m_maxLevelValue = nullptr;
    QLabel *m_speedLabel = nullptr, *m_speedValue = nullptr;
    QSlider *m_minLevelSlider = nullptr, *m_maxLevelSlider = nullptr, *m_speedSlider = nullptr;
    ShortcutSettingsBox *m_shortcutsBox = nullptr;

    // Others page
    QGroupBox *m_soundsGroup = nullptr;
    QLabel *m_eventLabel = nullptr, *m_soundPathLabel = nullptr;
    QComboBox *m_eventCombo = nullptr;
    QLineEdit *m_soundPathEdit = nullptr;
    QPushButton *m_setDefaultSoundButton = nullptr, *m_testSoundButton = nullptr, *m_browseSoundButton = nullptr;
    QGroupBox *m_defaultNoteGroup = nullptr;
    QLabel *m_changeDefaultNoteLabel = nullptr, *m_exampleLabel = nullptr;
    QPushButton *m_changeDefaultNoteButton = nullptr, *m_resetDefaultNoteButton = nullptr;
    QCheckBox *m_randomColorCheck = nullptr, *m_randomPositionCheck = nullptr;
    PictureView *m_defaultNoteExample = nullptr;

    // About page
    QLabel *m_programIcon = nullptr;
    ShadowTitle *m_title = nullptr;
    QLabel *m_sloganLabel = nullptr, *m_moreLabel = nullptr;
    QLabel *m_updatesLabel = nullptr, *m_updatesLink = nullptr;
    QLabel *m_supportLabel = nullptr, *m_supportLink = nullptr;
    QLabel *m_homeLabel = nullptr, *m_homeLink = nullptr;
    PictureView *m_tipsView = nullptr;
    QTimer *m_tipTimer = nullptr;

    QPushButton *m_okButton = nullptr, *m_cancelButton = nullptr;

    // --- what the dialog holds while it is shown
    bool m_fontsChanged = false;
    bool m_soundsChanged = false;
    bool m_confirmed = false;
    std::array<QString, 4> m_savedSoundFiles;
    FontSpec m_savedHeaderFont;
    FontSpec m_savedTextFont;
    int m_workMaxAlpha = 255;
    int m_workMinAlpha = 100;
    bool m_workUseAlpha = true;
    float m_workAlphaSpeed = 2.0f;
    Note m_workDefaultNote;

    // --- pictures
    Note m_tipNote; // the record each tip is drawn from
    TipSlideshow m_slideshow;
    ImageList m_buttonImages;
    FontTextMeasure m_textMeasure;
};
