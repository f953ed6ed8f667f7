// The Options dialog's controls: the note fonts, the event sounds, the
// transparency sliders and the style of the panel's notes commands.

#include "dialogs/OptionsDialog.h"

#include "dialogs/OptionsTexts.h"
#include "platform/FileRead.h"
#include "platform/MessageBox.h"
#include "platform/Sound.h"
#include "rules/OptionsScales.h"
#include "settings/Settings.h"
#include "texts/UiTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>

using namespace OptionsTexts;
using OptionsScales::CommandsStyle;

// --- fonts

void OptionsDialog::chooseHeaderFont()
{
    if (chooseFont(m_program.settings.headerFont)) {
        showFontSample(m_headerFontSample, m_program.settings.headerFont);
        drawDefaultNoteExample();
    }
}

void OptionsDialog::chooseTextFont()
{
    if (chooseFont(m_program.settings.textFont)) {
        showFontSample(m_textFontSample, m_program.settings.textFont);
        drawDefaultNoteExample();
    }
}

// The font chooser starts from the font's name, size and style; a chosen
// font goes into the settings at once (its colour stays), so Cancel has
// something to undo.
bool OptionsDialog::chooseFont(FontSpec &font)
{
    beforeSystemDialog();
    // The chooser lists installed families only: it starts on the one that
    // stands in for the stored name ("Comic Sans MS" is often Comic Neue).
    QFont current = font.toQFont();
    const QString standIn = QFontInfo(current).family();
    current.setFamily(standIn);
    QFontDialog dialog(current, this);
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    const bool chosen = dialog.exec() == QDialog::Accepted;
    if (chosen) {
        const QFont picked = dialog.selectedFont();
        // The stand-in kept is the stored font as this desktop draws it: the
        // name stays, so notes.cfg and another desktop still ask for it.
        if (picked.family() != standIn)
            font.name = picked.family();
        if (picked.pointSize() > 0)
            font.size = picked.pointSize();
        font.style.bold = picked.bold();
        font.style.italic = picked.italic();
        font.style.underline = picked.underline();
        font.style.strikeOut = picked.strikeOut();
        m_fontsChanged = true;
    }
    afterSystemDialog();
    return chosen;
}

// "Comic Sans MS,  12pt.", in the font's style.
void OptionsDialog::showFontSample(QLabel *sample, const FontSpec &font)
{
    QFont look = sample->font();
    look.setBold(font.style.bold);
    look.setItalic(font.style.italic);
    look.setUnderline(font.style.underline);
    look.setStrikeOut(font.style.strikeOut);
    sample->setFont(look);
    sample->setText(OptionsScales::fontDescription(font));
    sample->setAccessibleDescription(sample->text());
}

// --- sounds

void OptionsDialog::eventChosen(int event)
{
    if (event >= 0 && event < EventCount)
        m_soundPathEdit->setText(m_program.settings.soundFiles[event]);
}

void OptionsDialog::soundPathEdited(const QString &path)
{
    const int event = m_eventCombo->currentIndex();
    if (event < 0 || event >= EventCount)
        return;
    m_program.settings.soundFiles[event] = path;
    m_soundsChanged = true;
}

void OptionsDialog::setEventSound(const QString &path)
{
    m_soundPathEdit->setText(path);
    soundPathEdited(path);
}

void OptionsDialog::browseSound()
{
    beforeSystemDialog();
    QFileDialog dialog(this, QString(), QFileInfo(m_soundPathEdit->text()).absolutePath(),
                       QStringLiteral("Windows waveform (WAV) (*.wav)"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setDefaultSuffix(QStringLiteral("wav"));
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        setEventSound(QFileInfo(dialog.selectedFiles().constFirst()).absoluteFilePath());
    afterSystemDialog();
}

// A missing file would play nothing, and say nothing of why.
void OptionsDialog::testSound()
{
    const QString path = m_soundPathEdit->text();
    if (!path.isEmpty() && !FileRead::isRegularFile(path)) {
        beforeSystemDialog();
        MessageBox::show(this, m_program.texts.text(DialogText::SoundFileMissing).arg(path),
                         MessageBox::Icon::warning, MessageBox::Buttons::Ok);
        afterSystemDialog();
        return;
    }
    Sound::playAsync(path);
}

void OptionsDialog::setDefaultSound()
{
    const int event = m_eventCombo->currentIndex();
    if (event >= 0 && event < EventCount)
        setEventSound(m_program.settings.defaultSoundFiles[event]);
}

// A font or file dialog must not open behind the notes or this dialog.
void OptionsDialog::beforeSystemDialog()
{
    leaveTopmostBand();
    emit systemDialogOpening();
}

void OptionsDialog::afterSystemDialog()
{
    emit systemDialogClosed();
    restoreTopmostBand();
}

// --- transparency

void OptionsDialog::transparencyToggled()
{
    m_workUseAlpha = m_transparencyCheck->isChecked();
    enableTransparencyControls(m_workUseAlpha);
}

void OptionsDialog::enableTransparencyControls(bool enable)
{
    for (QWidget *control : std::initializer_list<QWidget *>{
             m_transparencyGroup, m_minLevelLabel, m_minLevelSlider, m_minLevelValue, m_maxLevelLabel,
             m_maxLevelSlider, m_maxLevelValue, m_speedLabel, m_speedSlider, m_speedValue})
        control->setEnabled(enable);
}

void OptionsDialog::maxLevelMoved(int position)
{
    m_workMaxAlpha = OptionsScales::alphaOfLevel(position);
    m_maxLevelValue->setText(QString::number(position) + caption(CaptionText::OptionsPercent));
}

void OptionsDialog::minLevelMoved(int position)
{
    m_workMinAlpha = OptionsScales::alphaOfLevel(position);
    m_minLevelValue->setText(QString::number(position) + caption(CaptionText::OptionsPercent));
}

// A speed of 0 would never fade: the slider moves on to its first step,
// which runs this again.
void OptionsDialog::speedMoved(int position)
{
    if (position < OptionsScales::MinSpeedPosition) {
        m_speedSlider->setValue(OptionsScales::MinSpeedPosition);
        return;
    }
    m_workAlphaSpeed = OptionsScales::speedOfPosition(position);
    m_speedValue->setText(QString::number(position) + caption(CaptionText::OptionsPercent));
}

// --- the panel's notes commands

// Classical clears the three boxes, New checks them, Custom leaves them.
void OptionsDialog::commandsStyleChosen(int style)
{
    if (style == int(CommandsStyle::Custom))
        return;
    const bool newStyle = style == int(CommandsStyle::New);
    for (QCheckBox *box : {m_newShowAllCheck, m_newScheduledCheck, m_newHideAllCheck})
        box->setChecked(newStyle);
}

// The boxes decide the style: all three New, none Classical, a mix Custom.
void OptionsDialog::commandBoxClicked()
{
    const CommandsStyle style = OptionsScales::commandsStyleOf(
        m_newShowAllCheck->isChecked(), m_newScheduledCheck->isChecked(), m_newHideAllCheck->isChecked());
    m_commandsButtons[int(style)]->setChecked(true);
}
