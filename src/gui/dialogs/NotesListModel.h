#pragma once
// The rows of the Notes Editor's list: one per note of the notes list, with
// its number, header, alarm kind and status as they were when the list was
// last rebuilt, and the text colour of its status. The rows are rebuilt as a
// whole after every change of the notes or their flags; a row's note is
// found again by its number before anything is done to it.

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
    void rebuild(const NoteEntry *head, const UiTexts &texts);
    // The four column captions.
    void setColumnCaptions(const QStringList &captions);

    // The row's note, or null when the row does not exist or its note is no
    // longer in the notes list at its place.
    NoteEntry *noteAt(int row, const NoteEntry *head) const;
    // The first row showing the note with this number; -1 for none.
    int rowOfNumber(int number) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    struct Row
    {
        const NoteEntry *node = nullptr;
        int number = 0;
        QString header;
        QString kind;
        QString status;
    };

    std::vector<Row> m_rows;
    QStringList m_captions;
    const UiTexts *m_texts = nullptr;
};
