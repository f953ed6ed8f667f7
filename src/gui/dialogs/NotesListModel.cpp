#include "dialogs/NotesListModel.h"

#include "notes/NoteEntry.h"
#include "platform/Color.h"
#include "platform/Recurrence.h"
#include "rules/AlarmRules.h"
#include "rules/NoteStatus.h"
#include "rules/NotesListRules.h"
#include "texts/UiTexts.h"

#include <array>

namespace {

// A wizard note's kind with the next moment it comes due, which its rule
// alone does not show.
QString kindWithNextMoment(const NoteEntry &note, const QString &kind)
{
    if (note.record.alarmKind != AlarmKind::Wizard || !Recurrence::parse(wizardRuleOf(note.record)))
        return kind;
    const std::optional<DueMoment> next = AlarmRules::nextDueByKind(note.record, true, now(), 0);
    return next ? QStringLiteral("%1 (%2)").arg(kind, dateTimeToStr(next->at)) : kind;
}

} // namespace

NotesListModel::NotesListModel(QObject *parent) : QAbstractTableModel(parent)
{
}

void NotesListModel::rebuild(NoteRange notes, const UiTexts &texts)
{
    // The kind names and the four statuses are looked up once; every row
    // shares them.
    std::vector<QString> kinds;
    for (const AlarmKindInfo &kind : AlarmKinds::all())
        kinds.push_back(alarmKindName(kind.kind, texts));
    const std::array<QString, 4> statuses{
        noteStatusText(NoteStatus::Editing, texts), noteStatusText(NoteStatus::OnDesktop, texts),
        noteStatusText(NoteStatus::ShowLater, texts), noteStatusText(NoteStatus::Waiting, texts)};

    beginResetModel();
    m_texts = &texts;
    m_rows.clear();
    m_rows.reserve(notes.size());
    for (const NoteEntry &note : notes) {
        m_rows.push_back(Row{note.id(), note.number(), note.record.header,
                             kindWithNextMoment(note, kinds[static_cast<size_t>(AlarmKinds::code(note.record.alarmKind))]),
                             statuses[static_cast<size_t>(noteStatus(note))]});
    }
    endResetModel();
}

void NotesListModel::setColumnCaptions(const QStringList &captions)
{
    m_captions = captions;
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
}

NoteId NotesListModel::idAt(int row) const
{
    if (row < 0 || row >= rowCount())
        return NoteId();
    return m_rows[static_cast<size_t>(row)].id;
}

int NotesListModel::rowOf(const NoteId &id) const
{
    for (size_t row = 0; row < m_rows.size(); ++row) {
        if (m_rows[row].id == id)
            return static_cast<int>(row);
    }
    return -1;
}

int NotesListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int NotesListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant NotesListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Row &row = m_rows[static_cast<size_t>(index.row())];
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
    case StatusColumn:
        return row.status;
    default:
        return {};
    }
}

QVariant NotesListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= m_captions.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    return m_captions[section];
}
