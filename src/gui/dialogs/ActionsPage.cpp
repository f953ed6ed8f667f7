/*
 * Edits a note's actions: whether they run when it is due, programs with their parameters, and web
 * sites. Each kind has its own group with a list and typing boxes, on a stacked widget that two
 * radio buttons switch. `load` fills the lists and `actions()` reads them back; each program entry
 * keeps its program and its parameters in item data, so its shown text is only for display. An
 * added entry is checked first for its own form, then for whether all the actions together still
 * fit the note's fixed-size text field. Each modal box the page opens is bracketed by
 * `systemDialogOpening` and `systemDialogClosed`.
 */
#include "dialogs/ActionsPage.h"

#include "notes/StoredNote.h"
#include "notes/StoredText.h"
#include "platform/ActionLauncher.h"
#include "platform/MessageBox.h"
#include "texts/UiTexts.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The two data roles of a program entry; `programOf` reads these, not the shown text.
constexpr int ProgramRole = Qt::UserRole;
constexpr int ParametersRole = Qt::UserRole + 1;
// In pixels; it keeps each list a usable size in a small dialog.
constexpr int ListMinimumHeight = 110;

// "Web Site*" labels a box whose name is "Web Site".
QString labelName(QString text)
{
    // The loop strips both marks in any order. For example, " Web Site*: " becomes "Web Site".
    text = text.trimmed();
    while (text.endsWith(QLatin1Char(':')) || text.endsWith(QLatin1Char('*')))
        text.chop(1);
    return text;
}

QListWidgetItem *programItem(const ProgramAction &action)
{
    auto *item = new QListWidgetItem;
    // Program "app" with parameters "-x 1" shows as "app -x 1"; with no parameters it shows as
    // "app" alone, with no trailing space.
    item->setText(action.parameters.isEmpty() ? action.program : action.program + QLatin1Char(' ') + action.parameters);
    item->setData(ProgramRole, action.program);
    item->setData(ParametersRole, action.parameters);
    return item;
}

ProgramAction programOf(const QListWidgetItem *item)
{
    return {item->data(ProgramRole).toString(), item->data(ParametersRole).toString()};
}

QPushButton *button(QWidget *parent)
{
    auto *made = new QPushButton(parent);
    // Not auto-default, so Enter in a box does not press this button when the page sits in a
    // dialog.
    made->setAutoDefault(false);
    return made;
}

} // namespace

ActionsPage::ActionsPage(const UiTexts &texts, QWidget *parent) : QWidget(parent), m_texts(texts)
{
    auto *column = new QVBoxLayout(this);
    m_enabledCheck = new QCheckBox(this);
    column->addWidget(m_enabledCheck);
    column->addWidget(buildChoice());
    m_kindPages = new QStackedWidget(this);
    m_kindPages->addWidget(buildPrograms());
    m_kindPages->addWidget(buildSites());
    column->addWidget(m_kindPages, 1);
    // The programs kind is checked before the toggles are connected, so no signal shows the page;
    // the `showKind` call below does it.
    m_programsChoice->setChecked(true);
    nameControls();
    connectControls();
    // Runs after `connectControls`; from here on, each toggle keeps the stacked page in step.
    showKind();
}

QWidget *ActionsPage::buildChoice()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    m_selectLabel = new QLabel(row);
    m_programsChoice = new QRadioButton(row);
    m_sitesChoice = new QRadioButton(row);
    layout->addWidget(m_selectLabel);
    layout->addWidget(m_programsChoice);
    layout->addWidget(m_sitesChoice);
    layout->addStretch(1);
    return row;
}

QWidget *ActionsPage::buildPrograms()
{
    m_programsGroup = new QGroupBox(this);
    auto *grid = new QGridLayout(m_programsGroup);
    m_fileLabel = new QLabel(m_programsGroup);
    m_fileEdit = new QLineEdit(m_programsGroup);
    m_browseButton = button(m_programsGroup);
    m_parametersLabel = new QLabel(m_programsGroup);
    m_parametersEdit = new QLineEdit(m_programsGroup);
    m_addProgramButton = button(m_programsGroup);
    m_testProgramButton = button(m_programsGroup);
    m_programListLabel = new QLabel(m_programsGroup);
    m_programList = new QListWidget(m_programsGroup);
    m_programList->setMinimumHeight(ListMinimumHeight);
    m_removeProgramButton = button(m_programsGroup);
    m_fileLabel->setBuddy(m_fileEdit);
    m_parametersLabel->setBuddy(m_parametersEdit);
    m_programListLabel->setBuddy(m_programList);
    grid->addWidget(m_fileLabel, 0, 0);
    grid->addWidget(m_fileEdit, 0, 1);
    grid->addWidget(m_browseButton, 0, 2);
    grid->addWidget(m_parametersLabel, 1, 0);
    grid->addWidget(m_parametersEdit, 1, 1, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_addProgramButton);
    buttons->addWidget(m_testProgramButton);
    grid->addLayout(buttons, 2, 0, 1, 3);
    grid->addWidget(m_programListLabel, 3, 0, 1, 3);
    grid->addWidget(m_programList, 4, 0, 1, 3);
    grid->addWidget(m_removeProgramButton, 5, 2);
    grid->setColumnStretch(1, 1);
    return m_programsGroup;
}

QWidget *ActionsPage::buildSites()
{
    m_sitesGroup = new QGroupBox(this);
    auto *grid = new QGridLayout(m_sitesGroup);
    m_siteLabel = new QLabel(m_sitesGroup);
    m_siteEdit = new QLineEdit(m_sitesGroup);
    m_addSiteButton = button(m_sitesGroup);
    m_testSiteButton = button(m_sitesGroup);
    m_siteListLabel = new QLabel(m_sitesGroup);
    m_siteList = new QListWidget(m_sitesGroup);
    m_siteList->setMinimumHeight(ListMinimumHeight);
    m_removeSiteButton = button(m_sitesGroup);
    m_browserNote = new QLabel(m_sitesGroup);
    m_siteLabel->setBuddy(m_siteEdit);
    m_siteListLabel->setBuddy(m_siteList);
    grid->addWidget(m_siteLabel, 0, 0);
    grid->addWidget(m_siteEdit, 0, 1, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_addSiteButton);
    buttons->addWidget(m_testSiteButton);
    grid->addLayout(buttons, 1, 0, 1, 3);
    grid->addWidget(m_siteListLabel, 2, 0, 1, 3);
    grid->addWidget(m_siteList, 3, 0, 1, 3);
    grid->addWidget(m_browserNote, 4, 0, 1, 2);
    grid->addWidget(m_removeSiteButton, 4, 2, Qt::AlignTop);
    grid->setColumnStretch(1, 1);
    return m_sitesGroup;
}

void ActionsPage::nameControls()
{
    const std::pair<QObject *, const char *> names[] = {
        {m_enabledCheck, "actionsEnabledCheck"},   {m_selectLabel, "actionsSelectLabel"},
        {m_programsChoice, "actionsProgramsChoice"}, {m_sitesChoice, "actionsSitesChoice"},
        {m_kindPages, "actionsKindPages"},         {m_programsGroup, "actionsProgramsGroup"},
        {m_fileEdit, "actionsFileEdit"},           {m_browseButton, "actionsBrowseButton"},
        {m_parametersEdit, "actionsParametersEdit"}, {m_addProgramButton, "actionsAddProgramButton"},
        {m_testProgramButton, "actionsTestProgramButton"}, {m_programList, "actionsProgramList"},
        {m_removeProgramButton, "actionsRemoveProgramButton"}, {m_sitesGroup, "actionsSitesGroup"},
        {m_siteEdit, "actionsSiteEdit"},           {m_addSiteButton, "actionsAddSiteButton"},
        {m_testSiteButton, "actionsTestSiteButton"}, {m_siteList, "actionsSiteList"},
        {m_removeSiteButton, "actionsRemoveSiteButton"}, {m_browserNote, "actionsBrowserNote"},
    };
    for (const auto &[control, name] : names)
        control->setObjectName(QLatin1String(name));
}

void ActionsPage::connectControls()
{
    // A switch fires both buttons' toggles, one unchecked and one checked; `showKind` reads the
    // state, so calling it twice is harmless.
    for (QRadioButton *choice : {m_programsChoice, m_sitesChoice})
        connect(choice, &QRadioButton::toggled, this, [this] { showKind(); });
    connect(m_browseButton, &QPushButton::clicked, this, [this] { browseProgram(); });
    connect(m_addProgramButton, &QPushButton::clicked, this, [this] { addProgram(); });
    connect(m_testProgramButton, &QPushButton::clicked, this, [this] { testProgram(); });
    connect(m_removeProgramButton, &QPushButton::clicked, this, [this] { removeProgram(); });
    // Selecting an entry copies it into the boxes; see `programSelected`.
    connect(m_programList, &QListWidget::currentRowChanged, this, [this] { programSelected(); });
    connect(m_addSiteButton, &QPushButton::clicked, this, [this] { addSite(); });
    connect(m_testSiteButton, &QPushButton::clicked, this, [this] { testSite(); });
    connect(m_removeSiteButton, &QPushButton::clicked, this, [this] { removeSite(); });
    connect(m_siteList, &QListWidget::currentRowChanged, this, [this] { siteSelected(); });
}

void ActionsPage::applyLanguage()
{
    m_enabledCheck->setText(m_texts.text(CaptionText::ActionsRunWhenDue));
    m_selectLabel->setText(m_texts.text(CaptionText::ActionsSelect));
    m_programsChoice->setText(m_texts.text(CaptionText::ActionsStartPrograms));
    m_sitesChoice->setText(m_texts.text(CaptionText::ActionsOpenUrl));
    m_programsGroup->setTitle(m_texts.text(CaptionText::ActionsProgramsTab));
    m_fileLabel->setText(m_texts.text(CaptionText::ActionsFile));
    m_parametersLabel->setText(m_texts.text(CaptionText::ActionsParameters));
    m_browseButton->setText(m_texts.text(CaptionText::ActionsBrowse));
    m_addProgramButton->setText(m_texts.text(CaptionText::ActionsAddAction));
    m_testProgramButton->setText(m_texts.text(CaptionText::ActionsTestAction));
    m_programListLabel->setText(m_texts.text(CaptionText::ActionsProgramList));
    m_removeProgramButton->setText(m_texts.text(CaptionText::ActionsRemoveAction));
    m_sitesGroup->setTitle(m_texts.text(CaptionText::ActionsUrlTab));
    m_siteLabel->setText(m_texts.text(CaptionText::ActionsWebSite));
    m_addSiteButton->setText(m_texts.text(CaptionText::ActionsAddSite));
    m_testSiteButton->setText(m_texts.text(CaptionText::ActionsTestSite));
    m_browserNote->setText(m_texts.text(CaptionText::ActionsSitesInBrowser));
    m_siteListLabel->setText(m_texts.text(CaptionText::ActionsSiteList));
    m_removeSiteButton->setText(m_texts.text(CaptionText::ActionsRemoveSite));
    // Comes last because the accessible names are taken from the label texts just set.
    nameControlsForAccessibility();
}

// The boxes and lists take the text of the label beside them.
void ActionsPage::nameControlsForAccessibility()
{
    const std::pair<QWidget *, QLabel *> labelled[] = {
        {m_fileEdit, m_fileLabel},         {m_parametersEdit, m_parametersLabel},
        {m_programList, m_programListLabel}, {m_siteEdit, m_siteLabel},
        {m_siteList, m_siteListLabel},
    };
    for (const auto &[control, label] : labelled)
        control->setAccessibleName(labelName(label->text()));
    // The stacked pages have no label of their own, so they take the name of the choice label.
    m_kindPages->setAccessibleName(labelName(m_selectLabel->text()));
}

void ActionsPage::showKind()
{
    // Index 1 is the sites group, following the order of the `addWidget` calls in the constructor.
    m_kindPages->setCurrentIndex(m_sitesChoice->isChecked() ? 1 : 0);
}

void ActionsPage::load(const NoteActions &actions)
{
    m_enabledCheck->setChecked(actions.enabled);
    m_programList->clear();
    for (const ProgramAction &program : actions.programs)
        m_programList->addItem(programItem(program));
    m_siteList->clear();
    m_siteList->addItems(actions.sites);
    // The boxes are cleared after the lists are refilled, so any text that a selection change
    // copied in while the lists were filling is dropped.
    for (QLineEdit *edit : {m_fileEdit, m_parametersEdit, m_siteEdit})
        edit->clear();
    // The page opens on the kind the note has, programs when it has both or none.
    m_sitesChoice->setChecked(actions.programs.empty() && !actions.sites.isEmpty());
    // Unchecking the sites button alone would not work, because Qt refuses to uncheck the checked
    // button of an exclusive pair. Checking the programs button is what switches back.
    m_programsChoice->setChecked(!m_sitesChoice->isChecked());
}

NoteActions ActionsPage::actions() const
{
    NoteActions actions;
    actions.enabled = m_enabledCheck->isChecked();
    // Entries are read in list order, so the order that `load` received survives a round trip.
    for (int i = 0; i < m_programList->count(); ++i)
        actions.programs.push_back(programOf(m_programList->item(i)));
    for (int i = 0; i < m_siteList->count(); ++i)
        actions.sites << m_siteList->item(i)->text();
    return actions;
}

// --- programs

ProgramAction ActionsPage::typedProgram() const
{
    // Both boxes are trimmed, so a box holding only spaces counts as empty.
    return {m_fileEdit->text().trimmed(), m_parametersEdit->text().trimmed()};
}

void ActionsPage::browseProgram()
{
    emit systemDialogOpening();
    // The caption is the file label without its colon. The dialog opens in the folder of whatever
    // path the box already holds.
    QFileDialog dialog(this, labelName(m_fileLabel->text()), QFileInfo(m_fileEdit->text()).absolutePath());
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        m_fileEdit->setText(QFileInfo(dialog.selectedFiles().constFirst()).absoluteFilePath());
    emit systemDialogClosed();
}

// Parameters with an unclosed quote would not start: the page says so
// instead of keeping them.
void ActionsPage::addProgram()
{
    const ProgramAction action = typedProgram();
    if (action.program.isEmpty())
        return;
    // A failed split of the parameters, such as an unclosed quote, refuses the entry before the
    // size is tested.
    if (!ActionRules::splitParameters(action.parameters)) {
        warn(QStringLiteral("The parameters of %1 hold an unclosed quote.").arg(action.program));
        return;
    }
    // The size test is made on the whole set with the new entry added, because the note stores all
    // of its actions together as one text.
    NoteActions more = actions();
    more.programs.push_back(action);
    // `fitsWith` shows its own warning, so a refusal here just returns.
    if (!fitsWith(more))
        return;
    m_programList->addItem(programItem(action));
    // The boxes are cleared only once the entry is taken; a refused entry stays in them to be
    // corrected.
    m_fileEdit->clear();
    m_parametersEdit->clear();
}

// The typed program, else the one selected in the list.
void ActionsPage::testProgram()
{
    ProgramAction action = typedProgram();
    // With the file box empty, the selected list entry is tried instead; with neither, nothing
    // happens.
    if (action.program.isEmpty() && m_programList->currentItem())
        action = programOf(m_programList->currentItem());
    if (action.program.isEmpty())
        return;
    // An empty answer means the program was started; any other text is shown as a warning.
    const QString problem = ActionLauncher::startProgram(action);
    if (!problem.isEmpty())
        warn(problem);
}

void ActionsPage::removeProgram()
{
    // Deleting the item also takes it out of the list; with no entry selected this deletes a null
    // pointer and does nothing.
    delete m_programList->currentItem();
}

// A chosen entry comes back into the boxes, to be tested or changed.
void ActionsPage::programSelected()
{
    if (const QListWidgetItem *item = m_programList->currentItem()) {
        const ProgramAction action = programOf(item);
        m_fileEdit->setText(action.program);
        m_parametersEdit->setText(action.parameters);
    }
}

// --- sites

QString ActionsPage::typedSite() const
{
    return m_siteEdit->text().trimmed();
}

void ActionsPage::addSite()
{
    const QString site = typedSite();
    if (site.isEmpty())
        return;
    // An empty problem text means the site is accepted; otherwise the text is shown and the site
    // is not added.
    if (const QString problem = ActionLauncher::siteProblem(site); !problem.isEmpty()) {
        warn(problem);
        return;
    }
    NoteActions more = actions();
    more.sites << site;
    if (!fitsWith(more))
        return;
    m_siteList->addItem(site);
    m_siteEdit->clear();
}

void ActionsPage::testSite()
{
    QString site = typedSite();
    // As with programs, the selected entry is the fallback when the box is empty.
    if (site.isEmpty() && m_siteList->currentItem())
        site = m_siteList->currentItem()->text();
    if (site.isEmpty())
        return;
    const QString problem = ActionLauncher::openSite(site);
    if (!problem.isEmpty())
        warn(problem);
}

void ActionsPage::removeSite()
{
    delete m_siteList->currentItem();
}

void ActionsPage::siteSelected()
{
    if (const QListWidgetItem *item = m_siteList->currentItem())
        m_siteEdit->setText(item->text());
}

// --- messages

// The note keeps its actions in a text field of fixed size: an action
// that would be cut off is not taken.
bool ActionsPage::fitsWith(const NoteActions &more)
{
    const QString text = NoteActionsText::write(more);
    // The text must stay one below the field width. For example, if `PathFieldWidth` were 256, a
    // stored size of 255 fits and 256 is refused.
    if (StoredText::storedSize(text) <= PathFieldWidth - 1)
        return true;
    warn(QStringLiteral("The note has no room for another action."));
    return false;
}

void ActionsPage::warn(const QString &problem)
{
    // The signals surround the modal box so that whoever holds the page knows a box is open for
    // the whole time it runs.
    emit systemDialogOpening();
    MessageBox::show(this, problem, MessageBox::Icon::warning, MessageBox::Buttons::Ok);
    emit systemDialogClosed();
}
