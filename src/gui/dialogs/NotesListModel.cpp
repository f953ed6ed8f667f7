/*
 * Turns the notes list into the rows of a Qt table model and serves them to the Notes Editor's
 * view. rebuild stores each note's texts, next due moment and upper-cased header and text in
 * m_rows, in the notes list's order. arrange then fills m_shown with the indices of the rows that
 * pass the filter, stably sorted by the chosen column. Every view-facing call (rowCount, data,
 * idAt, rowOf) goes through m_shown, so a view row is an index into m_shown, not into m_rows.
 * rebuild and setFilter reset the whole model, while sort moves persistent indexes so that
 * selections follow their notes.
 */
#include "dialogs/NotesListModel.h"

#include "cli/NoteListing.h"
#include "notes/NoteEntry.h"
#include "platform/Color.h"
#include "rules/NoteFinder.h"
#include "rules/NoteStatus.h"
#include "rules/NotesListRules.h"
#include "texts/UiTexts.h"

#include <QLocale>
#include <algorithm>
#include <array>

namespace {

// A due moment as the user's locale writes it: a day alone for an all-day
// note, else the day and the time of day without seconds.
QString dueText(const DueMoment &due, const QLocale &locale)
{
    const QDateTime moment = toQDateTime(due.at);
    if (due.allDay)
        return locale.toString(moment.date(), QLocale::ShortFormat);
    return locale.toString(moment, QLocale::ShortFormat);
}

} // namespace

NotesListModel::NotesListModel(QObject *parent) : QAbstractTableModel(parent)
{
}

void NotesListModel::rebuild(NoteRange notes, const UiTexts &texts, DateTime moment, int dueTolerance, int tickMs)
{
    // The kind names and the four statuses are looked up once; every row
    // shares them.
    std::vector<QString> kinds;
    for (const AlarmKindInfo &kind : AlarmKinds::all())
        kinds.push_back(alarmKindName(kind.kind, texts));
    const std::array<QString, 4> statuses{
        noteStatusText(NoteStatus::Editing, texts), noteStatusText(NoteStatus::OnDesktop, texts),
        noteStatusText(NoteStatus::ShowLater, texts), noteStatusText(NoteStatus::Waiting, texts)};
    const QLocale locale;

    // The reset brackets every change of m_texts and m_rows, so an attached view never reads rows
    // while they are half rebuilt.
    beginResetModel();
    m_texts = &texts;
    m_rows.clear();
    m_rows.reserve(notes.size());
    for (const NoteEntry &note : notes) {
        // kinds is indexed by the kind's code and statuses by the status's value, so this lookup
        // relies on those codes matching the order of AlarmKinds::all() and of the four statuses
        // above.
        Row row{note.id(), note.number(), note.record.header,
                kinds[static_cast<size_t>(AlarmKinds::code(note.record.alarmKind))], std::nullopt, QString(),
                statuses[static_cast<size_t>(noteStatus(note))], NoteFinder::upperCase(note.record.header),
                NoteFinder::upperCase(note.record.text)};
        // As --list tells it: nothing for a one-off note on the desktop, the
        // end of a Remind Later countdown for a note put away.
        if (const std::optional<DueMoment> due = NoteListing::nextDue(note, moment, dueTolerance, tickMs)) {
            row.due = due->at;
            row.dueText = dueText(*due, locale);
        }
        m_rows.push_back(std::move(row));
    }
    // Run before endResetModel, so the current filter and sort order apply to the new rows before
    // the view reads them.
    arrange();
    endResetModel();
}

void NotesListModel::setColumnCaptions(const QStringList &captions)
{
    m_captions = captions;
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
}

void NotesListModel::setFilter(const QString &query)
{
    // An unchanged query returns early, because a model reset would also clear the view's
    // selection for nothing.
    if (query == m_filter)
        return;
    beginResetModel();
    m_filter = query;
    m_filterWords = NoteFinder::filterWords(query);
    arrange();
    endResetModel();
}

void NotesListModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= ColumnCount)
        return;
    emit layoutAboutToBeChanged();
    // The persistent indexes (such as the selection and current row) are recorded by note identity
    // before the reorder. Afterwards each one is moved to its note's new row: a note shown at row
    // 0 that sorts to row 3 keeps its selection at row 3.
    const QModelIndexList before = persistentIndexList();
    std::vector<NoteId> ids;
    for (const QModelIndex &index : before)
        ids.push_back(idAt(index.row()));
    m_sortColumn = column;
    m_sortOrder = order;
    arrange();
    QModelIndexList after;
    for (qsizetype i = 0; i < before.size(); ++i) {
        const int row = rowOf(ids[static_cast<size_t>(i)]);
        // A note that is no longer found (row -1) gets an invalid index.
        after.append(row < 0 ? QModelIndex() : index(row, before[i].column()));
    }
    changePersistentIndexList(before, after);
    emit layoutChanged();
}

// The rows that pass the filter, in the order asked for.
void NotesListModel::arrange()
{
    m_shown.clear();
    m_shown.reserve(m_rows.size());
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (passesFilter(m_rows[i]))
            m_shown.push_back(static_cast<int>(i));
    }
    // With no sort column, m_shown keeps the m_rows order in which the filter loop pushed it.
    if (m_sortColumn < 0)
        return;
    std::stable_sort(m_shown.begin(), m_shown.end(), [this](int a, int b) {
        return comesBefore(m_rows[static_cast<size_t>(a)], m_rows[static_cast<size_t>(b)]);
    });
}

bool NotesListModel::passesFilter(const Row &row) const
{
    return NoteFinder::holdsEveryWord(row.upperHeader, row.upperText, m_filterWords);
}

bool NotesListModel::comesBefore(const Row &a, const Row &b) const
{
    const bool ascending = m_sortOrder == Qt::AscendingOrder;
    const auto ordered = [ascending](const auto &x, const auto &y) { return ascending ? x < y : y < x; };
    switch (m_sortColumn) {
    case NumberColumn:
        return ordered(a.number, b.number);
    case DueColumn:
        // A due row always precedes a row that is never due, whatever the order. When both are
        // never due, a.due is empty and the result is false, so the two count as equal and keep
        // their place.
        if (a.due.has_value() != b.due.has_value())
            return a.due.has_value(); // never due: last either way
        return a.due && ordered(*a.due, *b.due);
    case HeaderColumn:
        // localeAwareCompare gives a negative, zero or positive result. Ascending asks for a
        // negative result and descending for a positive one, so "Apple" before "Beta" (negative)
        // is true ascending and false descending.
        return ordered(QString::localeAwareCompare(a.header, b.header), 0);
    case KindColumn:
        return ordered(QString::localeAwareCompare(a.kind, b.kind), 0);
    case StatusColumn:
        return ordered(QString::localeAwareCompare(a.status, b.status), 0);
    default:
        return false;
    }
}

NoteId NotesListModel::idAt(int row) const
{
    // An out-of-range row yields a default-constructed NoteId rather than indexing past m_shown.
    if (row < 0 || row >= rowCount())
        return NoteId();
    return m_rows[static_cast<size_t>(m_shown[static_cast<size_t>(row)])].id;
}

int NotesListModel::rowOf(const NoteId &id) const
{
    // Linear search over the shown rows only, so a note hidden by the filter gives -1.
    for (size_t row = 0; row < m_shown.size(); ++row) {
        if (m_rows[static_cast<size_t>(m_shown[row])].id == id)
            return static_cast<int>(row);
    }
    return -1;
}

int NotesListModel::rowCount(const QModelIndex &parent) const
{
    // The model is a flat table: any valid parent has no children.
    return parent.isValid() ? 0 : static_cast<int>(m_shown.size());
}

int NotesListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant NotesListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Row &row = m_rows[static_cast<size_t>(m_shown[static_cast<size_t>(index.row())])];
    // The status colour applies to every column of the row, not only to the status column.
    if (role == Qt::ForegroundRole && m_texts)
        return toQColor(NotesListRules::statusColor(row.status, *m_texts));
    // A header cut by its column is read whole in the tooltip.
    if (role == Qt::ToolTipRole)
        return index.column() == HeaderColumn ? QVariant(row.header) : QVariant();
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    switch (index.column()) {
    case NumberColumn:
        return QString::number(row.number);
    case HeaderColumn:
        return row.header;
    case KindColumn:
        return row.kind;
    case DueColumn:
        return row.dueText;
    case StatusColumn:
        return row.status;
    default:
        return {};
    }
}

QVariant NotesListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers, other roles and sections without a caption fall back to the base class's
    // header data.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= m_captions.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    return m_captions[section];
}
