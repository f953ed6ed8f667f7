// The Options dialog: creation, its controls and their texts.

#include "dialogs/OptionsDialog.h"

#include "dialogs/OptionsTexts.h"
#include "dialogs/PictureView.h"
#include "dialogs/ShadowTitle.h"
#include "dialogs/ShortcutSettingsBox.h"
#include "platform/Screen.h"
#include "rules/FactoryNote.h"
#include "rules/OptionsScales.h"
#include "settings/Settings.h"
#include "texts/KnownLanguages.h"
#include "texts/UiTexts.h"
#include "windows/NoteGlyphs.h"

#include <QGuiApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

using namespace OptionsTexts;

namespace {

// The tip timer's interval, 10 seconds between two tips; connectHandlers routes its timeout to
// showNextTip.
constexpr int TipInterval = 10000; // ms between two tips

// The minimum level, maximum level and speed rows of the transparency group all share this slider.
// It runs from 0 to 100, and a click in the trough moves it 10, for example from 40 to 50. The 150
// pixel minimum width keeps short positions apart.
QSlider *levelSlider(QWidget *parent)
{
    auto *slider = new QSlider(Qt::Horizontal, parent);
    slider->setRange(0, 100);
    slider->setPageStep(10);
    slider->setMinimumWidth(150);
    return slider;
}

// "Sound Path:" labels a box whose name is "Sound Path".
QString withoutColon(QString text)
{
    // The text is trimmed before the colon test so that a trailing space does not hide the colon.
    // It is trimmed again after the colon is cut, so "Sound Path :" gives "Sound Path". At most
    // one colon is removed, and an empty text stays empty.
    text = text.trimmed();
    if (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text.trimmed();
}

} // namespace

QString OptionsDialog::caption(CaptionText row) const
{
    // Every caption and hint read by the dialog goes through m_program.texts, so a change of
    // language only needs applyLanguage to run again.
    return m_program.texts.text(row);
}

QString OptionsDialog::caption(CaptionText first, int offset) const
{
    // applyLanguage uses this overload for consecutive rows, taking offsets 0 to EventCount - 1
    // from CaptionText::EventRemind for the event list.
    return m_program.texts.text(first, offset);
}

QString OptionsDialog::textHint(HintText row) const
{
    return m_program.texts.text(row);
}

// The order of steps matters here. The pages are built first so that every control exists before
// applyLanguage writes its texts and nameControls dereferences it. Handlers are connected last, so
// nothing done while building and translating reaches them.
OptionsDialog::OptionsDialog(const ProgramContext &program, Services services, QWidget *parent)
    : QDialog(parent), m_program(program), m_services(std::move(services)), m_buttonImages(makeNoteButtonImages())
{
    // The window has a title and a close button but no minimize or maximize button, and it asks
    // not to be resized.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto *layout = new QVBoxLayout(this);
    m_pages = new QTabWidget(this);
    m_generalPage = buildGeneralPage();
    m_othersPage = buildOthersPage();
    m_aboutPage = buildAboutPage();
    // Tabs are added with empty texts. applyLanguage names them by their index, so this order must
    // stay GeneralPage, OthersPage, AboutPage.
    m_pages->addTab(m_generalPage, QString());
    m_pages->addTab(m_othersPage, QString());
    m_pages->addTab(m_aboutPage, QString());
    layout->addWidget(m_pages);
    layout->addLayout(buildButtonRow());
    // With SetFixedSize the dialog always takes the layout's size hint, so the user cannot resize
    // it, and it grows or shrinks when a language brings longer or shorter texts.
    layout->setSizeConstraint(QLayout::SetFixedSize); // a fixed dialog border

    // The dialog owns the timer. Only its interval is set here, and its timeout goes to
    // showNextTip.
    m_tipTimer = new QTimer(this);
    m_tipTimer->setInterval(TipInterval);

    // The tip note gets the factory values for the current settings and for the size of the
    // screen's work area. The template being edited starts from the same values.
    setFactoryValues(m_tipNote, m_program.settings, Screen::workArea().size());
    m_workDefaultNote.assign(m_tipNote);
    // This runs before nameControls and connectHandlers. It fills the event items, the language
    // list and the accessible names, and none of that may fire a handler.
    applyLanguage();
    nameControls();
    connectHandlers();
}

OptionsDialog::~OptionsDialog()
{
    // The timer is stopped before the dialog's children, the timer among them, are deleted with
    // it.
    m_tipTimer->stop();
}

// --- General page

QWidget *OptionsDialog::buildGeneralPage()
{
    auto *page = new QWidget(m_pages);
    auto *columns = new QHBoxLayout(page);
    // Both columns are kept as members, so further groups can be added to them after the page is
    // built.
    m_generalLeftColumn = new QVBoxLayout;
    m_generalRightColumn = new QVBoxLayout;
    columns->addLayout(m_generalLeftColumn);
    columns->addLayout(m_generalRightColumn);

    m_generalLeftColumn->addWidget(buildProgramGroup(page));
    m_generalLeftColumn->addWidget(buildCommandsGroup(page));
    m_generalLeftColumn->addLayout(buildLanguageRow(page));
    // The issue text can hold a file path, so it is shown as plain text and cannot be read as
    // markup. The label stays hidden until showLanguageIssue finds something to say.
    m_languageIssueLabel = new QLabel(page);
    m_languageIssueLabel->setWordWrap(true);
    m_languageIssueLabel->setTextFormat(Qt::PlainText);
    m_languageIssueLabel->setForegroundRole(QPalette::PlaceholderText);
    m_languageIssueLabel->hide();
    m_generalLeftColumn->addWidget(m_languageIssueLabel);
    m_generalLeftColumn->addLayout(buildRemindRow(page));
    // The shortcut box gets its texts from applyLanguage, which passes it m_program.texts.
    m_shortcutsBox = new ShortcutSettingsBox(page);
    m_generalLeftColumn->addWidget(m_shortcutsBox);
    // The stretch at the end of each column holds the groups at the top when the other column is
    // taller.
    m_generalLeftColumn->addStretch(1);

    m_generalRightColumn->addWidget(buildFontsGroup(page));
    m_transparencyCheck = new QCheckBox(page);
    // The notice's text comes from applyLanguage. The placeholder role draws it dimmer than the
    // controls' own texts.
    m_compositorNotice = new QLabel(page);
    m_compositorNotice->setWordWrap(true);
    m_compositorNotice->setForegroundRole(QPalette::PlaceholderText);
    // Under the transparency box's text, as a remark on it.
    m_compositorNotice->setIndent(style()->pixelMetric(QStyle::PM_IndicatorWidth)
                                  + style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing));
    m_generalRightColumn->addWidget(m_transparencyCheck);
    m_generalRightColumn->addWidget(m_compositorNotice);
    m_generalRightColumn->addWidget(buildTransparencyGroup(page));
    m_generalRightColumn->addStretch(1);
    return page;
}

QGroupBox *OptionsDialog::buildProgramGroup(QWidget *page)
{
    m_programGroup = new QGroupBox(page);
    auto *box = new QVBoxLayout(m_programGroup);
    m_autoRunCheck = new QCheckBox(m_programGroup);
    m_trayOnStartupCheck = new QCheckBox(m_programGroup);
    m_warningCheck = new QCheckBox(m_programGroup);
    m_announceCheck = new QCheckBox(m_programGroup);
    box->addWidget(m_autoRunCheck);
    box->addWidget(m_trayOnStartupCheck);
    box->addWidget(m_warningCheck);
    box->addWidget(m_announceCheck);
    // On Wayland the compositor places the windows: what that costs is said here.
    m_waylandNotice = new QLabel(m_programGroup);
    m_waylandNotice->setWordWrap(true);
    m_waylandNotice->setForegroundRole(QPalette::PlaceholderText);
    m_waylandNotice->setVisible(QGuiApplication::platformName() == QStringLiteral("wayland"));
    box->addWidget(m_waylandNotice);
    return m_programGroup;
}

QGroupBox *OptionsDialog::buildCommandsGroup(QWidget *page)
{
    m_commandsGroup = new QGroupBox(page);
    auto *grid = new QGridLayout(m_commandsGroup);
    m_commandsChoices = new QButtonGroup(m_commandsGroup);
    // The loop count comes from the three-element array. Each button's id in the group is its
    // index, so idClicked hands 0, 1 or 2 to commandsStyleChosen. nameControls and applyLanguage
    // read those indexes as classic, new and custom.
    for (int i = 0; i < int(m_commandsButtons.size()); ++i) {
        m_commandsButtons[i] = new QRadioButton(m_commandsGroup);
        m_commandsChoices->addButton(m_commandsButtons[i], i);
        grid->addWidget(m_commandsButtons[i], i, 0);
    }
    m_newShowAllCheck = new QCheckBox(m_commandsGroup);
    m_newScheduledCheck = new QCheckBox(m_commandsGroup);
    m_newHideAllCheck = new QCheckBox(m_commandsGroup);
    // The three New options sit in column 1, rows 0 to 2, beside the style buttons. Column 1 takes
    // the spare width.
    grid->addWidget(m_newShowAllCheck, 0, 1);
    grid->addWidget(m_newScheduledCheck, 1, 1);
    grid->addWidget(m_newHideAllCheck, 2, 1);
    grid->setColumnStretch(1, 1);
    return m_commandsGroup;
}

QLayout *OptionsDialog::buildLanguageRow(QWidget *page)
{
    auto *row = new QHBoxLayout;
    m_languageLabel = new QLabel(page);
    m_languageCombo = new QComboBox(page);
    // As a buddy, the combo gets the focus when the label's mnemonic key is pressed. The same
    // pairing is used for the other labelled controls.
    m_languageLabel->setBuddy(m_languageCombo);
    row->addWidget(m_languageLabel);
    // Stretch factor 1 gives the combo all the width the label leaves.
    row->addWidget(m_languageCombo, 1);
    return row;
}

QLayout *OptionsDialog::buildRemindRow(QWidget *page)
{
    auto *row = new QHBoxLayout;
    m_remindLabel = new QLabel(page);
    m_remindSpin = new QSpinBox(page);
    // The spin box itself keeps every value inside the scale's minimum and maximum remind minutes.
    m_remindSpin->setRange(OptionsScales::MinRemindMinutes, OptionsScales::MaxRemindMinutes);
    m_remindUnitLabel = new QLabel(page);
    m_remindLabel->setBuddy(m_remindSpin);
    row->addWidget(m_remindLabel);
    row->addWidget(m_remindSpin);
    row->addWidget(m_remindUnitLabel);
    row->addStretch(1);
    return row;
}

QGroupBox *OptionsDialog::buildFontsGroup(QWidget *page)
{
    m_fontsGroup = new QGroupBox(page);
    auto *grid = new QGridLayout(m_fontsGroup);
    m_headerFontLabel = new QLabel(m_fontsGroup);
    m_headerFontButton = new QPushButton(m_fontsGroup);
    m_headerFontSample = new QLabel(m_fontsGroup);
    m_textFontLabel = new QLabel(m_fontsGroup);
    m_textFontButton = new QPushButton(m_fontsGroup);
    m_textFontSample = new QLabel(m_fontsGroup);
    // Each font takes one row: label, choose button, then a sample in column 2, which takes the
    // spare width.
    grid->addWidget(m_headerFontLabel, 0, 0);
    grid->addWidget(m_headerFontButton, 0, 1);
    grid->addWidget(m_headerFontSample, 0, 2);
    grid->addWidget(m_textFontLabel, 1, 0);
    grid->addWidget(m_textFontButton, 1, 1);
    grid->addWidget(m_textFontSample, 1, 2);
    grid->setColumnStretch(2, 1);
    return m_fontsGroup;
}

QGroupBox *OptionsDialog::buildTransparencyGroup(QWidget *page)
{
    m_transparencyGroup = new QGroupBox(page);
    auto *grid = new QGridLayout(m_transparencyGroup);
    // The fields are references to the member pointers, so the loop below assigns the new widgets
    // straight into the members. The rows give grid rows 0 to 2 in the order listed.
    const struct
    {
        QLabel *&label;
        QSlider *&slider;
        QLabel *&value;
    } rows[] = {
        {m_minLevelLabel, m_minLevelSlider, m_minLevelValue},
        {m_maxLevelLabel, m_maxLevelSlider, m_maxLevelValue},
        {m_speedLabel, m_speedSlider, m_speedValue},
    };
    int row = 0;
    for (const auto &controls : rows) {
        controls.label = new QLabel(m_transparencyGroup);
        controls.slider = levelSlider(m_transparencyGroup);
        controls.value = new QLabel(m_transparencyGroup);
        // Room for "100 %" so the slider does not move as the number grows.
        controls.value->setMinimumWidth(controls.value->fontMetrics().horizontalAdvance(QStringLiteral("100 %")));
        // The label of each row names its slider, both for its mnemonic and for the accessible
        // name set in nameControlsForAccessibility.
        controls.label->setBuddy(controls.slider);
        grid->addWidget(controls.label, row, 0);
        grid->addWidget(controls.slider, row, 1);
        grid->addWidget(controls.value, row, 2);
        ++row;
    }
    return m_transparencyGroup;
}

// --- Others page

QWidget *OptionsDialog::buildOthersPage()
{
    auto *page = new QWidget(m_pages);
    auto *layout = new QVBoxLayout(page);
    // The sounds group comes first and the template group second, and the stretch keeps both at
    // the top of the page.
    layout->addWidget(buildSoundsGroup(page));
    layout->addWidget(buildDefaultNoteGroup(page));
    layout->addStretch(1);
    return page;
}

QGroupBox *OptionsDialog::buildSoundsGroup(QWidget *page)
{
    m_soundsGroup = new QGroupBox(page);
    auto *grid = new QGridLayout(m_soundsGroup);
    m_eventLabel = new QLabel(m_soundsGroup);
    m_eventCombo = new QComboBox(m_soundsGroup);
    // One blank item is added for each event, so applyLanguage can set the texts by index. The
    // item index is the event number that eventChosen receives.
    for (int i = 0; i < EventCount; ++i)
        m_eventCombo->addItem(QString());
    m_soundPathLabel = new QLabel(m_soundsGroup);
    m_soundPathEdit = new QLineEdit(m_soundsGroup);
    m_eventLabel->setBuddy(m_eventCombo);
    m_soundPathLabel->setBuddy(m_soundPathEdit);
    m_setDefaultSoundButton = new QPushButton(m_soundsGroup);
    m_testSoundButton = new QPushButton(m_soundsGroup);
    m_browseSoundButton = new QPushButton(m_soundsGroup);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_setDefaultSoundButton);
    buttons->addWidget(m_testSoundButton);
    buttons->addWidget(m_browseSoundButton);
    grid->addWidget(m_eventLabel, 0, 0);
    grid->addWidget(m_eventCombo, 0, 1);
    grid->addWidget(m_soundPathLabel, 1, 0);
    grid->addWidget(m_soundPathEdit, 1, 1);
    // The button row spans both columns of row 2, and its leading stretch pushes the three buttons
    // to the right edge.
    grid->addLayout(buttons, 2, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    return m_soundsGroup;
}

QGroupBox *OptionsDialog::buildDefaultNoteGroup(QWidget *page)
{
    m_defaultNoteGroup = new QGroupBox(page);
    auto *columns = new QHBoxLayout(m_defaultNoteGroup);
    auto *left = new QVBoxLayout;
    m_changeDefaultNoteLabel = new QLabel(m_defaultNoteGroup);
    m_changeDefaultNoteButton = new QPushButton(m_defaultNoteGroup);
    m_resetDefaultNoteButton = new QPushButton(m_defaultNoteGroup);
    m_randomColorCheck = new QCheckBox(m_defaultNoteGroup);
    m_randomPositionCheck = new QCheckBox(m_defaultNoteGroup);
    m_changeDefaultNoteLabel->setBuddy(m_changeDefaultNoteButton);
    auto *changeRow = new QHBoxLayout;
    changeRow->addWidget(m_changeDefaultNoteLabel);
    changeRow->addWidget(m_changeDefaultNoteButton);
    changeRow->addStretch(1);
    auto *resetRow = new QHBoxLayout;
    resetRow->addWidget(m_resetDefaultNoteButton);
    resetRow->addStretch(1);
    left->addLayout(changeRow);
    left->addLayout(resetRow);
    left->addWidget(m_randomColorCheck);
    left->addWidget(m_randomPositionCheck);
    left->addStretch(1);

    auto *right = new QVBoxLayout;
    m_exampleLabel = new QLabel(m_defaultNoteGroup);
    // The example picture has a fixed size of 233 by 129 pixels and sits in the right column,
    // under its label.
    m_defaultNoteExample = new PictureView(QSize(233, 129), m_defaultNoteGroup);
    right->addWidget(m_exampleLabel);
    right->addWidget(m_defaultNoteExample);
    right->addStretch(1);

    // Only the left column stretches, so the example keeps its own width.
    columns->addLayout(left, 1);
    columns->addLayout(right);
    return m_defaultNoteGroup;
}

// --- About page

QWidget *OptionsDialog::buildAboutPage()
{
    auto *page = new QWidget(m_pages);
    auto *layout = new QVBoxLayout(page);

    auto *head = new QHBoxLayout;
    m_programIcon = new QLabel(page);
    m_title = new ShadowTitle(page);
    auto *titleColumn = new QVBoxLayout;
    m_sloganLabel = new QLabel(page);
    m_moreLabel = new QLabel(page);
    m_moreLabel->setWordWrap(true);
    titleColumn->addWidget(m_title);
    titleColumn->addWidget(m_sloganLabel);
    titleColumn->addWidget(m_moreLabel);
    // The icon is aligned to the top, so a long "more" text wraps beside it without centring it
    // vertically.
    head->addWidget(m_programIcon, 0, Qt::AlignTop);
    head->addLayout(titleColumn, 1);
    layout->addLayout(head);

    auto *links = new QGridLayout;
    // The rows use the same reference trick as the transparency group: the loop fills the label
    // and link members of the updates, support and home rows, in that order.
    const struct
    {
        QLabel *&label;
        QLabel *&link;
    } rows[] = {
        {m_updatesLabel, m_updatesLink},
        {m_supportLabel, m_supportLink},
        {m_homeLabel, m_homeLink},
    };
    int row = 0;
    for (const auto &controls : rows) {
        controls.label = new QLabel(page);
        controls.link = new QLabel(page);
        // openExternalLinks is left off, so activating a link only emits linkActivated.
        // connectHandlers sends that to openHelpSection with a fixed section name, whatever the
        // link's address.
        controls.link->setTextFormat(Qt::RichText);
        controls.link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
        controls.link->setCursor(Qt::PointingHandCursor);
        controls.label->setBuddy(controls.link);
        links->addWidget(controls.label, row, 0);
        links->addWidget(controls.link, row, 1);
        ++row;
    }
    links->setColumnStretch(1, 1);
    layout->addLayout(links);

    // The tips view has the slideshow's picture size and is filled dark blue, so it shows a plain
    // background until a tip is drawn on it.
    m_tipsView = new PictureView(TipSlideshow::PictureSize, page);
    m_tipsView->setCursor(Qt::PointingHandCursor);
    m_tipsView->canvas().fill(QColor(0, 0, 128));
    layout->addWidget(m_tipsView, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    return page;
}

QLayout *OptionsDialog::buildButtonRow()
{
    auto *row = new QHBoxLayout;
    m_okButton = new QPushButton(this);
    m_cancelButton = new QPushButton(this);
    // As the default button, OK is pressed by Enter from any control that does not use the key
    // itself.
    m_okButton->setDefault(true);
    m_okButton->setAutoDefault(true);
    row->addStretch(1);
    row->addWidget(m_okButton);
    row->addWidget(m_cancelButton);
    return row;
}

// Tests and accessibility tools find the controls by these names.
void OptionsDialog::nameControls()
{
    // The names are Latin-1 literals. Each pointer in the table is dereferenced, so this must run
    // after every build method.
    setObjectName(QStringLiteral("optionsDialog"));
    const std::pair<QObject *, const char *> names[] = {
        {m_pages, "optionsPages"},
        {m_generalPage, "generalPage"},
        {m_othersPage, "othersPage"},
        {m_aboutPage, "aboutPage"},
        {m_programGroup, "programGroup"},
        {m_autoRunCheck, "autoRunCheck"},
        {m_trayOnStartupCheck, "trayOnStartupCheck"},
        {m_warningCheck, "warningCheck"},
        {m_announceCheck, "announceCheck"},
        {m_commandsGroup, "commandsGroup"},
        {m_commandsButtons[0], "classicCommandsButton"},
        {m_commandsButtons[1], "newCommandsButton"},
        {m_commandsButtons[2], "customCommandsButton"},
        {m_newShowAllCheck, "newShowAllCheck"},
        {m_newScheduledCheck, "newScheduledCheck"},
        {m_newHideAllCheck, "newHideAllCheck"},
        {m_languageLabel, "languageLabel"},
        {m_languageCombo, "languageCombo"},
        {m_languageIssueLabel, "languageIssueLabel"},
        {m_remindLabel, "remindLabel"},
        {m_remindSpin, "remindSpin"},
        {m_remindUnitLabel, "remindUnitLabel"},
        {m_fontsGroup, "fontsGroup"},
        {m_headerFontLabel, "headerFontLabel"},
        {m_headerFontButton, "headerFontButton"},
        {m_headerFontSample, "headerFontSample"},
        {m_textFontLabel, "textFontLabel"},
        {m_textFontButton, "textFontButton"},
        {m_textFontSample, "textFontSample"},
        {m_transparencyCheck, "transparencyCheck"},
        {m_compositorNotice, "compositorNotice"},
        {m_waylandNotice, "waylandNotice"},
        {m_transparencyGroup, "transparencyGroup"},
        {m_minLevelLabel, "minLevelLabel"},
        {m_minLevelSlider, "minLevelSlider"},
        {m_minLevelValue, "minLevelValue"},
        {m_maxLevelLabel, "maxLevelLabel"},
        {m_maxLevelSlider, "maxLevelSlider"},
        {m_maxLevelValue, "maxLevelValue"},
        {m_speedLabel, "speedLabel"},
        {m_speedSlider, "speedSlider"},
        {m_speedValue, "speedValue"},
        {m_soundsGroup, "soundsGroup"},
        {m_eventLabel, "eventLabel"},
        {m_eventCombo, "eventCombo"},
        {m_soundPathLabel, "soundPathLabel"},
        {m_soundPathEdit, "soundPathEdit"},
        {m_setDefaultSoundButton, "setDefaultSoundButton"},
        {m_testSoundButton, "testSoundButton"},
        {m_browseSoundButton, "browseSoundButton"},
        {m_defaultNoteGroup, "defaultNoteGroup"},
        {m_changeDefaultNoteLabel, "changeDefaultNoteLabel"},
        {m_changeDefaultNoteButton, "changeDefaultNoteButton"},
        {m_resetDefaultNoteButton, "resetDefaultNoteButton"},
        {m_randomColorCheck, "randomColorCheck"},
        {m_randomPositionCheck, "randomPositionCheck"},
        {m_exampleLabel, "exampleLabel"},
        {m_defaultNoteExample, "defaultNoteExample"},
        {m_programIcon, "programIcon"},
        {m_title, "titleView"},
        {m_sloganLabel, "sloganLabel"},
        {m_moreLabel, "moreLabel"},
        {m_updatesLabel, "updatesLabel"},
        {m_updatesLink, "updatesLink"},
        {m_supportLabel, "supportLabel"},
        {m_supportLink, "supportLink"},
        {m_homeLabel, "homeLabel"},
        {m_homeLink, "homeLink"},
        {m_tipsView, "tipsView"},
        {m_tipTimer, "tipTimer"},
        {m_okButton, "okButton"},
        {m_cancelButton, "cancelButton"},
    };
    // Each table entry sets one object name, and the names must stay as they are for anything that
    // finds the controls by them.
    for (const auto &[control, name] : names)
        control->setObjectName(QString::fromLatin1(name));
}

// Controls without a text of their own take their label's, or their hint.
void OptionsDialog::nameControlsForAccessibility()
{
    // The names are read from label texts, so this must run after those texts are set.
    // applyLanguage calls it last, so the names follow each change of language.
    const std::pair<QWidget *, QString> names[] = {
        {m_pages, caption(CaptionText::OptionsTitle)},
        {m_languageCombo, m_languageLabel->text()},
        {m_remindSpin, m_remindLabel->text()},
        {m_headerFontSample, m_headerFontLabel->text()},
        {m_textFontSample, m_textFontLabel->text()},
        {m_minLevelSlider, m_minLevelLabel->text()},
        {m_maxLevelSlider, m_maxLevelLabel->text()},
        {m_speedSlider, m_speedLabel->text()},
        {m_eventCombo, m_eventLabel->text()},
        {m_soundPathEdit, m_soundPathLabel->text()},
        {m_defaultNoteExample, m_exampleLabel->text()},
        {m_programIcon, caption(CaptionText::ProductName)},
        {m_tipsView, textHint(HintText::AboutTips)},
    };
    for (const auto &[control, name] : names)
        control->setAccessibleName(withoutColon(name));
    // The font samples are described by their sample text as it stands when this runs.
    m_headerFontSample->setAccessibleDescription(m_headerFontSample->text());
    m_textFontSample->setAccessibleDescription(m_textFontSample->text());
}

void OptionsDialog::connectHandlers()
{
    // Cancel rejects the dialog. Any closing other than OK puts the sound paths and fonts back.
    connect(m_okButton, &QPushButton::clicked, this, &OptionsDialog::confirm);
    connect(m_cancelButton, &QPushButton::clicked, this, &OptionsDialog::reject);
    connect(m_pages, &QTabWidget::currentChanged, this, &OptionsDialog::pageChosen);

    // idClicked is only emitted for the user's clicks, not for setChecked, so loading the controls
    // does not run commandsStyleChosen. The same holds for the clicked signal of the three check
    // boxes.
    connect(m_commandsChoices, &QButtonGroup::idClicked, this, &OptionsDialog::commandsStyleChosen);
    for (QCheckBox *box : {m_newShowAllCheck, m_newScheduledCheck, m_newHideAllCheck})
        connect(box, &QCheckBox::clicked, this, &OptionsDialog::commandBoxClicked);

    connect(m_headerFontButton, &QPushButton::clicked, this, &OptionsDialog::chooseHeaderFont);
    connect(m_textFontButton, &QPushButton::clicked, this, &OptionsDialog::chooseTextFont);

    // toggled and valueChanged are also emitted when the code sets a value, unlike clicked. These
    // handlers therefore also run when the controls are loaded.
    connect(m_transparencyCheck, &QCheckBox::toggled, this, &OptionsDialog::transparencyToggled);
    connect(m_maxLevelSlider, &QSlider::valueChanged, this, &OptionsDialog::maxLevelMoved);
    connect(m_minLevelSlider, &QSlider::valueChanged, this, &OptionsDialog::minLevelMoved);
    connect(m_speedSlider, &QSlider::valueChanged, this, &OptionsDialog::speedMoved);

    // currentIndexChanged is emitted for the user's choice and for one made in code. textEdited is
    // only emitted for the user's typing, not for setText, so showing an event's path does not
    // count as an edit.
    connect(m_eventCombo, &QComboBox::currentIndexChanged, this, &OptionsDialog::eventChosen);
    connect(m_soundPathEdit, &QLineEdit::textEdited, this, &OptionsDialog::soundPathEdited);
    connect(m_browseSoundButton, &QPushButton::clicked, this, &OptionsDialog::browseSound);
    connect(m_testSoundButton, &QPushButton::clicked, this, &OptionsDialog::testSound);
    connect(m_setDefaultSoundButton, &QPushButton::clicked, this, &OptionsDialog::setDefaultSound);

    connect(m_changeDefaultNoteButton, &QPushButton::clicked, this, &OptionsDialog::changeDefaultNote);
    connect(m_resetDefaultNoteButton, &QPushButton::clicked, this, &OptionsDialog::resetDefaultNote);

    connect(m_tipsView, &PictureView::clicked, this, &OptionsDialog::tipsClicked);
    connect(m_tipTimer, &QTimer::timeout, this, &OptionsDialog::showNextTip);
    // Each link opens its own help section; the link's address is not used.
    connect(m_updatesLink, &QLabel::linkActivated, this, [this] { openHelpSection(QStringLiteral("updates")); });
    connect(m_supportLink, &QLabel::linkActivated, this, [this] { openHelpSection(QStringLiteral("support")); });
    connect(m_homeLink, &QLabel::linkActivated, this, [this] { openHelpSection(QStringLiteral("program")); });
}

// --- texts

void OptionsDialog::applyLanguage()
{
    // The tab texts are set by the Page enum's indexes, which match the order the tabs were added
    // in.
    setWindowTitle(caption(CaptionText::OptionsTitle));
    m_pages->setTabText(GeneralPage, caption(CaptionText::OptionsGeneralTab));
    m_pages->setTabText(OthersPage, caption(CaptionText::OptionsOthersTab));
    m_pages->setTabText(AboutPage, caption(CaptionText::OptionsAboutTab));

    const std::pair<QGroupBox *, CaptionText> groups[] = {
        {m_programGroup, CaptionText::OptionsProgramGroup},
        {m_commandsGroup, CaptionText::OptionsCommandsGroup},
        {m_fontsGroup, CaptionText::OptionsFontsGroup},
        {m_transparencyGroup, CaptionText::OptionsLevelsGroup},
        {m_soundsGroup, CaptionText::OptionsSoundsGroup},
        {m_defaultNoteGroup, CaptionText::OptionsDefaultNoteGroup},
    };
    for (const auto &[group, row] : groups)
        group->setTitle(caption(row) + QLatin1Char(' '));

    const std::pair<QAbstractButton *, CaptionText> buttons[] = {
        {m_autoRunCheck, CaptionText::OptionsAutoRun},
        {m_trayOnStartupCheck, CaptionText::OptionsTrayOnStartup},
        {m_warningCheck, CaptionText::OptionsWarning},
        {m_announceCheck, CaptionText::OptionsAnnounceDueNotes},
        {m_commandsButtons[0], CaptionText::OptionsClassicCommands},
        {m_commandsButtons[1], CaptionText::OptionsNewCommands},
        {m_commandsButtons[2], CaptionText::OptionsCustomCommands},
        {m_newShowAllCheck, CaptionText::OptionsNewShowAll},
        {m_newScheduledCheck, CaptionText::OptionsNewScheduled},
        {m_newHideAllCheck, CaptionText::OptionsNewHideAll},
        {m_headerFontButton, CaptionText::OptionsHeaderFontSelect},
        {m_textFontButton, CaptionText::OptionsTextFontSelect},
        {m_transparencyCheck, CaptionText::OptionsTransparency},
        {m_setDefaultSoundButton, CaptionText::OptionsSetDefaultSound},
        {m_testSoundButton, CaptionText::OptionsTestSound},
        {m_browseSoundButton, CaptionText::OptionsBrowseSound},
        {m_changeDefaultNoteButton, CaptionText::OptionsChangeDefaultNote},
        {m_resetDefaultNoteButton, CaptionText::OptionsResetDefaultNote},
        {m_randomColorCheck, CaptionText::OptionsRandomColor},
        {m_randomPositionCheck, CaptionText::OptionsRandomPosition},
        {m_okButton, CaptionText::OkButton},
        {m_cancelButton, CaptionText::CancelButton},
    };
    for (const auto &[button, row] : buttons)
        button->setText(caption(row));

    const std::pair<QLabel *, CaptionText> labels[] = {
        {m_languageLabel, CaptionText::OptionsLanguage},
        {m_remindLabel, CaptionText::OptionsRemindInterval},
        {m_remindUnitLabel, CaptionText::OptionsMinutes},
        {m_headerFontLabel, CaptionText::OptionsHeaderFont},
        {m_textFontLabel, CaptionText::OptionsTextFont},
        {m_minLevelLabel, CaptionText::OptionsMinLevel},
        {m_maxLevelLabel, CaptionText::OptionsMaxLevel},
        {m_speedLabel, CaptionText::OptionsSpeed},
        {m_compositorNotice, CaptionText::OptionsNoCompositor},
        {m_waylandNotice, CaptionText::OptionsWaylandLimits},
        {m_eventLabel, CaptionText::OptionsEvent},
        {m_soundPathLabel, CaptionText::OptionsSoundPath},
        {m_changeDefaultNoteLabel, CaptionText::OptionsChangeDefaultNoteLabel},
        {m_exampleLabel, CaptionText::OptionsExample},
        {m_sloganLabel, CaptionText::AboutSlogan},
        {m_moreLabel, CaptionText::AboutMore},
        {m_updatesLabel, CaptionText::AboutUpdates},
        {m_supportLabel, CaptionText::AboutSupport},
        {m_homeLabel, CaptionText::AboutHome},
    };
    for (const auto &[label, row] : labels)
        label->setText(caption(row));
    // A language that gives the "more" text as empty hides that label rather than leaving an empty
    // row.
    m_moreLabel->setVisible(!m_moreLabel->text().isEmpty());
    setLink(m_updatesLink, caption(CaptionText::AboutUpdatesLink));
    setLink(m_supportLink, caption(CaptionText::AboutSupportLink));
    setLink(m_homeLink, caption(CaptionText::AboutHomeLink));
    m_title->setText(caption(CaptionText::ProductName));

    const std::pair<QWidget *, HintText> hints[] = {
        {m_headerFontButton, HintText::OptionsHeaderFont},
        {m_textFontButton, HintText::OptionsTextFont},
        {m_transparencyCheck, HintText::OptionsTransparency},
        {m_setDefaultSoundButton, HintText::OptionsSetDefaultSound},
        {m_testSoundButton, HintText::OptionsTestSound},
        {m_browseSoundButton, HintText::OptionsBrowseSound},
        {m_tipsView, HintText::AboutTips},
    };
    for (const auto &[control, row] : hints)
        control->setToolTip(textHint(row));

    for (int i = 0; i < EventCount; ++i)
        m_eventCombo->setItemText(i, caption(CaptionText::EventRemind, i));
    // The list is refilled because the sorted order of the shown names can depend on the locale.
    fillLanguageList();
    showLanguageIssue();
    m_shortcutsBox->applyLanguage(m_program.texts);
    QStringList rows;
    // Tips come from TipCount consecutive dialog texts starting at FirstTip, and the slideshow
    // gets all of them at once.
    for (int i = 0; i < TipSlideshow::TipCount; ++i)
        rows.append(m_program.texts.text(DialogText::FirstTip, i));
    m_slideshow.setTips(rows);
    // This comes last because it reads the label texts set above.
    nameControlsForAccessibility();
}

// The known languages by their shown names in alphabetical order, each item
// holding the name it is stored under; the one chosen before stays chosen.
void OptionsDialog::fillLanguageList()
{
    // The stored name is read before clear() empties the list. On the first fill the list is empty
    // and this data is invalid.
    const QVariant chosen = m_languageCombo->currentData();
    std::vector<const KnownLanguage *> languages;
    for (const KnownLanguage &language : KnownLanguages::all())
        languages.push_back(&language);
    // The names are sorted by the locale's rules, not by code points, so accented names sit among
    // the others.
    std::sort(languages.begin(), languages.end(), [](const KnownLanguage *a, const KnownLanguage *b) {
        return QString::localeAwareCompare(QString::fromUtf8(a->shownName), QString::fromUtf8(b->shownName)) < 0;
    });
    // Signals from the combo are blocked while it is cleared, refilled and reselected, so none of
    // those steps reports a choice.
    const QSignalBlocker blocker(m_languageCombo);
    m_languageCombo->clear();
    for (const KnownLanguage *language : languages)
        m_languageCombo->addItem(QString::fromUtf8(language->shownName), QString::fromUtf8(language->storedName));
    // findData gives -1 when the earlier choice is absent, as on the first fill, and std::max
    // turns that into 0, the first name in sorted order. If the earlier choice is at index 3 of
    // the new list, index 3 is chosen again.
    m_languageCombo->setCurrentIndex(std::max(0, int(m_languageCombo->findData(chosen))));
}

// In the current language's words, with the English line of standard error,
// which says why, as its tip.
void OptionsDialog::showLanguageIssue()
{
    // Only Incomplete and Unusable give a text. Any other kind leaves it empty, which hides the
    // label.
    const UiTexts::FileIssue &issue = m_program.texts.fileIssue();
    QString text;
    if (issue.kind == UiTexts::FileIssue::Kind::Incomplete)
        text = caption(CaptionText::OptionsLanguageIncomplete).arg(issue.path, QString::number(issue.missingTexts));
    else if (issue.kind == UiTexts::FileIssue::Kind::Unusable)
        text = caption(CaptionText::OptionsLanguageUnusable).arg(issue.path);
    m_languageIssueLabel->setText(text);
    // The tooltip is set from describe() whatever the kind, but it can only be seen while the
    // label is visible.
    m_languageIssueLabel->setToolTip(issue.describe());
    m_languageIssueLabel->setVisible(!text.isEmpty());
}
