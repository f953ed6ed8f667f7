#pragma once
// The note dialog: writes and sets up a new note, a note from the desktop or
// the Notes Editor, or the template for new notes.
//
// The handlers are split by concern:
//   NoteDialog.cpp          creation, the controls, applyLanguage
//   TFormNewLifecycle.cpp showing, OK, Cancel, closing, destruction, keys,
//                         the topmost band
//   TFormNewLook.cpp      colour scheme, colour boxes, sound
//   TFormNewAlarm.cpp     alarm kind, pickers and check lists
//   TFormNewPicker.cpp    position picker and size controls

#include "rules/AlarmControlsLogic.h"
#include "rules/PickerGeometry.h"
#include "notes/Note.h"

#include <QDialog>
#include <QImage>
#include <array>

struct ColorScheme;
struct NoteEntry;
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

enum NoteDialogMode {
    nmNew = 0,
    nmEditWindow = 1,
    nmEditEditor = 2,
    nmDetached = 3,
    nmDefaultNote = 5,
};

class NoteDialog : public QDialog
{
    Q_OBJECT
public:
    // Opening protocol: create, set Mode and listNode, workNote.Assign(note),
    // then show() (exec() for nmDefaultNote). Modeless dialogs delete
    // themselves when closed.
    explicit NoteDialog(QWidget *owner);
    ~NoteDialog() override; // formDestroy

    void applyLanguage();

    NoteDialogMode mode = nmNew;
    NoteEntry *listNode = nullptr;
    Note workNote;

    // --- handlers and operations
    void formShow();
    void formActivate();
    void formHide();
    // OK: false when nothing was stored (the note is on the desktop, or the
    // store failed).
    bool button1Click();
    void button2Click();
    void comboBox1Change();
    void staticText1Click(ColorBox *box);
    void findMatchingScheme();
    void checkBox2Click();
    void button3Click();
    void button4Click();
    // True when the key was taken.
    bool memo1KeyDown(QKeyEvent *event);
    bool formKeyDown(QKeyEvent *event);
    void showModeCaption();
    void releaseListNode();

    // alarm settings (TFormNewAlarm.cpp)
    void comboBox2Change();
    void checkListBox1ClickCheck(int item);
    void checkListBox2ClickCheck(int item);
    void updateAlarmControls();

    // position picker and size (TFormNewPicker.cpp)
    void drawPicker(bool draw, int left, int top, int width, int height);
    void drawPicker();
    void image1MouseDown(int x, int y);
    void image1MouseMove(int x, int y);
    void image1MouseUp(int x, int y);
    void radioGroup1Click();
    void cSpinEdit1Change();
    int radioGroup1Index() const;
    void setRadioGroup1Index(int index);

    // --- controls, named as in the design
    QTabWidget *pageControl1 = nullptr;
    QWidget *tabSheet1 = nullptr;
    QTabWidget *pageControl3 = nullptr;
    QWidget *tabSheet5 = nullptr;
    QLabel *label1 = nullptr, *label2 = nullptr, *label3 = nullptr, *label4 = nullptr, *label5 = nullptr,
           *label6 = nullptr, *label7 = nullptr, *label8 = nullptr, *label9 = nullptr, *label10 = nullptr;
    NoteTextBox *memo1 = nullptr;
    PickerView *image1 = nullptr;
    QCheckBox *checkBox1 = nullptr, *checkBox2 = nullptr, *checkBox3 = nullptr, *checkBox4 = nullptr;
    QComboBox *comboBox1 = nullptr;
    ColorBox *staticText1 = nullptr, *staticText2 = nullptr, *staticText3 = nullptr;
    QGroupBox *radioGroup1 = nullptr;
    std::array<QRadioButton *, 4> radioGroup1Items{};
    QButtonGroup *radioGroup1Buttons = nullptr;
    QSpinBox *cSpinEdit1 = nullptr, *cSpinEdit2 = nullptr;
    QLineEdit *edit1 = nullptr;
    QPushButton *button1 = nullptr, *button2 = nullptr, *button3 = nullptr, *button4 = nullptr;
    QWidget *panel4 = nullptr;
    QComboBox *comboBox2 = nullptr;
    QDateEdit *dateTimePicker1 = nullptr;
    QTimeEdit *dateTimePicker2 = nullptr;
    QListWidget *checkListBox1 = nullptr, *checkListBox2 = nullptr;

    // --- position picker (its rectangle, grab offset and mouse state)
    QImage pickerBitmap;
    PickerGeometry picker;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void reject() override; // Escape: the Cancel button

private:
    void formCreate();
    void formDestroy();
    // control building (NoteDialog.cpp)
    QWidget *buildMainPage();
    QWidget *buildGeneralPage();
    QWidget *buildColorPanel();
    QWidget *buildSizePanel();
    QWidget *buildSoundPanel();
    QWidget *buildAlarmPanel();
    QLayout *buildButtonRow();
    void reserveAlarmPanelHeight();
    void connectHandlers();
    void placeOnScreen();

    // steps of showing and OK
    void storeText();
    void storeByMode(bool &failed);
    void showStoreFailure();
    void saveCustomScheme();
    void terminateApplication();
    void okButtonPressed();
    void cancelButtonPressed();
    void leaveTopmostBand();
    void enterTopmostBand();
    void applyTaskbarRule();

    // look (TFormNewLook.cpp)
    void loadColorBoxes();
    void setSchemeItemColors(int item, const ColorScheme &scheme);
    void loadSoundControls();
    void enableSoundControls(bool enable);
    void returnFromCommonDialog();

    // alarm (TFormNewAlarm.cpp)
    void resetAlarmControls();
    void loadAlarmControls();
    void storeAlarmControls();
    AlarmChoice readAlarmChoice() const;
    void showAlarmChoice(const AlarmChoice &choice);
    void showValidity(bool valid);
    void fillCheckListTexts(QListWidget *list, int firstCaption, int count);
    void listItemChanged(QListWidget *list, QListWidgetItem *item);

    // picker (TFormNewPicker.cpp)
    void preparePicker();
    void loadPicker();
    void storePicker();
    int divisorFor(int sizeCode) const;
    void setSizeBoxes(int width, int height);

    bool countedOpen = false; // this dialog is counted in openWindows
    bool destroying = false;
};
