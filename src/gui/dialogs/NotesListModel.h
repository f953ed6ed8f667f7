#pragma once
// The rows of the Notes Editor's list: one per note of the notes list, with
// its number, header, alarm kind, next due moment and status as they were
// when the list was last rebuilt, and the text colour of its status. The
// rows are rebuilt as a whole after every change of the notes or their
// flags; a row names its note by its identity. The list shows the notes
// whose header and text hold every word of the filter, in the order of the
// column last sorted by (the notes list's own order at first).

#include "notes/NoteRange.h"
#include "notes/NoteId.h"
#include "platform/DateTime.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <optional>
#include <vector>

struct NoteEntry;
class UiTexts;

class NotesListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { NumberColumn, HeaderColumn, KindColumn, DueColumn, StatusColumn, ColumnCount };

    explicit NotesListModel(QObject *parent = nullptr);

    // Every row anew from the notes list, with the texts of the current
    // language and the next due moments as of `moment`; the filter and the
    // order stay.
    void rebuild(NoteRange notes, const UiTexts &texts, DateTime moment, int dueTolerance, int tickMs);
    // The five column captions.
    void setColumnCaptions(const QStringList &captions);

    // Only the notes whose header or text hold every word of `query`, as
    // Find matches a word; blanks separate the words, and an empty query
    // shows every note.
    void setFilter(const QString &query);
    const QString &filter() const { return m_filter; }

    // The row's note; null when there is no such row.
    NoteId idAt(int row) const;
    // The row showing the note; -1 for none (or filtered out).
    int rowOf(const NoteId &id) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // By the column's values: numbers as numbers, due moments as moments
    // (notes never due last, in either order), texts as the locale orders
    // them; equal rows keep the notes list's order.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    struct Row
    {
        NoteId id;
        int number = 0;
        QString header;
        QString kind;
        std::optional<DateTime> due;
        QString dueText;
        QString status;
        QString upperHeader; // as Find compares them
        QString upperText;
    };

    void arrange();
    bool passesFilter(const Row &row) const;
    bool comesBefore(const Row &a, const Row &b) const;

    std::vector<Row> m_rows;   // in the notes list's order
    std::vector<int> m_shown;  // the rows shown, in the order shown
    QStringList m_captions;
    QString m_filter;
    QStringList m_filterWords; // upper-cased, none empty
    int m_sortColumn = -1;     // -1: the notes list's order
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    const UiTexts *m_texts = nullptr;
};
