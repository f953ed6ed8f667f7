// Whether the note dialog holds changes, and storing them when the program
// ends.

#include "dialogs/NoteDialog.h"

#include "dialogs/ColorBox.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

// Every value the user can change, in the order of the controls: a control
// added to the dialog later counts without being listed here.
QVariantList NoteDialog::controlState() const
{
    QVariantList state;
    for (const QWidget *control : findChildren<QWidget *>()) {
        if (const auto *text = qobject_cast<const QPlainTextEdit *>(control))
            state.append(text->toPlainText());
        else if (const auto *line = qobject_cast<const QLineEdit *>(control))
            state.append(line->text());
        else if (const auto *spin = qobject_cast<const QAbstractSpinBox *>(control))
            state.append(spin->text());
        else if (const auto *combo = qobject_cast<const QComboBox *>(control))
            state.append(combo->currentIndex());
        else if (const auto *button = qobject_cast<const QAbstractButton *>(control); button && button->isCheckable())
            state.append(button->isChecked());
        else if (const auto *group = qobject_cast<const QGroupBox *>(control); group && group->isCheckable())
            state.append(group->isChecked());
        else if (const auto *box = qobject_cast<const ColorBox *>(control))
            state.append(box->color());
        else if (const auto *list = qobject_cast<const QListWidget *>(control)) {
            // A check list by its checks, a list of entries by its entries.
            for (int i = 0; i < list->count(); ++i) {
                const QListWidgetItem *item = list->item(i);
                if (item->flags() & Qt::ItemIsUserCheckable)
                    state.append(item->checkState() == Qt::Checked);
                else
                    state.append(item->text());
            }
        }
    }
    state.append(m_picker.mini());
    return state;
}

bool NoteDialog::holdsChanges() const
{
    if (!isVisible() || m_destroying || lostItsNote() || m_mode == Mode::DefaultNote)
        return false;
    return controlState() != m_shownState;
}

void NoteDialog::storeAsTyped()
{
    if (holdsChanges())
        storeNote(Feedback::Silent);
}
