#pragma once
// The rows of the Notes Editor's list: one per note of the notes list, with
// its number, header, alarm kind and status as they were when the list was
// last rebuilt, and the text colour of its status. The rows are rebuilt as a
// whole after every change of the notes or their flags; a row names its
// note by its identity.

#include "notes/NoteRange.h"
#include "notes/NoteId.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <vector>

struct NoteEntry;
class UiTexts;

class NotesListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { NumberColumn, HeaderColumn, KindColumn, StatusColumn, ColumnCount };

    explicit NotesListModel(QObject *parent = nullptr);

    // Every row anew from the notes list, in its order, with the texts of
    // the current language.
    void rebuild(NoteRange notes, const UiTexts &texts);
    // The four column captions.
    void setColumnCaptions(const QStringList &captions);

    // The row's note; null when there is no such row.
    NoteId idAt(int row) const;
    // The row showing the note; -1 for none.
    int rowOf(const NoteId &id) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    struct Row
    {
        NoteId id;
        int number = 0;
        QString header;
        QString kind;
        QString status;
    };

    std::vector<Row> m_rows;
    QStringList m_captions;
    const UiTexts *m_texts = nullptr;
};
