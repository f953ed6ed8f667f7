// The note dialog: creation, its controls and their texts.

#include "dialogs/NoteDialog.h"

#include "platform/ImageList.h"

#include "notes/NoteStore.h"
#include "dialogs/ActionsPage.h"
#include "dialogs/AdvancedAlarmPage.h"
#include "dialogs/ColorBox.h"
#include "dialogs/ColorSchemeDelegate.h"
#include "dialogs/NoteTextBox.h"
#include "dialogs/PickerView.h"
#include "platform/Screen.h"
#include "rules/NoteStatus.h"
#include "texts/UiTexts.h"

#include <cmath>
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

// The size boxes' limits until showing the dialog sets them from the work area.
constexpr int SizeBoxInitialMax = 4000;
// One combo item per scheme name. The count sets the number of items, the rows shown at once and
// the texts applied.
constexpr int SchemeItems = int(ColorSchemeNames.size());

// "Width:" labels a box whose name is "Width".
QString withoutColon(QString text)
{
    // Trimmed first, so a trailing space after the colon does not keep it: "Width: " becomes
    // "Width".
    text = text.trimmed();
    if (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text;
}

// A label whose own font is made bold; the alarm panel's title and validity lines use it.
QLabel *boldLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// A raised styled frame; each of the general page's four panels sits in one.
QFrame *framedPanel(QWidget *parent)
{
    auto *panel = new QFrame(parent);
    panel->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    return panel;
}

// Makes the given number of items, each an unchecked check box with no text yet. applyLanguage
// fills the texts and fitCheckList sizes the list.
QListWidget *checkList(QWidget *parent, int items)
{
    auto *list = new QListWidget(parent);
    for (int i = 0; i < items; ++i) {
        auto *item = new QListWidgetItem(list);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    // Scroll bars stay off because fitCheckList makes the list tall enough for every row.
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return list;
}

// A list shows all its entries at once and is as wide as its longest item.
void fitCheckList(QListWidget *list)
{
    // frameWidth is one side's border, so both sides are counted.
    const int frame = 2 * list->frameWidth();
    // Uses row 0's height, or the font's line height plus 2 when the list gives none. An empty
    // list ends up only as high as its frame.
    const int row = list->sizeHintForRow(0) > 0 ? list->sizeHintForRow(0) : list->fontMetrics().height() + 2;
    // Example: 12 rows of 16 px inside a 1 px frame give 12 * 16 + 2 = 194 px.
    list->setFixedHeight(list->count() * row + frame);
    // Never narrower than 93 px; a longer item text adds 4 px of room past the frame.
    list->setFixedWidth(std::max(93, list->sizeHintForColumn(0) + frame + 4));
}

} // namespace

// Shorthands for the program's texts. The offset form is how the size buttons read four captions
// from NoteSizeSmall, at offsets 0 to 3.
QString NoteDialog::caption(CaptionText row) const
{
    return m_program.texts.text(row);
}

QString NoteDialog::caption(CaptionText first, int offset) const
{
    return m_program.texts.text(first, offset);
}

QString NoteDialog::dialogText(DialogText row) const
{
    return m_program.texts.text(row);
}

// Only the two edit modes keep the given id; every other mode starts with an empty NoteId.
NoteDialog::NoteDialog(const ProgramContext &program, Mode mode, const Note &note, const NoteId &id, QWidget *owner)
    : QDialog(owner), m_program(program), m_mode(mode), m_id(mode == Mode::EditFromWindow || mode == Mode::EditFromEditor ? id : NoteId())
{
    m_note.assign(note);
    // The fixed-size hint goes with the layout's SetFixedSize below, so the user cannot resize the
    // dialog.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto *layout = new QVBoxLayout(this);
    m_dialogTabs = new QTabWidget(this);
    m_mainPage = buildMainPage();
    m_dialogTabs->addTab(m_mainPage, QString());
    m_actionsPage = new ActionsPage(m_program.texts, m_dialogTabs);
    m_dialogTabs->addTab(m_actionsPage, QString());
    m_dialogTabs->setFocusPolicy(Qt::NoFocus); // Ctrl+Tab changes the page; Tab passes over the bar
    layout->addWidget(m_dialogTabs);
    layout->addLayout(buildButtonRow());
    layout->setSizeConstraint(QLayout::SetFixedSize); // a fixed dialog border

    resetAlarmControls();
    applyLanguage();
    m_dialogTabs->setCurrentIndex(0);
    // Set after applyLanguage, which wrote the NoteQuickAlarm caption here. The title ends as the
    // DialogText::QuickAlarm text in the window text colour.
    m_alarmTitleLabel->setText(dialogText(DialogText::QuickAlarm));
    m_alarmTitleLabel->setForegroundRole(QPalette::WindowText);
    // Fitted only after applyLanguage has given the items their texts, since the width follows the
    // longest one. The panel's reserved height then reads the fitted months list.
    fitCheckList(m_monthsList);
    fitCheckList(m_weekDaysList);
    reserveAlarmPanelHeight();

    // Drawn at the screens' pixel ratio: its thin lines stay one sharp
    // line on a screen scaled up, as the text beside it does.
    const qreal ratio = screenPixelRatio();
    // Sized in device pixels: a side of 150 at ratio 1.25 gives ceil(187.5) = 188, so no logical
    // pixel is cut off.
    m_pickerPicture = QImage(int(std::ceil(m_picker.imageWidth * ratio)), int(std::ceil(m_picker.imageHeight * ratio)),
                             QImage::Format_RGB32);
    m_pickerPicture.setDevicePixelRatio(ratio);
    m_pickerPicture.fill(Qt::black);
    // Names and handlers need every control built. Placing comes last so the dialog is centred at
    // its final size.
    nameControls();
    connectHandlers();
    placeOnScreen();
}

QWidget *NoteDialog::buildMainPage()
{
    auto *page = new QWidget(m_dialogTabs);
    auto *grid = new QGridLayout(page);
    m_textLabel = new QLabel(page);
    m_positionLabel = new QLabel(page);
    m_textBox = new NoteTextBox(page);
    // At least as tall as the position picture beside it, and at least 340 px wide.
    m_textBox->setMinimumSize(340, m_picker.imageHeight);
    m_textLabel->setBuddy(m_textBox);
    m_positionPicker = new PickerView(QSize(m_picker.imageWidth, m_picker.imageHeight), page);
    m_modDateCheck = new QCheckBox(page);
    grid->addWidget(m_textLabel, 0, 0);
    grid->addWidget(m_positionLabel, 0, 1);
    grid->addWidget(m_textBox, 1, 0);
    grid->addWidget(m_positionPicker, 1, 1, Qt::AlignTop);
    grid->addWidget(m_modDateCheck, 2, 0, 1, 2);
    m_settingsTabs = new QTabWidget(page);
    m_generalPage = buildGeneralPage();
    m_settingsTabs->addTab(m_generalPage, QString());
    m_advancedPage = new AdvancedAlarmPage(m_program.texts, m_settingsTabs);
    m_settingsTabs->addTab(m_advancedPage, QString());
    // Qt hides the bar when fewer than two tabs are left, so a lone general page shows with no tab
    // bar.
    m_settingsTabs->setTabBarAutoHide(true);
    m_settingsTabs->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(m_settingsTabs, 3, 0, 1, 2);
    return page;
}

QWidget *NoteDialog::buildGeneralPage()
{
    auto *page = new QWidget(m_settingsTabs);
    auto *grid = new QGridLayout(page);
    // Colour and size sit side by side on top; sound and the alarm panel each run across both
    // columns.
    grid->addWidget(buildColorPanel(), 0, 0);
    grid->addWidget(buildSizePanel(), 0, 1);
    grid->addWidget(buildSoundPanel(), 1, 0, 1, 2);
    grid->addWidget(buildAlarmPanel(), 2, 0, 1, 2);
    return page;
}

QWidget *NoteDialog::buildColorPanel()
{
    QFrame *panel = framedPanel(m_generalPage);
    auto *grid = new QGridLayout(panel);
    m_schemeLabel = new QLabel(panel);
    m_schemeCombo = new QComboBox(panel);
    // The delegate's parent is the combo, which deletes it along with itself.
    m_schemeCombo->setItemDelegate(new ColorSchemeDelegate(m_schemeCombo));
    // Items start empty; applyLanguage names them in ColorSchemeNames order.
    for (int i = 0; i < SchemeItems; ++i)
        m_schemeCombo->addItem(QString());
    m_schemeCombo->setMaxVisibleItems(SchemeItems);
    // 28 by 14: the swatch width, and the height an 18 px row leaves after the delegate's 2 px
    // insets.
    m_schemeCombo->setIconSize(QSize(ColorSchemeDelegate::swatchWidth, 14));
    m_schemeCombo->setMinimumWidth(150);
    m_schemeLabel->setBuddy(m_schemeCombo);
    grid->addWidget(m_schemeLabel, 0, 0);
    grid->addWidget(m_schemeCombo, 0, 1, 1, 2);
    // Pointers to the members let one loop build the three pairs: column i holds label i above box
    // i.
    QLabel **labels[] = {&m_backgroundColorLabel, &m_headerColorLabel, &m_textColorLabel};
    ColorBox **boxes[] = {&m_backgroundColorBox, &m_headerColorBox, &m_textColorBox};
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
    QFrame *panel = framedPanel(m_generalPage);
    auto *grid = new QGridLayout(panel);
    m_sizeGroup = new QGroupBox(panel);
    auto *choices = new QGridLayout(m_sizeGroup);
    m_sizeChoices = new QButtonGroup(this);
    // Ids 0 to 3 follow the button order small, medium, large, custom. i / 2 and i % 2 put small
    // and medium in the first row.
    for (int i = 0; i < 4; ++i) {
        m_sizeButtons[i] = new QRadioButton(m_sizeGroup);
        m_sizeChoices->addButton(m_sizeButtons[i], i);
        choices->addWidget(m_sizeButtons[i], i / 2, i % 2); // two columns
    }
    m_widthLabel = new QLabel(panel);
    m_heightLabel = new QLabel(panel);
    m_widthSpin = new QSpinBox(panel);
    m_heightSpin = new QSpinBox(panel);
    // The boxes never go below the note's least size, step by SizeBoxRules::Step, and both start
    // disabled.
    m_widthSpin->setRange(SizeBoxRules::MinNoteWidth, SizeBoxInitialMax);
    m_heightSpin->setRange(SizeBoxRules::MinNoteHeight, SizeBoxInitialMax);
    for (QSpinBox *box : {m_widthSpin, m_heightSpin}) {
        box->setSingleStep(SizeBoxRules::Step);
        box->setEnabled(false);
    }
    m_widthLabel->setBuddy(m_widthSpin);
    m_heightLabel->setBuddy(m_heightSpin);
    // The size group spans both rows, beside the width and height rows.
    grid->addWidget(m_sizeGroup, 0, 0, 2, 1);
    grid->addWidget(m_widthLabel, 0, 1);
    grid->addWidget(m_widthSpin, 0, 2);
    grid->addWidget(m_heightLabel, 1, 1);
    grid->addWidget(m_heightSpin, 1, 2);
    return panel;
}

QWidget *NoteDialog::buildSoundPanel()
{
    QFrame *panel = framedPanel(m_generalPage);
    auto *row = new QHBoxLayout(panel);
    m_soundCheck = new QCheckBox(panel);
    m_soundPathEdit = new QLineEdit(panel);
    m_soundPathEdit->setMinimumWidth(180);
    m_browseSoundButton = new QPushButton(panel);
    m_testSoundButton = new QPushButton(panel);
    m_noSoundDeviceLabel = new QLabel(panel);
    // Hidden until a test finds no device, in a place kept for it: the
    // fixed-size dialog does not grow when it shows.
    QSizePolicy keepPlace = m_noSoundDeviceLabel->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    m_noSoundDeviceLabel->setSizePolicy(keepPlace);
    m_noSoundDeviceLabel->hide();
    m_onTopCheck = new QCheckBox(panel);
    m_vipCheck = new QCheckBox(panel);
    // With auto-default off, Enter on one of these is passed to the dialog and presses OK, the
    // default button.
    for (QPushButton *button : {m_browseSoundButton, m_testSoundButton})
        button->setAutoDefault(false);
    row->addWidget(m_soundCheck);
    row->addWidget(m_soundPathEdit, 1);
    row->addWidget(m_browseSoundButton);
    row->addWidget(m_testSoundButton);
    row->addWidget(m_noSoundDeviceLabel);
    // A 12 px gap sets the on-top and VIP check boxes apart from the sound controls.
    row->addSpacing(12);
    row->addWidget(m_onTopCheck);
    row->addWidget(m_vipCheck);
    return panel;
}

QWidget *NoteDialog::buildAlarmPanel()
{
    QFrame *panel = framedPanel(m_generalPage);
    // Kept so reserveAlarmPanelHeight can set its least height once the lists are fitted.
    m_alarmPanel = panel;
    auto *column = new QVBoxLayout(panel);
    auto *title = new QHBoxLayout;
    m_alarmTitleLabel = boldLabel(panel);
    m_alarmValidityLabel = boldLabel(panel);
    m_alarmValidityLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    title->addWidget(m_alarmTitleLabel);
    title->addWidget(m_alarmValidityLabel, 1);
    column->addLayout(title);

    // Left to right as the kinds need them: the kind box, the date picker,
    // the two lists, the time picker; the hidden ones leave no gap.
    auto *row = new QHBoxLayout;
    m_alarmKindCombo = new QComboBox(panel);
    // Each item holds its kind's code as data. applyLanguage turns the code back into a kind to
    // name the item, so the texts stay empty until then.
    const auto kinds = AlarmKinds::offeredInDialog();
    for (const AlarmKindInfo &kind : kinds)
        m_alarmKindCombo->addItem(QString(), AlarmKinds::code(kind.kind));
    m_alarmKindCombo->setMinimumWidth(156);
    // Every offered kind is visible without scrolling.
    m_alarmKindCombo->setMaxVisibleItems(static_cast<int>(kinds.size()));
    m_datePicker = new QDateEdit(panel);
    m_datePicker->setCalendarPopup(true);
    // Dates use the locale's short date format; the time below shows hours, minutes and seconds on
    // a 24-hour clock.
    m_datePicker->setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat));
    m_timePicker = new QTimeEdit(panel);
    m_timePicker->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    // Item counts come from AlarmChoice; every box starts unchecked.
    m_monthsList = checkList(panel, AlarmChoice::monthItems);
    m_weekDaysList = checkList(panel, AlarmChoice::dayItems);
    for (QWidget *control : std::initializer_list<QWidget *>{m_alarmKindCombo, m_datePicker, m_monthsList,
                                                              m_weekDaysList, m_timePicker})
        row->addWidget(control, 0, Qt::AlignTop);
    // The stretch keeps the controls at the left edge.
    row->addStretch(1);
    column->addLayout(row);
    column->addStretch(1); // the title stays put whichever controls a kind shows
    return panel;
}

// Room for the weekly kinds' lists whatever the kind, so that the dialog
// keeps its size while the user goes through the kinds.
void NoteDialog::reserveAlarmPanelHeight()
{
    // Height = top margin + title + spacing + months list + bottom margin + both frame borders,
    // e.g. 9 + 16 + 6 + 194 + 9 + 2 = 236. The months list must already be fitted.
    const QLayout *layout = m_alarmPanel->layout();
    const QMargins margins = layout->contentsMargins();
    // m_alarmPanel was built by framedPanel, so the cast to QFrame holds.
    const int frame = 2 * static_cast<QFrame *>(m_alarmPanel)->frameWidth();
    m_alarmPanel->setMinimumHeight(margins.top() + m_alarmTitleLabel->sizeHint().height() + layout->spacing() +
                                   m_monthsList->height() + margins.bottom() + frame);
}

QLayout *NoteDialog::buildButtonRow()
{
    auto *row = new QHBoxLayout;
    m_okButton = new QPushButton(this);
    m_cancelButton = new QPushButton(this);
    // Cancel is not auto-default, so focus on it does not take Enter away from OK.
    m_okButton->setDefault(true);
    m_cancelButton->setAutoDefault(false);
    row->addStretch(1);
    row->addWidget(m_okButton);
    row->addWidget(m_cancelButton);
    return row;
}

void NoteDialog::connectHandlers()
{
    // Each lambda drops the signal's arguments, apart from those a handler needs: the box, the
    // list and item, or the point and steps.
    connect(m_advancedPage, &AdvancedAlarmPage::changed, this, [this] { advancedAlarmChanged(); });
    // Before a system dialog from the actions page opens, this dialog leaves the top band and
    // passes the signal on; returnFromCommonDialog runs once that dialog closes.
    connect(m_actionsPage, &ActionsPage::systemDialogOpening, this, [this] {
        leaveTopmostBand();
        emit systemDialogOpening();
    });
    connect(m_actionsPage, &ActionsPage::systemDialogClosed, this, [this] { returnFromCommonDialog(); });
    connect(m_okButton, &QPushButton::clicked, this, [this] { confirm(); });
    connect(m_cancelButton, &QPushButton::clicked, this, [this] { cancel(); });
    // activated fires only on the user's choice, so setting the index from code does not run
    // schemeChosen. The same holds for the alarm kind box.
    connect(m_schemeCombo, &QComboBox::activated, this, [this] { schemeChosen(); });
    for (ColorBox *box : {m_backgroundColorBox, m_headerColorBox, m_textColorBox})
        connect(box, &ColorBox::clicked, this, [this, box] { chooseColor(box); });
    // Uses clicked, not toggled, so setChecked from code does not run switchSound.
    connect(m_soundCheck, &QCheckBox::clicked, this, [this] { switchSound(); });
    connect(m_browseSoundButton, &QPushButton::clicked, this, [this] { browseSound(); });
    connect(m_testSoundButton, &QPushButton::clicked, this, [this] { testSound(); });
    connect(m_alarmKindCombo, &QComboBox::activated, this, [this] { alarmKindChosen(); });
    for (QListWidget *list : {m_monthsList, m_weekDaysList})
        connect(list, &QListWidget::itemChanged, this,
                [this, list](QListWidgetItem *item) { listItemToggled(list, item); });
    // Every size button runs sizeChosen; the id clicked is not passed on.
    connect(m_sizeChoices, &QButtonGroup::idClicked, this, [this] { sizeChosen(); });
    for (QSpinBox *box : {m_widthSpin, m_heightSpin})
        connect(box, &QSpinBox::valueChanged, this, [this] { sizeBoxChanged(); });
    // Press, drag and release on the picture move the note's rectangle; keyMoved moves it by dx
    // and dy.
    connect(m_positionPicker, &PickerView::pressed, this, [this](QPoint at) { grabNoteRect(at); });
    connect(m_positionPicker, &PickerView::moved, this, [this](QPoint at) { dragNoteRect(at); });
    connect(m_positionPicker, &PickerView::released, this, [this] { releaseNoteRect(); });
    connect(m_positionPicker, &PickerView::keyMoved, this, [this](int dx, int dy) { moveNoteRect(dx, dy); });
    // The dialog's eventFilter sees the text box's events.
    m_textBox->installEventFilter(this);
}

// Centred on the desktop.
void NoteDialog::placeOnScreen()
{
    // adjustSize runs first, so width() and height() are final. For example, a 600 by 500 dialog
    // in a 1920 by 1040 area at 0,0 goes to 660, 270.
    adjustSize();
    const QRect area = Screen::workArea();
    move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
}

void NoteDialog::applyLanguage()
{
    // Tab 0 is the main page; the actions tab is looked up by its page.
    m_dialogTabs->setTabText(0, caption(CaptionText::NoteMainTab));
    m_dialogTabs->setTabText(m_dialogTabs->indexOf(m_actionsPage), caption(CaptionText::NoteActionsTab));
    m_actionsPage->applyLanguage();
    m_textLabel->setText(caption(CaptionText::NoteTextLabel));
    m_textBox->setRoomText(caption(CaptionText::NoteRoomLeft));
    m_positionLabel->setText(caption(CaptionText::NotePosition));
    m_settingsTabs->setTabText(0, caption(CaptionText::NoteGeneralTab));
    m_advancedPage->applyLanguage();
    m_schemeLabel->setText(caption(CaptionText::NoteColorScheme));
    m_backgroundColorLabel->setText(caption(CaptionText::NoteBackgroundColor));
    m_headerColorLabel->setText(caption(CaptionText::NoteHeaderColor));
    m_textColorLabel->setText(caption(CaptionText::NoteTextColor));
    m_soundCheck->setText(caption(CaptionText::NotePlaySound));
    m_testSoundButton->setText(caption(CaptionText::NoteTestSound));
    m_browseSoundButton->setText(caption(CaptionText::NoteBrowseSound));
    m_noSoundDeviceLabel->setText(caption(CaptionText::NoSoundDevice));
    m_alarmTitleLabel->setText(caption(CaptionText::NoteQuickAlarm));
    // Run with every language change, so whatever it writes follows the new texts.
    advancedAlarmChanged();
    // Each item is named from its stored code, not from its place in the box.
    for (int i = 0; i < m_alarmKindCombo->count(); ++i) {
        const AlarmKind kind = AlarmKinds::fromCode(m_alarmKindCombo->itemData(i).toInt());
        m_alarmKindCombo->setItemText(i, alarmKindName(kind, m_program.texts));
    }
    fillCheckListTexts(m_monthsList, CaptionText::EveryMonth, AlarmChoice::monthItems);
    fillCheckListTexts(m_weekDaysList, CaptionText::EveryDay, AlarmChoice::dayItems);
    m_sizeGroup->setTitle(caption(CaptionText::NoteSizeGroup) + QLatin1Char(' '));
    for (int i = 0; i < 4; ++i)
        m_sizeButtons[i]->setText(caption(CaptionText::NoteSizeSmall, i));
    m_widthLabel->setText(caption(CaptionText::NoteWidth));
    m_heightLabel->setText(caption(CaptionText::NoteHeight));
    m_onTopCheck->setText(caption(CaptionText::NoteOnTop));
    m_vipCheck->setText(caption(CaptionText::NoteVip));
    // One name per combo item, in ColorSchemeNames order.
    for (int i = 0; i < SchemeItems; ++i)
        m_schemeCombo->setItemText(i, caption(ColorSchemeNames[static_cast<size_t>(i)]));
    m_modDateCheck->setText(caption(CaptionText::NoteIncludeModDate));
    m_okButton->setText(caption(CaptionText::OkButton));
    m_cancelButton->setText(caption(CaptionText::CancelButton));
    // Last, so the accessible names read the label texts set just above.
    nameControlsForAccessibility();
}

// Tests and accessibility tools find the controls by these names.
void NoteDialog::nameControls()
{
    // Every control here must already exist: nameControls runs after all build steps, and the loop
    // calls setObjectName on each pointer.
    const std::pair<QObject *, const char *> names[] = {
        {m_dialogTabs, "dialogTabs"},
        {m_mainPage, "mainPage"},
        {m_settingsTabs, "settingsTabs"},
        {m_generalPage, "generalPage"},
        {m_textLabel, "textLabel"},
        {m_textBox, "textBox"},
        {m_positionLabel, "positionLabel"},
        {m_positionPicker, "positionPicker"},
        {m_modDateCheck, "modDateCheck"},
        {m_schemeLabel, "schemeLabel"},
        {m_schemeCombo, "schemeCombo"},
        {m_backgroundColorLabel, "backgroundColorLabel"},
        {m_headerColorLabel, "headerColorLabel"},
        {m_textColorLabel, "textColorLabel"},
        {m_backgroundColorBox, "backgroundColorBox"},
        {m_headerColorBox, "headerColorBox"},
        {m_textColorBox, "textColorBox"},
        {m_sizeGroup, "sizeGroup"},
        {m_sizeButtons[0], "smallSizeButton"},
        {m_sizeButtons[1], "mediumSizeButton"},
        {m_sizeButtons[2], "largeSizeButton"},
        {m_sizeButtons[3], "customSizeButton"},
        {m_widthLabel, "widthLabel"},
        {m_heightLabel, "heightLabel"},
        {m_widthSpin, "widthSpin"},
        {m_heightSpin, "heightSpin"},
        {m_soundCheck, "soundCheck"},
        {m_soundPathEdit, "soundPathEdit"},
        {m_browseSoundButton, "browseSoundButton"},
        {m_testSoundButton, "testSoundButton"},
        {m_noSoundDeviceLabel, "noSoundDeviceLabel"},
        {m_onTopCheck, "onTopCheck"},
        {m_vipCheck, "vipCheck"},
        {m_alarmPanel, "alarmPanel"},
        {m_alarmTitleLabel, "alarmTitleLabel"},
        {m_alarmValidityLabel, "alarmValidityLabel"},
        {m_alarmKindCombo, "alarmKindCombo"},
        {m_datePicker, "datePicker"},
        {m_timePicker, "timePicker"},
        {m_monthsList, "monthsList"},
        {m_weekDaysList, "weekDaysList"},
        {m_advancedPage, "advancedAlarmPage"},
        {m_actionsPage, "actionsPage"},
        {m_okButton, "okButton"},
        {m_cancelButton, "cancelButton"},
    };
    for (const auto &[control, name] : names)
        control->setObjectName(QLatin1String(name));
}

// Buttons, check boxes, labels, group boxes and tabs are announced by
// their own text. The controls without one take the text that labels them,
// set again with every language.
void NoteDialog::nameControlsForAccessibility()
{
    // Pairs of a control and the text naming it. The date, time and list controls have no label of
    // their own, so the alarm kind captions and the list captions name them.
    const std::pair<QWidget *, QString> hints[] = {
        {m_textBox, m_textLabel->text()},
        {m_positionPicker, m_positionLabel->text()},
        {m_schemeCombo, m_schemeLabel->text()},
        {m_backgroundColorBox, m_backgroundColorLabel->text()},
        {m_headerColorBox, m_headerColorLabel->text()},
        {m_textColorBox, m_textColorLabel->text()},
        {m_widthSpin, m_widthLabel->text()},
        {m_heightSpin, m_heightLabel->text()},
        {m_soundPathEdit, m_soundCheck->text()},
        {m_alarmKindCombo, m_alarmTitleLabel->text()},
        {m_datePicker, caption(CaptionText::AlarmKindDate)},
        {m_timePicker, caption(CaptionText::AlarmKindTime)},
        {m_monthsList, caption(CaptionText::EveryMonth)},
        {m_weekDaysList, caption(CaptionText::EveryDay)},
    };
    for (const auto &[control, hint] : hints)
        control->setAccessibleName(withoutColon(hint));
}
