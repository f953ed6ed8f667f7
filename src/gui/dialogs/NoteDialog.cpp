// The note dialog: creation, its controls and their texts.

#include "dialogs/NoteDialog.h"

#include "app/Globals.h"
#include "dialogs/ColorBox.h"
#include "dialogs/ColorSchemeDelegate.h"
#include "dialogs/NoteTextBox.h"
#include "dialogs/PickerView.h"
#include "platform/Screen.h"
#include "settings/UiTexts.h"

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
constexpr int SchemeItems = 9;
// Scheme names: the seven first schemes, then "Violet", then "Other".
constexpr std::array<int, SchemeItems> SchemeCaptions = {332, 333, 334, 335, 336, 337, 338, 349, 339};
constexpr int KindCaptions = 209;
constexpr int MonthCaptions = 216;
constexpr int DayCaptions = 229;
constexpr int SizeItemCaptions = 238;

QString caption(int n)
{
    return Language ? Language->caption(n) : QString();
}

QString dialogText(int n)
{
    return Language ? Language->dialog(n) : QString();
}

QLabel *boldLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

QFrame *framedPanel(QWidget *parent)
{
    auto *panel = new QFrame(parent);
    panel->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    return panel;
}

QListWidget *checkList(QWidget *parent, int items)
{
    auto *list = new QListWidget(parent);
    for (int i = 0; i < items; ++i) {
        auto *item = new QListWidgetItem(list);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return list;
}

// A list shows a few rows at a time and is as wide as its longest item.
void fitCheckList(QListWidget *list, int rows)
{
    const int frame = 2 * list->frameWidth();
    const int row = list->sizeHintForRow(0) > 0 ? list->sizeHintForRow(0) : list->fontMetrics().height() + 2;
    list->setFixedHeight(rows * row + frame);
    const int scrollBar = list->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    list->setFixedWidth(std::max(93, list->sizeHintForColumn(0) + scrollBar + frame + 4));
}

} // namespace

NoteDialog::NoteDialog(QWidget *owner) : QDialog(owner)
{
    formCreate();
}

NoteDialog::~NoteDialog()
{
    formDestroy();
}

void NoteDialog::formCreate()
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto *layout = new QVBoxLayout(this);
    pageControl1 = new QTabWidget(this);
    tabSheet1 = buildMainPage();
    pageControl1->addTab(tabSheet1, QString());
    layout->addWidget(pageControl1);
    layout->addLayout(buildButtonRow());
    layout->setSizeConstraint(QLayout::SetFixedSize); // a fixed dialog border

    resetAlarmControls();
    applyLanguage();
    pageControl1->setCurrentIndex(0);
    label10->setText(dialogText(47));
    label10->setForegroundRole(QPalette::WindowText);
    fitCheckList(checkListBox1, 4);
    fitCheckList(checkListBox2, 4);
    reserveAlarmPanelHeight();

    pickerBitmap = QImage(picker.imageWidth, picker.imageHeight, QImage::Format_RGB32);
    pickerBitmap.fill(Qt::black);
    connectHandlers();
    placeOnScreen();
}

QWidget *NoteDialog::buildMainPage()
{
    auto *page = new QWidget(pageControl1);
    auto *grid = new QGridLayout(page);
    label2 = new QLabel(page);
    label6 = new QLabel(page);
    memo1 = new NoteTextBox(page);
    memo1->setMinimumSize(340, picker.imageHeight);
    label2->setBuddy(memo1);
    image1 = new PickerView(QSize(picker.imageWidth, picker.imageHeight), page);
    checkBox4 = new QCheckBox(page);
    grid->addWidget(label2, 0, 0);
    grid->addWidget(label6, 0, 1);
    grid->addWidget(memo1, 1, 0);
    grid->addWidget(image1, 1, 1, Qt::AlignTop);
    grid->addWidget(checkBox4, 2, 0, 1, 2);
    pageControl3 = new QTabWidget(page);
    tabSheet5 = buildGeneralPage();
    pageControl3->addTab(tabSheet5, QString());
    grid->addWidget(pageControl3, 3, 0, 1, 2);
    return page;
}

QWidget *NoteDialog::buildGeneralPage()
{
    auto *page = new QWidget(pageControl3);
    auto *grid = new QGridLayout(page);
    grid->addWidget(buildColorPanel(), 0, 0);
    grid->addWidget(buildSizePanel(), 0, 1);
    grid->addWidget(buildSoundPanel(), 1, 0, 1, 2);
    grid->addWidget(buildAlarmPanel(), 2, 0, 1, 2);
    return page;
}

QWidget *NoteDialog::buildColorPanel()
{
    QFrame *panel = framedPanel(tabSheet5);
    auto *grid = new QGridLayout(panel);
    label1 = new QLabel(panel);
    comboBox1 = new QComboBox(panel);
    comboBox1->setItemDelegate(new ColorSchemeDelegate(comboBox1));
    for (int i = 0; i < SchemeItems; ++i)
        comboBox1->addItem(QString());
    comboBox1->setMaxVisibleItems(SchemeItems);
    comboBox1->setIconSize(QSize(ColorSchemeDelegate::swatchWidth, 14));
    comboBox1->setMinimumWidth(150);
    label1->setBuddy(comboBox1);
    grid->addWidget(label1, 0, 0);
    grid->addWidget(comboBox1, 0, 1, 1, 2);
    QLabel **labels[] = {&label3, &label4, &label5};
    ColorBox **boxes[] = {&staticText1, &staticText2, &staticText3};
    for (int i = 0; i < 3; ++i) {
        *labels[i] = new QLabel(panel);
        *boxes[i] = new ColorBox(panel);
        (*boxes[i])->setFixedSize(56, 20);
        grid->addWidget(*labels[i], 1, i, Qt::AlignHCenter);
        grid->addWidget(*boxes[i], 2, i, Qt::AlignHCenter);
    }
    return panel;
}

QWidget *NoteDialog::buildSizePanel()
{
    QFrame *panel = framedPanel(tabSheet5);
    auto *grid = new QGridLayout(panel);
    radioGroup1 = new QGroupBox(panel);
    auto *choices = new QGridLayout(radioGroup1);
    radioGroup1Buttons = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        radioGroup1Items[i] = new QRadioButton(radioGroup1);
        radioGroup1Buttons->addButton(radioGroup1Items[i], i);
        choices->addWidget(radioGroup1Items[i], i / 2, i % 2); // two columns
    }
    label8 = new QLabel(panel);
    label7 = new QLabel(panel);
    cSpinEdit1 = new QSpinBox(panel);
    cSpinEdit2 = new QSpinBox(panel);
    cSpinEdit1->setRange(SizeBoxRules::MinNoteWidth, SizeBoxDesignMax);
    cSpinEdit2->setRange(SizeBoxRules::MinNoteHeight, SizeBoxDesignMax);
    for (QSpinBox *box : {cSpinEdit1, cSpinEdit2}) {
        box->setSingleStep(SizeBoxRules::Step);
        box->setEnabled(false);
    }
    label8->setBuddy(cSpinEdit1);
    label7->setBuddy(cSpinEdit2);
    grid->addWidget(radioGroup1, 0, 0, 2, 1);
    grid->addWidget(label8, 0, 1);
    grid->addWidget(cSpinEdit1, 0, 2);
    grid->addWidget(label7, 1, 1);
    grid->addWidget(cSpinEdit2, 1, 2);
    return panel;
}

QWidget *NoteDialog::buildSoundPanel()
{
    QFrame *panel = framedPanel(tabSheet5);
    auto *row = new QHBoxLayout(panel);
    checkBox2 = new QCheckBox(panel);
    edit1 = new QLineEdit(panel);
    edit1->setMinimumWidth(180);
    button3 = new QPushButton(panel);
    button4 = new QPushButton(panel);
    checkBox1 = new QCheckBox(panel);
    checkBox3 = new QCheckBox(panel);
    for (QPushButton *button : {button3, button4})
        button->setAutoDefault(false);
    row->addWidget(checkBox2);
    row->addWidget(edit1, 1);
    row->addWidget(button3);
    row->addWidget(button4);
    row->addSpacing(12);
    row->addWidget(checkBox1);
    row->addWidget(checkBox3);
    return panel;
}

QWidget *NoteDialog::buildAlarmPanel()
{
    QFrame *panel = framedPanel(tabSheet5);
    panel4 = panel;
    auto *column = new QVBoxLayout(panel);
    auto *title = new QHBoxLayout;
    label10 = boldLabel(panel);
    label9 = boldLabel(panel);
    label9->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    title->addWidget(label10);
    title->addWidget(label9, 1);
    column->addLayout(title);

    // Left to right as the kinds need them: the kind box, the date picker,
    // the two lists, the time picker; the hidden ones leave no gap.
    auto *row = new QHBoxLayout;
    comboBox2 = new QComboBox(panel);
    for (int i = 0; i < AlarmControlsLogic::KindCount; ++i)
        comboBox2->addItem(QString());
    comboBox2->setMinimumWidth(156);
    comboBox2->setMaxVisibleItems(AlarmControlsLogic::KindCount);
    dateTimePicker1 = new QDateEdit(panel);
    dateTimePicker1->setCalendarPopup(true);
    dateTimePicker1->setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat));
    dateTimePicker2 = new QTimeEdit(panel);
    dateTimePicker2->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    checkListBox1 = checkList(panel, AlarmChoice::monthItems);
    checkListBox2 = checkList(panel, AlarmChoice::dayItems);
    for (QWidget *control : std::initializer_list<QWidget *>{comboBox2, dateTimePicker1, checkListBox1,
                                                              checkListBox2, dateTimePicker2})
        row->addWidget(control, 0, Qt::AlignTop);
    row->addStretch(1);
    column->addLayout(row);
    column->addStretch(1); // the title stays put whichever controls a kind shows
    return panel;
}

// Room for the weekly kinds' lists whatever the kind, so that the dialog
// keeps its size while the user goes through the kinds.
void NoteDialog::reserveAlarmPanelHeight()
{
    const QLayout *layout = panel4->layout();
    const QMargins margins = layout->contentsMargins();
    const int frame = 2 * static_cast<QFrame *>(panel4)->frameWidth();
    panel4->setMinimumHeight(margins.top() + label10->sizeHint().height() + layout->spacing() +
                             checkListBox1->height() + margins.bottom() + frame);
}

QLayout *NoteDialog::buildButtonRow()
{
    auto *row = new QHBoxLayout;
    button1 = new QPushButton(this);
    button2 = new QPushButton(this);
    button1->setDefault(true);
    button2->setAutoDefault(false);
    row->addStretch(1);
    row->addWidget(button1);
    row->addWidget(button2);
    return row;
}

void NoteDialog::connectHandlers()
{
    connect(button1, &QPushButton::clicked, this, [this] { okButtonPressed(); });
    connect(button2, &QPushButton::clicked, this, [this] { cancelButtonPressed(); });
    connect(comboBox1, &QComboBox::activated, this, [this] { comboBox1Change(); });
    for (ColorBox *box : {staticText1, staticText2, staticText3})
        connect(box, &ColorBox::clicked, this, [this, box] { staticText1Click(box); });
    connect(checkBox2, &QCheckBox::clicked, this, [this] { checkBox2Click(); });
    connect(button3, &QPushButton::clicked, this, [this] { button3Click(); });
    connect(button4, &QPushButton::clicked, this, [this] { button4Click(); });
    connect(comboBox2, &QComboBox::activated, this, [this] { comboBox2Change(); });
    for (QListWidget *list : {checkListBox1, checkListBox2})
        connect(list, &QListWidget::itemChanged, this,
                [this, list](QListWidgetItem *item) { listItemChanged(list, item); });
    connect(radioGroup1Buttons, &QButtonGroup::idClicked, this, [this] { radioGroup1Click(); });
    for (QSpinBox *box : {cSpinEdit1, cSpinEdit2})
        connect(box, &QSpinBox::valueChanged, this, [this] { cSpinEdit1Change(); });
    image1->onMouseDown = [this](int x, int y) { image1MouseDown(x, y); };
    image1->onMouseMove = [this](int x, int y) { image1MouseMove(x, y); };
    image1->onMouseUp = [this](int x, int y) { image1MouseUp(x, y); };
    memo1->installEventFilter(this);
}

// Centred on the desktop.
void NoteDialog::placeOnScreen()
{
    adjustSize();
    const QRect area = Screen::workArea();
    move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
}

void NoteDialog::applyLanguage()
{
    pageControl1->setTabText(0, caption(193));
    label2->setText(caption(196));
    label6->setText(caption(197));
    pageControl3->setTabText(0, caption(198));
    label1->setText(caption(201));
    label3->setText(caption(202));
    label4->setText(caption(203));
    label5->setText(caption(204));
    checkBox2->setText(caption(205));
    button4->setText(caption(206));
    button3->setText(caption(207));
    label10->setText(caption(208));
    for (int i = 0; i < AlarmControlsLogic::KindCount; ++i)
        comboBox2->setItemText(i, caption(KindCaptions + i));
    fillCheckListTexts(checkListBox1, MonthCaptions, AlarmChoice::monthItems);
    fillCheckListTexts(checkListBox2, DayCaptions, AlarmChoice::dayItems);
    radioGroup1->setTitle(caption(237) + QLatin1Char(' '));
    for (int i = 0; i < 4; ++i)
        radioGroup1Items[i]->setText(caption(SizeItemCaptions + i));
    label8->setText(caption(242));
    label7->setText(caption(243));
    checkBox1->setText(caption(244));
    checkBox3->setText(caption(245));
    for (int i = 0; i < SchemeItems; ++i)
        comboBox1->setItemText(i, caption(SchemeCaptions[i]));
    checkBox4->setText(caption(342));
    button1->setText(caption(147));
    button2->setText(caption(148));
}
