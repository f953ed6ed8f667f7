// The Options dialog's pictures of notes: the example of the template for
// new notes with its Change... and Reset buttons, and the About page with
// its slideshow of tips and its links into the help page.

#include "dialogs/OptionsDialog.h"

#include "dialogs/NoteDialog.h"
#include "dialogs/NotePreviewPainter.h"
#include "dialogs/OptionsTexts.h"
#include "dialogs/PictureView.h"
#include "platform/HelpPage.h"
#include "platform/Random.h"
#include "platform/Screen.h"
#include "rules/FactoryNote.h"
#include "rules/NewNotePlacement.h"
#include "settings/Settings.h"
#include "texts/UiTexts.h"

#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QTimer>

using namespace OptionsTexts;

namespace {

const QColor Navy(0, 0, 128);
const QColor SkyBlue(166, 202, 240);
const QColor Blue(0, 0, 255);

// A frame of black, a line of sky blue and a navy ground.
void paintExampleGround(QImage &picture)
{
    picture.fill(Qt::black);
    QPainter painter(&picture);
    const QRect inner(2, 2, picture.width() - 3, picture.height() - 3);
    painter.fillRect(inner, Navy);
    painter.setPen(SkyBlue);
    painter.drawRect(inner.adjusted(0, 0, -1, -1));
}

// Navy inside a blue line: the ground of a new cycle of tips.
void paintTipsGround(QImage &picture)
{
    picture.fill(Navy);
    QPainter painter(&picture);
    painter.setPen(Blue);
    painter.drawRect(QRect(1, 1, picture.width() - 1, picture.height() - 1).adjusted(0, 0, -1, -1));
}

} // namespace

// --- the template's example

// The template drawn 10 pixels inside the picture; an empty header and
// text are shown as "Header" and "Text Text Text", on a copy, so the
// template itself stays empty. Its lines take the note fonts, as a new
// note's window will, those chosen here before OK included.
void OptionsDialog::drawDefaultNoteExample()
{
    QImage &picture = m_defaultNoteExample->canvas();
    paintExampleGround(picture);
    Note example = defaultNoteExample(m_workDefaultNote, picture.size(), textHint(HintText::ExampleHeader),
                                      textHint(HintText::ExampleTextWord));
    example.headerFont.assignNameSizeStyle(m_program.settings.headerFont);
    example.textFont.assignNameSizeStyle(m_program.settings.textFont);
    paintNotePreview(picture, example, m_workDefaultNote.headAlign(), m_workDefaultNote.textAlign(), m_buttonImages,
                     m_textMeasure);
    m_defaultNoteExample->update();
}

// Change...: the note dialog for the template, modal, on a copy; only its
// OK brings the copy back here, and only this dialog's OK stores it.
void OptionsDialog::changeDefaultNote()
{
    if (!m_services.openDefaultNoteDialog)
        return;
    QPointer<NoteDialog> dialog = m_services.openDefaultNoteDialog(m_workDefaultNote);
    if (!dialog)
        return;
    // The note dialog is the one to work with now, above this one.
    leaveTopmostBand();
    const int result = dialog->exec();
    if (dialog && result == QDialog::Accepted) {
        m_workDefaultNote.assign(dialog->note());
        drawDefaultNoteExample();
    }
    delete dialog;
    restoreTopmostBand();
}

void OptionsDialog::resetDefaultNote()
{
    setFactoryValues(m_workDefaultNote, m_program.settings, Screen::workArea().size());
    drawDefaultNoteExample();
}

// --- the About page

void OptionsDialog::enterAboutPage()
{
    m_slideshow.restart();
    showNextTip();
    m_tipTimer->start();
}

// A click shows the next tip at once; the one after it comes a full
// interval later.
void OptionsDialog::tipsClicked()
{
    m_tipTimer->stop();
    showNextTip();
    m_tipTimer->start();
}

void OptionsDialog::showNextTip()
{
    const Settings *settings = &m_program.settings;
    const TipSlideshow::Step step = m_slideshow.next(rng(), QPoint(m_tipNote.left, m_tipNote.top));
    QImage &picture = m_tipsView->canvas();
    if (step.newCycle)
        paintTipsGround(picture);
    const ColorScheme scheme = schemeOf(*settings, step.scheme);
    m_tipNote.width = TipSlideshow::NoteSize.width();
    m_tipNote.height = TipSlideshow::NoteSize.height();
    m_tipNote.backgrColor = scheme.backgrColor;
    m_tipNote.headColor = scheme.headColor;
    m_tipNote.textColor = scheme.textColor;
    m_tipNote.left = step.place.x();
    m_tipNote.top = step.place.y();
    const Tip &tip = m_slideshow.tips().at(step.tip);
    m_tipNote.header = tip.title;
    m_tipNote.text = tip.body;
    paintNotePreview(picture, m_tipNote, m_workDefaultNote.headAlign(), m_workDefaultNote.textAlign(), m_buttonImages,
                     m_textMeasure);
    m_tipsView->update();
}

// --- links

void OptionsDialog::setLink(QLabel *link, const QString &text)
{
    link->setText(QStringLiteral("<a href=\"#\" style=\"color: blue; text-decoration: underline\">%1</a>")
                      .arg(text.toHtmlEscaped()));
    link->setAccessibleName(text);
}

// The links lead to the sections of the help page that comes with the
// program, in the user's browser (or say that none could show it).
void OptionsDialog::openHelpSection(const QString &section)
{
    HelpPage::open(this, m_program.settings.programDir, section, m_program.texts.text(DialogText::HelpNotOpened));
}
