#pragma once
// The Find dialog: finds the notes whose header or text holds the words
// typed (or the whole query) and has their row selected in the Notes
// Editor. It exists for the whole run; closing only hides it, so the query,
// its words and the note found last are there when it is opened again.
//
// Enter presses the focused button, or else Cancel, the default button;
// Escape closes it too.

#include "ProgramContext.h"
#include "notes/NoteId.h"
#include "rules/NoteFinder.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class FindDialog : public QDialog
{
    Q_OBJECT
public:
    explicit FindDialog(const ProgramContext &program, QWidget *parent = nullptr);

    void applyLanguage();
    // Shows the dialog; the first time where it leaves the list in sight.
    // After that it opens where the user left it.
    void showBeside(const QWidget *list);

    // Find: from the first note. Find Next: after the note found last.
    void find();
    void findNext();

signals:
    // The note was found: its row is to be selected.
    void noteFound(const NoteId &id);
    // Find found nothing: no row is to be selected.
    void selectionClearRequested();

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void buildControls();
    void nameControls();
    void queryChanged();
    void reportNothingFound();
    void leaveTopmostBand();

    ProgramContext m_program;
    NoteFinder m_finder;
    QLabel *m_queryLabel = nullptr;
    QLineEdit *m_queryEdit = nullptr;
    QCheckBox *m_wholeStringCheck = nullptr;
    QPushButton *m_findButton = nullptr;
    QPushButton *m_findNextButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    bool m_placed = false;
};
