// The note dialog: creation, its controls and their texts.

#include "dialogs/TFormNew.h"

#include "app/Globals.h"
#include "dialogs/ColorBox.h"
#include "dialogs/ColorSchemeDelegate.h"
#include "dialogs/NoteTextBox.h"
#include "dialogs/PickerView.h"
#include "platform/Screen.h"
#include "settings/MLanguage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

// Design limits of the size boxes; showing the dialog replaces them.
constexpr int SizeBoxDesignMax = 4000;
// ComboBox1 gets this many items, and ApplyLanguage names item i from SchemeCaptions[i] in order.
constexpr int SchemeItems = 9;
// Scheme names: the seven first schemes, then "Violet", then "Other".
constexpr std::array<int, SchemeItems> SchemeCaptions = {332, 333, 334, 335, 336, 337, 338, 349, 339};
// Kind and size item captions are read consecutively from these numbers, kinds 209 to 215 and size
// items 238 to 241; the month and day numbers go to FillCheckListTexts with their item counts.
constexpr int KindCaptions = 209;
constexpr int MonthCaptions = 216;
constexpr int DayCaptions = 229;
constexpr int SizeItemCaptions = 238;

QString Caption(int n)
{
    // With no Language object every caption and dialog text is an empty string.
    return Language ? Language->Caption(n) : QString();
}

QString DialogText(int n)
{
    return Language ? Language->Dialog(n) : QString();
}

QLabel *BoldLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

QFrame *Panel(QWidget *parent)
{
    auto *panel = new QFrame(parent);
    panel->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    return panel;
}

QListWidget *CheckList(QWidget *parent, int items)
{
    auto *list = new QListWidget(parent);
    for (int i = 0; i < items; ++i) {
        auto *item = new QListWidgetItem(list);
        // The check state is set before ConnectHandlers runs, so creating the items sends nothing
        // to ListItemChanged.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The vertical bar always shows, so FitCheckList counts its width in.
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return list;
}

// A list shows a few rows at a time and is as wide as its longest item.
void FitCheckList(QListWidget *list, int rows)
{
    const int frame = 2 * list->frameWidth();
    // Before the list has a row size hint, a row is the font height plus 2.
    const int row = list->sizeHintForRow(0) > 0 ? list->sizeHintForRow(0) : list->fontMetrics().height() + 2;
    // Example: 4 rows of 18 pixels with a frame of 1 give 4 * 18 + 2 = 74 pixels.
    list->setFixedHeight(rows * row + frame);
    const int scrollBar = list->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The longest item plus scroll bar, frame and 4 pixels, but never narrower than 93.
    list->setFixedWidth(std::max(93, list->sizeHintForColumn(0) + scrollBar + frame + 4));
}

} // namespace

TFormNew::TFormNew(QWidget *owner) : QDialog(owner)
{
    FormCreate();
}

TFormNew::~TFormNew()
{
    FormDestroy();
}

void TFormNew::FormCreate()
{
    // A dialog frame with title and close button hints and the fixed-size hint for Windows.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto *layout = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    TabSheet1 = BuildMainPage();
    PageControl1->addTab(TabSheet1, QString());
    layout->addWidget(PageControl1);
    layout->addLayout(BuildButtonRow());
    layout->setSizeConstraint(QLayout::SetFixedSize); // a fixed dialog border

    // Order matters: the item texts must exist before FitCheckList measures them, and
    // ReserveAlarmPanelHeight reads the list height FitCheckList fixed.
    ResetAlarmControls();
    ApplyLanguage();
    PageControl1->setCurrentIndex(0);
    // Replaces the Caption(208) text ApplyLanguage gave Label10 with dialog text 47.
    Label10->setText(DialogText(47));
    Label10->setForegroundRole(QPalette::WindowText);
    FitCheckList(CheckListBox1, 4);
    FitCheckList(CheckListBox2, 4);
    ReserveAlarmPanelHeight();

    // The picture has the picker's size and stays black until the picker is first drawn.
    PickerBitmap = QImage(Picker.ImageWidth, Picker.ImageHeight, QImage::Format_RGB32);
    PickerBitmap.fill(Qt::black);
    // Handlers are connected only after every control exists and holds its first state, so
    // building runs none of them.
    ConnectHandlers();
    // Placed last, once the layout has its final size.
    PlaceOnScreen();
}

QWidget *TFormNew::BuildMainPage()
{
    auto *page = new QWidget(PageControl1);
    auto *grid = new QGridLayout(page);
    Label2 = new QLabel(page);
    Label6 = new QLabel(page);
    Memo1 = new NoteTextBox(page);
    // The text box is at least as tall as the picker beside it.
    Memo1->setMinimumSize(340, Picker.ImageHeight);
    Label2->setBuddy(Memo1);
    Image1 = new PickerView(QSize(Picker.ImageWidth, Picker.ImageHeight), page);
    CheckBox4 = new QCheckBox(page);
    grid->addWidget(Label2, 0, 0);
    grid->addWidget(Label6, 0, 1);
    grid->addWidget(Memo1, 1, 0);
    // Top-aligned so the picker keeps its place when the text box grows taller.
    grid->addWidget(Image1, 1, 1, Qt::AlignTop);
    grid->addWidget(CheckBox4, 2, 0, 1, 2);
    PageControl3 = new QTabWidget(page);
    TabSheet5 = BuildGeneralPage();
    PageControl3->addTab(TabSheet5, QString());
    grid->addWidget(PageControl3, 3, 0, 1, 2);
    return page;
}

QWidget *TFormNew::BuildGeneralPage()
{
    auto *page = new QWidget(PageControl3);
    auto *grid = new QGridLayout(page);
    grid->addWidget(BuildColorPanel(), 0, 0);
    grid->addWidget(BuildSizePanel(), 0, 1);
    grid->addWidget(BuildSoundPanel(), 1, 0, 1, 2);
    grid->addWidget(BuildAlarmPanel(), 2, 0, 1, 2);
    return page;
}

QWidget *TFormNew::BuildColorPanel()
{
    QFrame *panel = Panel(TabSheet5);
    auto *grid = new QGridLayout(panel);
    Label1 = new QLabel(panel);
    ComboBox1 = new QComboBox(panel);
    ComboBox1->setItemDelegate(new ColorSchemeDelegate(ComboBox1));
    for (int i = 0; i < SchemeItems; ++i)
        ComboBox1->addItem(QString());
    ComboBox1->setMaxVisibleItems(SchemeItems);
    ComboBox1->setIconSize(QSize(ColorSchemeDelegate::SwatchWidth, 14));
    ComboBox1->setMinimumWidth(150);
    Label1->setBuddy(ComboBox1);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(ComboBox1, 0, 1, 1, 2);
    // Pointers to the members let one loop make the three label and colour box pairs, pair i in
    // column i.
    QLabel **labels[] = {&Label3, &Label4, &Label5};
    ColorBox **boxes[] = {&StaticText1, &StaticText2, &StaticText3};
    for (int i = 0; i < 3; ++i) {
        *labels[i] = new QLabel(panel);
        *boxes[i] = new ColorBox(panel);
        (*boxes[i])->setFixedSize(56, 20);
        grid->addWidget(*labels[i], 1, i, Qt::AlignHCenter);
        grid->addWidget(*boxes[i], 2, i, Qt::AlignHCenter);
    }
    return panel;
}

QWidget *TFormNew::BuildSizePanel()
{
    QFrame *panel = Panel(TabSheet5);
    auto *grid = new QGridLayout(panel);
    RadioGroup1 = new QGroupBox(panel);
    auto *choices = new QGridLayout(RadioGroup1);
    // The group belongs to the dialog and gives the buttons ids 0 to 3 in the order of the size
    // item captions.
    RadioGroup1Buttons = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        RadioGroup1Items[i] = new QRadioButton(RadioGroup1);
        RadioGroup1Buttons->addButton(RadioGroup1Items[i], i);
        // i / 2 is the row and i % 2 the column: items 0 and 1 on the first row, 2 and 3 on the
        // second.
        choices->addWidget(RadioGroup1Items[i], i / 2, i % 2); // two columns
    }
    Label8 = new QLabel(panel);
    Label7 = new QLabel(panel);
    CSpinEdit1 = new QSpinBox(panel);
    CSpinEdit2 = new QSpinBox(panel);
    // The lower limits are the smallest note size, so the boxes never hold less.
    CSpinEdit1->setRange(SizeBoxRules::MinNoteWidth, SizeBoxDesignMax);
    CSpinEdit2->setRange(SizeBoxRules::MinNoteHeight, SizeBoxDesignMax);
    for (QSpinBox *box : {CSpinEdit1, CSpinEdit2}) {
        box->setSingleStep(SizeBoxRules::Step);
        box->setEnabled(false);
    }
    Label8->setBuddy(CSpinEdit1);
    Label7->setBuddy(CSpinEdit2);
    grid->addWidget(RadioGroup1, 0, 0, 2, 1);
    grid->addWidget(Label8, 0, 1);
    grid->addWidget(CSpinEdit1, 0, 2);
    grid->addWidget(Label7, 1, 1);
    grid->addWidget(CSpinEdit2, 1, 2);
    return panel;
}

QWidget *TFormNew::BuildSoundPanel()
{
    QFrame *panel = Panel(TabSheet5);
    auto *row = new QHBoxLayout(panel);
    CheckBox2 = new QCheckBox(panel);
    Edit1 = new QLineEdit(panel);
    Edit1->setMinimumWidth(180);
    Button3 = new QPushButton(panel);
    Button4 = new QPushButton(panel);
    CheckBox1 = new QCheckBox(panel);
    CheckBox3 = new QCheckBox(panel);
    for (QPushButton *button : {Button3, Button4})
        button->setAutoDefault(false);
    row->addWidget(CheckBox2);
    row->addWidget(Edit1, 1);
    row->addWidget(Button3);
    row->addWidget(Button4);
    row->addSpacing(12);
    row->addWidget(CheckBox1);
    row->addWidget(CheckBox3);
    return panel;
}

QWidget *TFormNew::BuildAlarmPanel()
{
    QFrame *panel = Panel(TabSheet5);
    // Kept so ReserveAlarmPanelHeight can size this panel.
    Panel4 = panel;
    auto *column = new QVBoxLayout(panel);
    auto *title = new QHBoxLayout;
    Label10 = BoldLabel(panel);
    Label9 = BoldLabel(panel);
    Label9->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    title->addWidget(Label10);
    title->addWidget(Label9, 1);
    column->addLayout(title);

    // Left to right as the kinds need them: the kind box, the date picker,
    // the two lists, the time picker; the hidden ones leave no gap.
    auto *row = new QHBoxLayout;
    ComboBox2 = new QComboBox(panel);
    // Empty items now; ApplyLanguage names them by index.
    for (int i = 0; i < AlarmControlsLogic::KindCount; ++i)
        ComboBox2->addItem(QString());
    ComboBox2->setMinimumWidth(156);
    ComboBox2->setMaxVisibleItems(AlarmControlsLogic::KindCount);
    DateTimePicker1 = new QDateEdit(panel);
    DateTimePicker1->setCalendarPopup(true);
    // The short date format of the default locale.
    DateTimePicker1->setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat));
    DateTimePicker2 = new QTimeEdit(panel);
    DateTimePicker2->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    CheckListBox1 = CheckList(panel, AlarmChoice::MonthItems);
    CheckListBox2 = CheckList(panel, AlarmChoice::DayItems);
    // The explicit list type lets controls of different classes share one loop.
    for (QWidget *control : std::initializer_list<QWidget *>{ComboBox2, DateTimePicker1, CheckListBox1,
                                                              CheckListBox2, DateTimePicker2})
        row->addWidget(control, 0, Qt::AlignTop);
    row->addStretch(1);
    column->addLayout(row);
    column->addStretch(1); // the title stays put whichever controls a kind shows
    return panel;
}

// Room for the weekly kinds' lists whatever the kind, so that the dialog
// keeps its size while the user goes through the kinds.
void TFormNew::ReserveAlarmPanelHeight()
{
    const QLayout *layout = Panel4->layout();
    const QMargins margins = layout->contentsMargins();
    // Panel4 holds the QFrame made in BuildAlarmPanel, which this cast relies on.
    const int frame = 2 * static_cast<QFrame *>(Panel4)->frameWidth();
    // The sum of what the panel stacks: margins, the title's height, one spacing, the list height
    // fixed by FitCheckList, and the frame on both sides.
    Panel4->setMinimumHeight(margins.top() + Label10->sizeHint().height() + layout->spacing() +
                             CheckListBox1->height() + margins.bottom() + frame);
}

QLayout *TFormNew::BuildButtonRow()
{
    auto *row = new QHBoxLayout;
    Button1 = new QPushButton(this);
    Button2 = new QPushButton(this);
    // Enter presses OK unless a focused control takes the key first.
    Button1->setDefault(true);
    Button2->setAutoDefault(false);
    row->addStretch(1);
    row->addWidget(Button1);
    row->addWidget(Button2);
    return row;
}

void TFormNew::ConnectHandlers()
{
    connect(Button1, &QPushButton::clicked, this, [this] { OkButtonPressed(); });
    connect(Button2, &QPushButton::clicked, this, [this] { CancelButtonPressed(); });
    // activated fires only on the user's choice, not when code sets the index, so loading a note
    // into the boxes runs no change handler.
    connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(); });
    for (ColorBox *box : {StaticText1, StaticText2, StaticText3})
        connect(box, &ColorBox::clicked, this, [this, box] { StaticText1Click(box); });
    connect(CheckBox2, &QCheckBox::clicked, this, [this] { CheckBox2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    connect(ComboBox2, &QComboBox::activated, this, [this] { ComboBox2Change(); });
    for (QListWidget *list : {CheckListBox1, CheckListBox2})
        connect(list, &QListWidget::itemChanged, this,
                [this, list](QListWidgetItem *item) { ListItemChanged(list, item); });
    connect(RadioGroup1Buttons, &QButtonGroup::idClicked, this, [this] { RadioGroup1Click(); });
    for (QSpinBox *box : {CSpinEdit1, CSpinEdit2})
        connect(box, &QSpinBox::valueChanged, this, [this] { CSpinEdit1Change(); });
    // The view is the picture's size, so its pixels are the picture's coordinates.
    Image1->OnMouseDown = [this](int x, int y) { Image1MouseDown(x, y); };
    Image1->OnMouseMove = [this](int x, int y) { Image1MouseMove(x, y); };
    Image1->OnMouseUp = [this](int x, int y) { Image1MouseUp(x, y); };
    // Key presses in the text box reach this dialog's eventFilter before the text box.
    Memo1->installEventFilter(this);
}

// Centred on the desktop.
void TFormNew::PlaceOnScreen()
{
    // adjustSize first, so width() and height() are the laid-out size.
    adjustSize();
    const QRect area = Screen::WorkArea();
    // Example: a 1920 by 1040 work area at 0,0 and a 600 by 500 dialog give 660,270.
    move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
}

void TFormNew::ApplyLanguage()
{
    PageControl1->setTabText(0, Caption(193));
    Label2->setText(Caption(196));
    Label6->setText(Caption(197));
    PageControl3->setTabText(0, Caption(198));
    Label1->setText(Caption(201));
    Label3->setText(Caption(202));
    Label4->setText(Caption(203));
    Label5->setText(Caption(204));
    CheckBox2->setText(Caption(205));
    Button4->setText(Caption(206));
    Button3->setText(Caption(207));
    Label10->setText(Caption(208));
    for (int i = 0; i < AlarmControlsLogic::KindCount; ++i)
        ComboBox2->setItemText(i, Caption(KindCaptions + i));
    FillCheckListTexts(CheckListBox1, MonthCaptions, AlarmChoice::MonthItems);
    FillCheckListTexts(CheckListBox2, DayCaptions, AlarmChoice::DayItems);
    // The size group title gets one trailing space after its caption.
    RadioGroup1->setTitle(Caption(237) + QLatin1Char(' '));
    for (int i = 0; i < 4; ++i)
        RadioGroup1Items[i]->setText(Caption(SizeItemCaptions + i));
    Label8->setText(Caption(242));
    Label7->setText(Caption(243));
    CheckBox1->setText(Caption(244));
    CheckBox3->setText(Caption(245));
    for (int i = 0; i < SchemeItems; ++i)
        ComboBox1->setItemText(i, Caption(SchemeCaptions[i]));
    CheckBox4->setText(Caption(342));
    // OK and Cancel take captions 147 and 148.
    Button1->setText(Caption(147));
    Button2->setText(Caption(148));
}
