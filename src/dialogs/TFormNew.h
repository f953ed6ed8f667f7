#pragma once
// The note dialog: writes and sets up a new note, a note from the desktop or
// the Notes Editor, or the template for new notes.
//
// The handlers are split by concern:
//   TFormNew.cpp          creation, the controls, ApplyLanguage
//   TFormNewLifecycle.cpp showing, OK, Cancel, closing, destruction, keys,
//                         the topmost band
//   TFormNewLook.cpp      colour scheme, colour boxes, sound
//   TFormNewAlarm.cpp     alarm kind, pickers and check lists
//   TFormNewPicker.cpp    position picker and size controls

#include "dialogs/AlarmControlsLogic.h"
#include "dialogs/PickerGeometry.h"
#include "notes/One_Note.h"

#include <QDialog>
#include <QImage>
#include <array>

struct ColorScheme;
struct Note_List;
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

class TFormNew : public QDialog
{
    Q_OBJECT
public:
    // Opening protocol: create, set Mode and ListNode, WorkNote.Assign(note),
    // then show() (exec() for nmDefaultNote). Modeless dialogs delete
    // themselves when closed.
    explicit TFormNew(QWidget *owner);
    ~TFormNew() override; // FormDestroy

    void ApplyLanguage();

    NoteDialogMode Mode = nmNew;
    Note_List *ListNode = nullptr;
    One_Note WorkNote;

    // --- handlers and operations
    void FormShow();
    void FormActivate();
    void FormHide();
    // OK: false when nothing was stored (the note is on the desktop, or the
    // store failed).
    bool Button1Click();
    void Button2Click();
    void ComboBox1Change();
    void StaticText1Click(ColorBox *box);
    void FindMatchingScheme();
    void CheckBox2Click();
    void Button3Click();
    void Button4Click();
    // True when the key was taken.
    bool Memo1KeyDown(QKeyEvent *event);
    bool FormKeyDown(QKeyEvent *event);
    void ShowModeCaption();
    void ReleaseListNode();

    // alarm settings (TFormNewAlarm.cpp)
    void ComboBox2Change();
    void CheckListBox1ClickCheck(int item);
    void CheckListBox2ClickCheck(int item);
    void UpdateAlarmControls();

    // position picker and size (TFormNewPicker.cpp)
    void DrawPicker(bool draw, int left, int top, int width, int height);
    void DrawPicker();
    void Image1MouseDown(int x, int y);
    void Image1MouseMove(int x, int y);
    void Image1MouseUp(int x, int y);
    void RadioGroup1Click();
    void CSpinEdit1Change();
    int RadioGroup1Index() const;
    void SetRadioGroup1Index(int index);

    // --- controls, named as in the design
    QTabWidget *PageControl1 = nullptr;
    QWidget *TabSheet1 = nullptr;
    QTabWidget *PageControl3 = nullptr;
    QWidget *TabSheet5 = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr,
           *Label6 = nullptr, *Label7 = nullptr, *Label8 = nullptr, *Label9 = nullptr, *Label10 = nullptr;
    NoteTextBox *Memo1 = nullptr;
    PickerView *Image1 = nullptr;
    QCheckBox *CheckBox1 = nullptr, *CheckBox2 = nullptr, *CheckBox3 = nullptr, *CheckBox4 = nullptr;
    QComboBox *ComboBox1 = nullptr;
    ColorBox *StaticText1 = nullptr, *StaticText2 = nullptr, *StaticText3 = nullptr;
    QGroupBox *RadioGroup1 = nullptr;
    std::array<QRadioButton *, 4> RadioGroup1Items{};
    QButtonGroup *RadioGroup1Buttons = nullptr;
    QSpinBox *CSpinEdit1 = nullptr, *CSpinEdit2 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr, *Button3 = nullptr, *Button4 = nullptr;
    QWidget *Panel4 = nullptr;
    QComboBox *ComboBox2 = nullptr;
    QDateEdit *DateTimePicker1 = nullptr;
    QTimeEdit *DateTimePicker2 = nullptr;
    QListWidget *CheckListBox1 = nullptr, *CheckListBox2 = nullptr;

    // --- position picker (its rectangle, grab offset and mouse state)
    QImage PickerBitmap;
    PickerGeometry Picker;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void reject() override; // Escape: the Cancel button

private:
    void FormCreate();
    void FormDestroy();
    // control building (TFormNew.cpp)
    QWidget *BuildMainPage();
    QWidget *BuildGeneralPage();
    QWidget *BuildColorPanel();
    QWidget *BuildSizePanel();
    QWidget *BuildSoundPanel();
    QWidget *BuildAlarmPanel();
    QLayout *BuildButtonRow();
    void ReserveAlarmPanelHeight();
    void ConnectHandlers();
    void PlaceOnScreen();

    // steps of showing and OK
    void StoreText();
    void StoreByMode(bool &failed);
    void ShowStoreFailure();
    void SaveCustomScheme();
    void TerminateApplication();
    void OkButtonPressed();
    void CancelButtonPressed();
    void LeaveTopmostBand();
    void EnterTopmostBand();
    void ApplyTaskbarRule();

    // look (TFormNewLook.cpp)
    void LoadColorBoxes();
    void SetSchemeItemColors(int item, const ColorScheme &scheme);
    void LoadSoundControls();
    void EnableSoundControls(bool enable);
    void ReturnFromCommonDialog();

    // alarm (TFormNewAlarm.cpp)
    void ResetAlarmControls();
    void LoadAlarmControls();
    void StoreAlarmControls();
    AlarmChoice ReadAlarmChoice() const;
    void ShowAlarmChoice(const AlarmChoice &choice);
    void ShowValidity(bool valid);
    void FillCheckListTexts(QListWidget *list, int firstCaption, int count);
    void ListItemChanged(QListWidget *list, QListWidgetItem *item);

    // picker (TFormNewPicker.cpp)
    void PreparePicker();
    void LoadPicker();
    void StorePicker();
    int DivisorFor(int sizeCode) const;
    void SetSizeBoxes(int width, int height);

    bool countedOpen = false; // this dialog is counted in OpenWindows
    bool destroying = false;
};
