/*
 * Builds the Find dialog's controls and leaves the searching to a NoteFinder, which keeps the
 * query and the note found last from one call to the next. Find and Find Next get a note number
 * from it over the store's entries and emit noteFound with that note's id. When nothing matches,
 * the dialog beeps, turns Find Next off and shows a message, and Find also asks for the selection
 * to be cleared. Each activation puts the window on top, and it leaves that band before its
 * message box opens; only the first showing with a list places it beside that list.
 */
#include "dialogs/FindDialog.h"

#include "notes/NoteStore.h"
#include "platform/MessageBox.h"
#include "platform/Screen.h"
#include "platform/WindowHelper.h"
#include "rules/NotesListRules.h"
#include "texts/UiTexts.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

FindDialog::FindDialog(const ProgramContext &program, QWidget *parent) : QDialog(parent), m_program(program)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    buildControls();
    nameControls();
    // Texts come last, because applyLanguage writes into the controls just built.
    applyLanguage();
}

void FindDialog::buildControls()
{
    m_queryLabel = new QLabel(this);
    m_queryEdit = new QLineEdit(this);
    m_queryLabel->setBuddy(m_queryEdit);
    m_wholeStringCheck = new QCheckBox(this);
    m_findButton = new QPushButton(this);
    m_findNextButton = new QPushButton(this);
    m_cancelButton = new QPushButton(this);
    // Cancel is the default button: Enter in the text box or the check box
    // closes the dialog; on a focused button Enter presses that button.
    m_cancelButton->setDefault(true);

    connect(m_queryEdit, &QLineEdit::textChanged, this, &FindDialog::queryChanged);
    connect(m_findButton, &QPushButton::clicked, this, &FindDialog::find);
    connect(m_findNextButton, &QPushButton::clicked, this, &FindDialog::findNext);
    connect(m_cancelButton, &QPushButton::clicked, this, &FindDialog::reject);

    auto *queryColumn = new QGridLayout;
    queryColumn->addWidget(m_queryLabel, 0, 0);
    queryColumn->addWidget(m_queryEdit, 0, 1);
    queryColumn->addWidget(m_wholeStringCheck, 1, 0, 1, 2);
    // Row 2 takes the spare height, so the query rows stay at the top beside the taller button
    // column.
    queryColumn->setRowStretch(2, 1);
    m_queryEdit->setMinimumWidth(220);

    auto *buttonColumn = new QVBoxLayout;
    buttonColumn->addWidget(m_findButton);
    buttonColumn->addWidget(m_findNextButton);
    buttonColumn->addWidget(m_cancelButton);
    buttonColumn->addStretch();

    auto *layout = new QHBoxLayout(this);
    layout->addLayout(queryColumn, 1);
    layout->addLayout(buttonColumn);
    // A fixed dialog border: the size follows the texts only.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void FindDialog::nameControls()
{
    setObjectName(QStringLiteral("findDialog"));
    m_queryLabel->setObjectName(QStringLiteral("queryLabel"));
    m_queryEdit->setObjectName(QStringLiteral("queryEdit"));
    m_wholeStringCheck->setObjectName(QStringLiteral("wholeStringCheck"));
    m_findButton->setObjectName(QStringLiteral("findButton"));
    m_findNextButton->setObjectName(QStringLiteral("findNextButton"));
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
}

void FindDialog::applyLanguage()
{
    const UiTexts *texts = &m_program.texts;
    setWindowTitle(texts->text(CaptionText::FindTitle));
    m_queryLabel->setText(texts->text(CaptionText::FindWhat));
    m_wholeStringCheck->setText(texts->text(CaptionText::FindWholeStringOnly));
    m_findButton->setText(texts->text(CaptionText::FindFirst));
    m_findNextButton->setText(texts->text(CaptionText::FindNext));
    m_cancelButton->setText(texts->text(CaptionText::FindCancel));
    m_findButton->setToolTip(texts->text(HintText::FindFirst));
    m_findNextButton->setToolTip(texts->text(HintText::FindNext));
    // Accessible names copy the visible texts and tooltips, so they are set again with every
    // language.
    m_queryEdit->setAccessibleName(m_queryLabel->text());
    for (QAbstractButton *button : {static_cast<QAbstractButton *>(m_wholeStringCheck),
                                    static_cast<QAbstractButton *>(m_findButton),
                                    static_cast<QAbstractButton *>(m_findNextButton),
                                    static_cast<QAbstractButton *>(m_cancelButton)}) {
        button->setAccessibleName(button->text());
        button->setAccessibleDescription(button->toolTip());
    }
    m_queryLabel->setAccessibleName(m_queryLabel->text());
}

// --- showing

void FindDialog::showBeside(const QWidget *list)
{
    // Without a list the dialog shows where the window system puts it. m_placed then stays false,
    // so a later call with a list still places it.
    if (!m_placed && list) {
        // The first time: centred on the screen, unless it would hide the
        // rows it selects. Set before the window first exists, so the
        // window system places the frame; the frame is taken to be as much
        // larger as the list's.
        m_placed = true;
        adjustSize();
        const QSize frameExtra = list->frameGeometry().size() - list->geometry().size();
        move(NotesListRules::placeBeside(size() + frameExtra, list->frameGeometry(), Screen::workArea()));
    }
    show();
}

void FindDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Each showing checks the query again: an empty one turns both buttons off and sets the
    // finder's query empty.
    const bool hasQuery = !m_queryEdit->text().isEmpty();
    m_findButton->setEnabled(hasQuery);
    m_findNextButton->setEnabled(hasQuery);
    if (!hasQuery)
        m_finder.setQuery(QString());
}

void FindDialog::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // Activation puts the dialog on top; the flag test calls setStayOnTop only when it is not on
    // top yet.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()
        && !(windowFlags() & Qt::WindowStaysOnTopHint))
        WindowHelper::setStayOnTop(this, true);
}

void FindDialog::leaveTopmostBand()
{
    if (windowFlags() & Qt::WindowStaysOnTopHint)
        WindowHelper::setStayOnTop(this, false);
}

// A changed query keeps the place of the note found last: Find Next goes
// on from there with the new words.
void FindDialog::queryChanged()
{
    // Find needs only words; Find Next needs a note found last to go on from, whichever words are
    // typed.
    m_findButton->setEnabled(!m_queryEdit->text().isEmpty());
    m_findNextButton->setEnabled(m_finder.lastFound() != 0);
    m_finder.setQuery(m_queryEdit->text());
}

// --- searching

void FindDialog::find()
{
    const NoteStore &notes = m_program.notes;
    // The finder returns a note number, below 1 when nothing matches; findNumber gives the store's
    // note of that number for its id.
    const int found = m_finder.find(notes.entries(), m_wholeStringCheck->isChecked());
    if (found < 1) {
        reportNothingFound();
        // Only Find clears the selection when nothing matches; Find Next leaves the selection as
        // it is.
        emit selectionClearRequested();
        return;
    }
    // A match gives Find Next a place to go on from.
    m_findNextButton->setEnabled(true);
    emit noteFound(notes.findNumber(found)->id());
}

void FindDialog::findNext()
{
    const NoteStore &notes = m_program.notes;
    const int found = m_finder.findNext(notes.entries(), m_wholeStringCheck->isChecked());
    if (found < 1) {
        reportNothingFound();
        return;
    }
    emit noteFound(notes.findNumber(found)->id());
}

void FindDialog::reportNothingFound()
{
    QApplication::beep();
    // Find Next stays off until Find matches again, or until the query changes while there is a
    // note found last.
    m_findNextButton->setEnabled(false);
    // The dialog leaves the top band first, so the message box is not opened beneath it.
    leaveTopmostBand();
    MessageBox::show(this, m_program.texts.text(DialogText::SearchFinished),
                     MessageBox::Icon::Information, MessageBox::Buttons::Ok);
}
