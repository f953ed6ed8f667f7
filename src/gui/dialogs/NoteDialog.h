#pragma once
// The note dialog: writes and sets up a new note, a note from the desktop or
// the Notes Editor, or the template for new notes.
//
// The handlers are split by concern:
//   NoteDialog.cpp           creation, the controls, applyLanguage
//   NoteDialogLifecycle.cpp  showing, OK, Cancel, closing, destruction, keys,
//                            the topmost band
//   NoteDialogLook.cpp       colour scheme, colour boxes, sound
//   NoteDialogAlarm.cpp      alarm kind, pickers and check lists, and which
//                            of the quick alarm and the Advanced Alarm
//                            Settings page (AdvancedAlarmPage) holds it
//   NoteDialogPicker.cpp     position picker and size controls
//   NoteDialogChanges.cpp    whether it holds changes; storing them when the
//                            program ends
// The Actions page (ActionsPage) holds the note's programs and sites.

#include "ProgramContext.h"
#include "notes/Note.h"
#include "rules/AlarmControlsLogic.h"
#include "rules/PickerGeometry.h"
#include "texts/CaptionTexts.h"
#include "texts/DialogTexts.h"

#include <QDialog>
#include <QImage>
#include <QVariantList>
#include <array>

struct ColorScheme;
class ActionsPage;
class AdvancedAlarmPage;
class ColorBox;
class NoteTextBox;
class PickerView;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTimeEdit;

class NoteDialog : public QDialog
{
    Q_OBJECT
public:
    // What the dialog is opened for.
    enum class Mode {
        New,
        EditFromWindow,
        EditFromEditor,
        // The template of new notes, edited modally from the Options dialog.
        DefaultNote,
    };

    // A dialog on a copy of `note`; an edit names the note it edits. Then
    // show() (exec() for Mode::DefaultNote). Modeless dialogs delete
    // themselves when closed.
    NoteDialog(const ProgramContext &program, Mode mode, const Note &note, const NoteId &id = NoteId(),
               QWidget *owner = nullptr);
    ~NoteDialog() override;

    Mode mode() const { return m_mode; }
    // The note an edit works on; null for a new note and the template.
    const NoteId &noteId() const { return m_id; }
    // The note as the dialog holds it: what it was opened on, and after OK
    // what OK stored.
    const Note &note() const { return m_note; }

    void applyLanguage();
    // How many note dialogs are shown now.
    static int openCount();

    // Whether the user changed anything since the dialog was shown, in an
    // open dialog that OK would store.
    bool holdsChanges() const;
    // Stores what the dialog holds as its OK would and closes it, without a
    // word: for the end of the program, when nobody can answer. The note is
    // stored as typed even where OK would refuse it with a message.
    void storeAsTyped();

signals:
    // OK: the note as the user left it, for the opener to store. Not for
    // the template, which its opener reads from note().
    void storeRequested(const Note &note);
    // The dialog is being destroyed: its opener forgets it and lets go of
    // the note it edits; a note may now be due.
    void aboutToBeDestroyed(NoteDialog *dialog);
    // The custom colours changed: notes.cfg is to be written.
    void configurationChanged();
    // A colour or file dialog is about to open over the notes, and has closed.
    void systemDialogOpening();
    void systemDialogClosed();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void reject() override; // Escape: the Cancel button

private:
    QString caption(CaptionText row) const;
    QString caption(CaptionText first, int offset) const;
    QString dialogText(DialogText row) const;

    // control building (NoteDialog.cpp)
    QWidget *buildMainPage();
    QWidget *buildGeneralPage();
    QWidget *buildColorPanel();
    QWidget *buildSizePanel();
    QWidget *buildSoundPanel();
    QWidget *buildAlarmPanel();
    QLayout *buildButtonRow();
    void nameControls();
    void nameControlsForAccessibility();
    void reserveAlarmPanelHeight();
    void connectHandlers();
    void placeOnScreen();

    // showing, OK, Cancel, closing (NoteDialogLifecycle.cpp)
    void startEditing();
    void finishEditing();
    void applyMode();
    bool editsNote() const;
    // The note this dialog edits is gone from the notes list.
    bool lostItsNote() const;
    void confirm();
    // OK: false when nothing was stored (the note is on the desktop, or the
    // store failed). Silent: no message, and the note stored as typed.
    enum class Feedback { Messages, Silent };
    bool storeNote(Feedback feedback = Feedback::Messages);
    void cancel();
    void storeText();
    void loadActions();
    void storeActions();
    bool soundPathStorable() const;
    void refuseSoundPath();
    void saveCustomScheme();
    void leaveTopmostBand();
    void enterTopmostBand();
    void applyTaskbarRule();
    // True when the key was taken.
    bool handleTextBoxKey(QKeyEvent *event);
    bool handleDialogKey(QKeyEvent *event);

    // look (NoteDialogLook.cpp)
    void schemeChosen();
    void chooseColor(ColorBox *box);
    void selectMatchingScheme();
    void loadColorBoxes();
    void setSchemeItemColors(int item, const ColorScheme &scheme);
    void switchSound();
    void browseSound();
    void testSound();
    void loadSoundControls();
    void enableSoundControls(bool enable);
    void returnFromCommonDialog();

    // alarm (NoteDialogAlarm.cpp)
    void alarmKindChosen();
    void updateAlarmControls();
    void resetAlarmControls();
    void loadAlarmControls();
    void storeAlarmControls();
    AlarmChoice readAlarmChoice() const;
    void showAlarmChoice(const AlarmChoice &choice);
    void showValidity(bool valid);
    void fillCheckListTexts(QListWidget *list, CaptionText first, int count);
    void listItemToggled(QListWidget *list, QListWidgetItem *item);
    void advancedAlarmChanged();
    // OK with a rule that never comes due: the page says why, nothing is stored.
    bool refuseAdvancedAlarm();

    // position picker and size (NoteDialogPicker.cpp)
    void grabNoteRect(QPoint at);
    void dragNoteRect(QPoint at);
    void releaseNoteRect();
    void sizeChosen();
    void sizeBoxChanged();
    void drawPicker();
    void preparePicker();
    void loadPicker();
    void storePicker();
    int divisorFor(int sizeCode) const;
    int sizeItem() const;
    void selectSizeItem(int item);
    void setSizeBoxes(int width, int height);
    void moveNoteRect(int dx, int dy);

    // changes (NoteDialogChanges.cpp)
    QVariantList controlState() const;

    const ProgramContext &m_program;
    const Mode m_mode;
    const NoteId m_id;
    Note m_note;

    // --- controls
    QTabWidget *m_dialogTabs = nullptr;
    QWidget *m_mainPage = nullptr;
    QTabWidget *m_settingsTabs = nullptr;
    QWidget *m_generalPage = nullptr;
    ActionsPage *m_actionsPage = nullptr;

    QLabel *m_textLabel = nullptr;
    NoteTextBox *m_textBox = nullptr;
    QLabel *m_positionLabel = nullptr;
    PickerView *m_positionPicker = nullptr;
    QCheckBox *m_modDateCheck = nullptr;

    QLabel *m_schemeLabel = nullptr;
    QComboBox *m_schemeCombo = nullptr;
    QLabel *m_backgroundColorLabel = nullptr, *m_headerColorLabel = nullptr, *m_textColorLabel = nullptr;
    ColorBox *m_backgroundColorBox = nullptr, *m_headerColorBox = nullptr, *m_textColorBox = nullptr;

    QGroupBox *m_sizeGroup = nullptr;
    // The three size codes (1/25, 1/16, 1/9 of the screen), then "Custom...".
    std::array<QRadioButton *, 4> m_sizeButtons{};
    QButtonGroup *m_sizeChoices = nullptr;
    QLabel *m_widthLabel = nullptr, *m_heightLabel = nullptr;
    QSpinBox *m_widthSpin = nullptr, *m_heightSpin = nullptr;

    QCheckBox *m_soundCheck = nullptr;
    QLineEdit *m_soundPathEdit = nullptr;
    QPushButton *m_browseSoundButton = nullptr, *m_testSoundButton = nullptr;
    QLabel *m_noSoundDeviceLabel = nullptr;
    QCheckBox *m_onTopCheck = nullptr, *m_vipCheck = nullptr;

    QWidget *m_alarmPanel = nullptr;
    QLabel *m_alarmTitleLabel = nullptr, *m_alarmValidityLabel = nullptr;
    QComboBox *m_alarmKindCombo = nullptr;
    QDateEdit *m_datePicker = nullptr;
    QTimeEdit *m_timePicker = nullptr;
    QListWidget *m_monthsList = nullptr, *m_weekDaysList = nullptr;
    AdvancedAlarmPage *m_advancedPage = nullptr;

    QPushButton *m_okButton = nullptr, *m_cancelButton = nullptr;

    // --- position picker (its rectangle, grab offset and mouse state)
    QImage m_pickerPicture;
    PickerGeometry m_picker;

    static int s_openCount;
    bool m_countedOpen = false; // this dialog is counted in s_openCount
    bool m_destroying = false;
    // What the controls held when the dialog was shown.
    QVariantList m_shownState;
};
