#include "dialogs/NotesEditor.h"

#include "windows/NoteDesk.h"
#include "dialogs/NotesListModel.h"
#include "notes/NoteStore.h"
#include "platform/DateTime.h"
#include "platform/HelpPage.h"
#include "platform/MessageBox.h"
#include "platform/Screen.h"
#include "platform/WindowHelper.h"
#include "rules/NotesListRules.h"
#include "settings/Settings.h"
#include "texts/UiTexts.h"
#include "windows/NoteWindow.h"
#include "windows/ShownNote.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <utility>

namespace {

// The list's background: the "Yellow" scheme's.
const QColor ListBackground(250, 250, 200);
const QColor Navy(0, 0, 128);
const QColor Red(255, 0, 0);

// The columns whose widths the settings keep, in the order of their keys
// (C0..C3); the due column fits its content.
constexpr std::array<int, 4> StoredColumns{NotesListModel::NumberColumn, NotesListModel::HeaderColumn,
                                           NotesListModel::KindColumn, NotesListModel::StatusColumn};

bool isEnterKey(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

void setTexts(QPushButton *button, const UiTexts &texts, CaptionText caption, HintText hint)
{
    button->setText(texts.text(caption));
    button->setToolTip(texts.text(hint));
    button->setAccessibleName(button->text());
    button->setAccessibleDescription(button->toolTip());
}

} // namespace

NotesEditor::NotesEditor(const ProgramContext &program, NoteDesk &desk, QWidget *parent)
    : QDialog(parent), m_program(program), m_desk(desk)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    setMinimumSize(NotesListRules::MinimumEditorSize, NotesListRules::MinimumEditorSize);
    buildControls();
    nameControls();
    applyLanguage();
    refreshList();
}

NotesEditor::~NotesEditor() = default;

// --- building

void NotesEditor::buildControls()
{
    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("listPanel"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);

    m_titleLabel = new QLabel(panel);
    m_titleLabel->setAlignment(Qt::AlignCenter);
    QFont bold = m_titleLabel->font();
    bold.setBold(true);
    m_titleLabel->setFont(bold);
    QPalette titlePalette = m_titleLabel->palette();
    titlePalette.setColor(QPalette::WindowText, Navy);
    m_titleLabel->setPalette(titlePalette);

    m_filterEdit = new QLineEdit(panel);
    m_filterEdit->setClearButtonEnabled(true);
    connect(m_filterEdit, &QLineEdit::textChanged, this, &NotesEditor::applyFilter);
    m_filterEdit->installEventFilter(this);

    buildList(panel);
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    for (QPushButton *button : buildCommandButtons(panel))
        buttonRow->addWidget(button);
    buttonRow->addStretch();

    auto *panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(8, 8, 8, 8);
    panelLayout->addWidget(m_titleLabel);
    panelLayout->addWidget(m_filterEdit);
    panelLayout->addWidget(m_notesView, 1);
    panelLayout->addLayout(buttonRow);

    m_closeButton = new QPushButton(this);
    m_closeButton->setAutoDefault(false);
    connect(m_closeButton, &QPushButton::clicked, this, &NotesEditor::close);
    auto *closeRow = new QHBoxLayout;
    closeRow->addStretch();
    closeRow->addWidget(m_closeButton);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(panel, 1);
    layout->addLayout(closeRow);
}

// A read-only list of whole rows with grid lines, on the "Yellow" scheme's
// background; the selection stays visible when the list loses the focus.
// Several rows can be selected; a click on a column's caption sorts by it.
void NotesEditor::buildList(QWidget *panel)
{
    m_model = new NotesListModel(this);
    m_notesView = new QTableView(panel);
    m_notesView->setModel(m_model);
    m_notesView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_notesView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_notesView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_notesView->setShowGrid(true);
    m_notesView->setWordWrap(false);
    m_notesView->setTabKeyNavigation(false);
    m_notesView->setCornerButtonEnabled(false);
    m_notesView->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_notesView->verticalHeader()->hide();
    // One fixed row height: the view never measures ten thousand rows.
    m_notesView->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_notesView->verticalHeader()->setDefaultSectionSize(m_notesView->fontMetrics().height() + 6);
    QHeaderView *captions = m_notesView->horizontalHeader();
    captions->setHighlightSections(false);
    // Width to spare goes to the headers, which are cut first.
    captions->setStretchLastSection(false);
    captions->setSectionResizeMode(NotesListModel::HeaderColumn, QHeaderView::Stretch);
    captions->setSectionResizeMode(NotesListModel::DueColumn, QHeaderView::ResizeToContents);
    captions->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The notes list's own order until a caption is clicked.
    captions->setSortIndicator(-1, Qt::AscendingOrder);
    m_notesView->setSortingEnabled(true);
    QPalette listPalette = m_notesView->palette();
    listPalette.setColor(QPalette::Base, ListBackground);
    m_notesView->setPalette(listPalette);
    m_notesView->installEventFilter(this);
    connect(m_notesView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &NotesEditor::updateButtons);
    connect(m_notesView, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            editSelected();
    });
}

QList<QPushButton *> NotesEditor::buildCommandButtons(QWidget *panel)
{
    m_newButton = makeButton(panel, "newButton", QColor());
    m_showButton = makeButton(panel, "showButton", Navy);
    m_editButton = makeButton(panel, "editButton", Navy);
    m_deleteButton = makeButton(panel, "deleteButton", Red);
    m_searchButton = makeButton(panel, "searchButton", QColor());
    connect(m_newButton, &QPushButton::clicked, this, &NotesEditor::newNote);
    connect(m_showButton, &QPushButton::clicked, this, &NotesEditor::showSelected);
    connect(m_editButton, &QPushButton::clicked, this, &NotesEditor::editSelected);
    connect(m_deleteButton, &QPushButton::clicked, this, [this] { deleteSelected(true); });
    connect(m_searchButton, &QPushButton::clicked, this, &NotesEditor::openFind);
    return {m_newButton, m_showButton, m_editButton, m_deleteButton, m_searchButton};
}

// A click on a command button leaves the keyboard focus in the list; Tab
// reaches them all (Search has no key of its own).
QPushButton *NotesEditor::makeButton(QWidget *panel, const char *name, const QColor &textColor)
{
    auto *button = new QPushButton(panel);
    button->setObjectName(QString::fromLatin1(name));
    button->setFocusPolicy(Qt::TabFocus);
    if (textColor.isValid()) {
        // A disabled button keeps the style's grey.
        QPalette palette = button->palette();
        palette.setColor(QPalette::Active, QPalette::ButtonText, textColor);
        palette.setColor(QPalette::Inactive, QPalette::ButtonText, textColor);
        button->setPalette(palette);
    }
    return button;
}

void NotesEditor::nameControls()
{
    setObjectName(QStringLiteral("notesEditor"));
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_notesView->setObjectName(QStringLiteral("notesView"));
    m_filterEdit->setObjectName(QStringLiteral("filterEdit"));
    m_closeButton->setObjectName(QStringLiteral("closeButton"));
}

void NotesEditor::applyLanguage()
{
    const UiTexts *texts = &m_program.texts;
    setWindowTitle(texts->text(CaptionText::EditorTitle));
    m_titleLabel->setText(texts->text(CaptionText::EditorListTitle));
    m_titleLabel->setAccessibleName(m_titleLabel->text());
    m_notesView->setAccessibleName(m_titleLabel->text());
    QStringList captions;
    for (int column = 0; column < 3; ++column)
        captions << texts->text(CaptionText::EditorColumnNumber, column);
    captions << texts->text(CaptionText::EditorNextDueColumn) << texts->text(CaptionText::EditorColumnNumber, 3);
    m_model->setColumnCaptions(captions);
    m_filterEdit->setPlaceholderText(texts->text(CaptionText::EditorFilter));
    m_filterEdit->setAccessibleName(m_filterEdit->placeholderText());
    setTexts(m_newButton, *texts, CaptionText::EditorNew, HintText::EditorNew);
    setTexts(m_showButton, *texts, CaptionText::EditorShow, HintText::EditorShow);
    setTexts(m_editButton, *texts, CaptionText::EditorEdit, HintText::EditorEdit);
    setTexts(m_deleteButton, *texts, CaptionText::EditorDelete, HintText::EditorDelete);
    setTexts(m_searchButton, *texts, CaptionText::EditorSearch, HintText::EditorSearch);
    m_closeButton->setText(texts->text(CaptionText::EditorClose));
    m_closeButton->setAccessibleName(m_closeButton->text());
}

// --- the list

void NotesEditor::refreshList()
{
    const Settings &settings = m_program.settings;
    rebuildRows([this, &settings] {
        m_model->rebuild(m_program.notes.entries(), m_program.texts, now(), settings.dueTolerance, settings.tickMs);
    });
}

void NotesEditor::applyFilter(const QString &query)
{
    rebuildRows([this, &query] { m_model->setFilter(query); });
}

// The selected notes stay selected where they are still listed; when none
// is, the row that took the first one's place is, or the last row.
void NotesEditor::rebuildRows(const std::function<void()> &rebuild)
{
    const int selected = selectedRow();
    const QList<NoteId> ids = selectedIds();
    // Where the user had scrolled to stays in view across the rebuild.
    QScrollBar *scrollBar = m_notesView->verticalScrollBar();
    const int scrolled = scrollBar->value();
    rebuild();
    m_notesView->doItemsLayout();
    scrollBar->setValue(scrolled);
    QItemSelection kept;
    for (const NoteId &id : ids) {
        const int row = m_model->rowOf(id);
        if (row >= 0)
            kept.select(m_model->index(row, 0), m_model->index(row, NotesListModel::ColumnCount - 1));
    }
    if (kept.isEmpty()) {
        selectRow(NotesListRules::rowAfterRefresh(selected, m_model->rowCount()));
    } else {
        QItemSelectionModel *selection = m_notesView->selectionModel();
        selection->select(kept, QItemSelectionModel::ClearAndSelect);
        selection->setCurrentIndex(kept.first().topLeft(), QItemSelectionModel::NoUpdate);
    }
    updateButtons();
}

// Show and Delete act on every selected note they can; Edit on one note.
void NotesEditor::updateButtons()
{
    const QList<NoteId> ids = selectedIds();
    const NoteEntry *single = ids.size() == 1 ? m_program.notes.find(ids.first()) : nullptr;
    m_editButton->setEnabled(single && !single->editing);
    m_showButton->setEnabled(std::any_of(ids.begin(), ids.end(), [this](const NoteId &id) { return canShow(id); }));
    m_deleteButton->setEnabled(
        std::any_of(ids.begin(), ids.end(), [this](const NoteId &id) { return canDelete(id); }));
}

bool NotesEditor::canShow(const NoteId &id) const
{
    const NoteEntry *node = m_program.notes.find(id);
    return node && !node->shown && !node->editing;
}

// Not while the note's window waits for the answer to its own close or
// delete question.
bool NotesEditor::canDelete(const NoteId &id) const
{
    if (!m_program.notes.contains(id))
        return false;
    const ShownNote *entry = m_desk.entryOf(id);
    return !(entry && entry->window->isClosing());
}

QList<NoteId> NotesEditor::selectedIds() const
{
    QModelIndexList rows = m_notesView->selectionModel()->selectedRows();
    std::sort(rows.begin(), rows.end(), [](const QModelIndex &a, const QModelIndex &b) { return a.row() < b.row(); });
    QList<NoteId> ids;
    for (const QModelIndex &row : std::as_const(rows))
        ids.append(m_model->idAt(row.row()));
    return ids;
}

int NotesEditor::selectedRow() const
{
    const QModelIndexList rows = m_notesView->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return -1;
    return std::min_element(rows.begin(), rows.end(), [](const QModelIndex &a, const QModelIndex &b) {
               return a.row() < b.row();
           })->row();
}

const NoteEntry *NotesEditor::selectedNote() const
{
    return m_program.notes.find(m_model->idAt(selectedRow()));
}

void NotesEditor::selectRow(int row)
{
    QItemSelectionModel *selection = m_notesView->selectionModel();
    if (row < 0) {
        selection->clear();
        return;
    }
    selection->setCurrentIndex(m_model->index(row, 0),
                               QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void NotesEditor::selectNote(const NoteId &id)
{
    // A note the filter hides is found all the same: the filter goes.
    if (m_model->rowOf(id) < 0 && m_program.notes.contains(id) && !m_model->filter().isEmpty())
        m_filterEdit->clear();
    const int row = m_model->rowOf(id);
    selectRow(row);
    if (row >= 0)
        m_notesView->scrollTo(m_model->index(row, 0));
}

void NotesEditor::clearSelection()
{
    selectRow(-1);
}

// --- commands

void NotesEditor::newNote()
{
    emit newNoteRequested();
}

// A note put away for later comes back now; a note that is not on the
// desktop comes onto it. So for every selected note.
void NotesEditor::showSelected()
{
    if (!m_showButton->isEnabled())
        return;
    NoteStore &notes = m_program.notes;
    for (const NoteId &id : selectedIds()) {
        if (!notes.contains(id))
            continue;
        notes.cancelCountdown(id);
        if (canShow(id)) {
            notes.arm(id);
            m_desk.showNoteNow(id);
        }
    }
    refreshList();
    WindowHelper::bringToFront(this);
}

void NotesEditor::editSelected()
{
    const QList<NoteId> ids = selectedIds();
    if (ids.size() == 1 && m_editButton->isEnabled())
        emit editRequested(ids.first());
}

// One question for all of them, naming the note when there is one; the
// notes are deleted one by one, each with the dialogs editing it.
void NotesEditor::deleteSelected(bool ask)
{
    if (!m_deleteButton->isEnabled())
        return;
    QList<NoteId> ids = selectedIds();
    ids.removeIf([this](const NoteId &id) { return !canDelete(id); });
    if (ids.isEmpty())
        return;
    if (ask && m_program.settings.warning && !confirmPermanentLoss(ids))
        return;
    for (const NoteId &id : std::as_const(ids)) {
        // A note may have gone while the question was open.
        if (m_program.notes.contains(id))
            emit deleteRequested(id);
    }
}

bool NotesEditor::confirmPermanentLoss(const QList<NoteId> &ids)
{
    const UiTexts &texts = m_program.texts;
    const NoteEntry *single = ids.size() == 1 ? m_program.notes.find(ids.first()) : nullptr;
    const QString question = single ? texts.text(DialogText::DeleteNamedNoteQuestion).arg(single->record.header)
                                    : texts.text(DialogText::DeleteNotesQuestion).arg(ids.size());
    leaveTopmostBand();
    emit systemDialogOpening();
    // No is the default: an Enter meant for something else keeps the note.
    const MessageBox::Answer answer = MessageBox::show(this, question,
                                        MessageBox::Icon::Question, MessageBox::Buttons::YesNoCancel, QString(),
                                        nullptr, MessageBox::Answer::No);
    emit systemDialogClosed();
    enterTopmostBand();
    return answer == MessageBox::Answer::Yes;
}

void NotesEditor::openFind()
{
    emit findRequested();
}

// --- keys

bool NotesEditor::eventFilter(QObject *watched, QEvent *event)
{
    // Ctrl+A in the filter selects the rows it leaves, as in the list.
    if (watched == m_filterEdit && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->matches(QKeySequence::SelectAll)) {
        m_notesView->selectAll();
        return true;
    }
    if (watched == m_notesView && event->type() == QEvent::KeyPress)
        return handleListKey(static_cast<QKeyEvent *>(event));
    return QDialog::eventFilter(watched, event);
}

// True when the key was a command's, or the first move in a list without
// a selected row: that selects the row the list stands on (the first), as
// the list would otherwise step past it.
bool NotesEditor::handleListKey(const QKeyEvent *event)
{
    static const QList<int> moves{Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home,
                                  Qt::Key_End};
    if (moves.contains(event->key()) && selectedRow() < 0 && m_model->rowCount() > 0) {
        const QModelIndex current = m_notesView->currentIndex();
        selectRow(current.isValid() ? current.row() : 0);
        return true;
    }
    if (event->matches(QKeySequence::Find)) {
        focusFilter();
        return true;
    }
    if (event->key() == Qt::Key_Delete) {
        deleteSelected(!(event->modifiers() & Qt::ShiftModifier));
        return true;
    }
    if (isEnterKey(event)) {
        editSelected();
        return true;
    }
    if (event->key() == Qt::Key_Space) {
        showSelected();
        return true;
    }
    if (event->key() == Qt::Key_Insert) {
        newNote();
        return true;
    }
    return false;
}

void NotesEditor::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        openHelp();
        return;
    }
    if (event->matches(QKeySequence::Find)) {
        focusFilter();
        return;
    }
    QDialog::keyPressEvent(event);
}

void NotesEditor::focusFilter()
{
    m_filterEdit->setFocus(Qt::ShortcutFocusReason);
    m_filterEdit->selectAll();
}

void NotesEditor::openHelp()
{
    HelpPage::open(this, m_program.settings.programDir, QStringLiteral("editor"),
                   m_program.texts.text(DialogText::HelpNotOpened));
}

// --- showing, the stacking band, closing

// The place is set before the window first exists: only then does the
// window system take it as the place of the frame, title bar included, as
// pos() reports it when the editor closes.
void NotesEditor::settleStoredPlace(Settings &settings)
{
    const QRect primary = Screen::workArea();
    const QRect editor(settings.editorLeft.value_or(primary.x() + (primary.width() - settings.editorWidth) / 2),
                       settings.editorTop.value_or(primary.y() + (primary.height() - settings.editorHeight) / 2),
                       settings.editorWidth, settings.editorHeight);
    // A stored size below the editor's smallest stays as stored: the editor
    // grows itself when it shows, and notes.cfg keeps what the user had.
    const QSize minimum(std::min(settings.editorWidth, NotesListRules::MinimumEditorSize),
                        std::min(settings.editorHeight, NotesListRules::MinimumEditorSize));
    const QRect kept = NotesListRules::keepOnWorkArea(editor, Screen::workAreaFor(editor), minimum);
    settings.editorLeft = kept.x();
    settings.editorTop = kept.y();
    settings.editorWidth = kept.width();
    settings.editorHeight = kept.height();
}

void NotesEditor::setVisible(bool visible)
{
    const bool firstShow = visible && !m_placed;
    if (firstShow) {
        m_placed = true;
        restorePlace();
    }
    QDialog::setVisible(visible);
    if (firstShow)
        makeRoomForHeaders(); // the list is laid out once shown
}

// Where the editor was closed last, pulled back onto the work area.
void NotesEditor::restorePlace()
{
    Settings *settings = &m_program.settings;
    if (!settings->editorLeft || !settings->editorTop)
        settleStoredPlace(*settings);
    const QRect saved(*settings->editorLeft, *settings->editorTop, settings->editorWidth, settings->editorHeight);
    const QRect kept = NotesListRules::keepOnWorkArea(saved, Screen::workAreaFor(saved));
    if (kept != saved) {
        settings->editorLeft = kept.x();
        settings->editorTop = kept.y();
        settings->editorWidth = kept.width();
        settings->editorHeight = kept.height();
        emit configurationChanged();
    }
    move(kept.topLeft());
    resize(kept.size());
    for (size_t stored = 0; stored < StoredColumns.size(); ++stored)
        m_notesView->horizontalHeader()->resizeSection(StoredColumns[stored], settings->editorColumns[stored]);
}

// The header column takes what the others leave. It opens at least as wide as
// it was when the editor was closed (the editor grows, as far as the work
// area allows): the due column and longer words must not eat its room.
void NotesEditor::makeRoomForHeaders()
{
    QHeaderView *captions = m_notesView->horizontalHeader();
    // The kind and the status are words of the language: never cut at the
    // first look, whatever width an earlier language left them.
    const QAbstractItemView *list = m_notesView; // where a column's content width is public
    for (const int column : {NotesListModel::KindColumn, NotesListModel::StatusColumn}) {
        const int wanted = std::max(list->sizeHintForColumn(column), captions->sectionSizeHint(column));
        if (captions->sectionSize(column) < wanted)
            captions->resizeSection(column, wanted);
    }
    int others = 0;
    for (int column = 0; column < m_model->columnCount(); ++column) {
        if (column != NotesListModel::HeaderColumn)
            others += captions->sectionSize(column);
    }
    const int headerWidth = m_program.settings.editorColumns[1];
    const int grow = others + headerWidth - m_notesView->viewport()->width();
    if (grow <= 0)
        return;
    const QRect wanted(pos(), QSize(width() + grow, height()));
    const QRect kept = NotesListRules::keepOnWorkArea(wanted, Screen::workAreaFor(wanted));
    move(kept.topLeft());
    resize(kept.size());
}

void NotesEditor::storePlace()
{
    Settings *settings = &m_program.settings;
    settings->editorLeft = pos().x();
    settings->editorTop = pos().y();
    settings->editorWidth = width();
    settings->editorHeight = height();
    for (size_t stored = 0; stored < StoredColumns.size(); ++stored)
        settings->editorColumns[stored] = m_notesView->horizontalHeader()->sectionSize(StoredColumns[stored]);
}

void NotesEditor::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isActiveWindow())
        return;
    if (!m_frameChecked) {
        m_frameChecked = true;
        keepFrameOnWorkArea();
    }
    enterTopmostBand();
}

// The remembered place was pulled in before the window manager's frame was
// known; once the editor is up, the frame (its title bar too) keeps the 8
// pixels to the work area's edges as well.
void NotesEditor::keepFrameOnWorkArea()
{
    const QRect frame = frameGeometry();
    const QSize frameExtra = frame.size() - size();
    if (frameExtra.width() <= 0 && frameExtra.height() <= 0)
        return; // no frame: the place was right from the start
    const QRect kept = NotesListRules::keepOnWorkArea(frame, Screen::workAreaFor(frame), minimumSize() + frameExtra);
    if (kept == frame)
        return;
    move(kept.topLeft());
    resize(kept.size() - frameExtra);
    storePlace();
    emit configurationChanged();
}

void NotesEditor::enterTopmostBand()
{
    if (isVisible() && !(windowFlags() & Qt::WindowStaysOnTopHint))
        WindowHelper::setStayOnTop(this, true);
}

void NotesEditor::leaveTopmostBand()
{
    if (windowFlags() & Qt::WindowStaysOnTopHint)
        WindowHelper::setStayOnTop(this, false);
}

void NotesEditor::reject()
{
    close();
}

// Closing stores the place and the column widths; the editor is then freed.
void NotesEditor::closeEvent(QCloseEvent *event)
{
    storePlace();
    emit closing();
    event->accept();
}
