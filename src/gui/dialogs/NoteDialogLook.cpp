// The note dialog's look: colour scheme, the three colour boxes, and the
// sound played when the note is shown.

#include "dialogs/NoteDialog.h"

#include "dialogs/ColorBox.h"
#include "dialogs/ColorSchemeDelegate.h"
#include "rules/SchemeMatch.h"
#include "platform/FileRead.h"
#include "platform/MessageBox.h"
#include "platform/Sound.h"
#include "settings/Settings.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

namespace {

ColorScheme customScheme(const Settings &settings)
{
    return {settings.customColorBackgr, settings.customColorHead, settings.customColorText};
}

ColorScheme schemeOfItem(const Settings &settings, int item)
{
    if (item >= 0 && item < static_cast<int>(settings.colorSchemes.size()))
        return settings.colorSchemes[item];
    return customScheme(settings);
}

} // namespace

// Every item carries its scheme's colours for the swatch in the list; the
// closed box shows the chosen one as its icon.
void NoteDialog::setSchemeItemColors(int item, const ColorScheme &scheme)
{
    m_schemeCombo->setItemData(item, QVariant::fromValue(scheme.backgrColor), ColorSchemeDelegate::backgroundRole);
    m_schemeCombo->setItemData(item, QVariant::fromValue(scheme.headColor), ColorSchemeDelegate::headerRole);
    m_schemeCombo->setItemData(item, QVariant::fromValue(scheme.textColor), ColorSchemeDelegate::textRole);
    QPixmap swatch(m_schemeCombo->iconSize());
    swatch.fill(Qt::transparent);
    QPainter painter(&swatch);
    ColorSchemeDelegate::paintSwatch(&painter, swatch.rect(), m_schemeCombo->model()->index(item, 0));
    painter.end();
    m_schemeCombo->setItemIcon(item, QIcon(swatch));
}

void NoteDialog::loadColorBoxes()
{
    m_backgroundColorBox->setColor(m_note.backgrColor);
    m_headerColorBox->setColor(m_note.headColor);
    m_textColorBox->setColor(m_note.textColor);
    for (int i = 0; i < SchemeMatch::OtherItem; ++i)
        setSchemeItemColors(i, m_program.settings.colorSchemes[i]);
    selectMatchingScheme();
}

void NoteDialog::selectMatchingScheme()
{
    Settings &settings = m_program.settings;
    const ColorScheme shown{m_backgroundColorBox->color(), m_headerColorBox->color(), m_textColorBox->color()};
    const int item = SchemeMatch::find(settings.colorSchemes, shown);
    if (item == SchemeMatch::OtherItem) {
        // In memory only; notes.cfg gets it with the next save.
        settings.customColorBackgr = shown.backgrColor;
        settings.customColorHead = shown.headColor;
        settings.customColorText = shown.textColor;
    }
    setSchemeItemColors(SchemeMatch::OtherItem, customScheme(settings));
    m_schemeCombo->setCurrentIndex(item);
}

void NoteDialog::schemeChosen()
{
    const ColorScheme scheme = schemeOfItem(m_program.settings, m_schemeCombo->currentIndex());
    m_backgroundColorBox->setColor(scheme.backgrColor);
    m_headerColorBox->setColor(scheme.headColor);
    m_textColorBox->setColor(scheme.textColor);
    drawPicker();
    m_note.setUseSkin(0);
}

void NoteDialog::chooseColor(ColorBox *box)
{
    leaveTopmostBand();
    emit systemDialogOpening();
    const QColor chosen = QColorDialog::getColor(toQColor(box->color()), this);
    if (chosen.isValid()) {
        m_note.setUseSkin(0);
        box->setColor(fromQColor(chosen));
        selectMatchingScheme();
        drawPicker();
    }
    returnFromCommonDialog();
}

// --- sound

// The notes come back into the topmost band first; the dialog then goes
// back above them, as it was before the common dialog opened.
void NoteDialog::returnFromCommonDialog()
{
    emit systemDialogClosed();
    enterTopmostBand();
    raise();
}

void NoteDialog::loadSoundControls()
{
    m_soundPathEdit->setText(m_note.soundFile);
    m_soundCheck->setChecked(m_note.playSound);
    if (m_note.playSound)
        switchSound(); // an empty path becomes the default show-note sound
    else
        enableSoundControls(false);
}

// The sound box turns the note's sound on or off at once.
void NoteDialog::switchSound()
{
    if (m_soundCheck->isChecked()) {
        m_note.playSound = true;
        if (m_soundPathEdit->text().isEmpty())
            m_soundPathEdit->setText(m_program.settings.soundFiles[DefaultSound]);
        enableSoundControls(true);
    } else {
        m_note.playSound = false;
        enableSoundControls(false);
    }
}

void NoteDialog::enableSoundControls(bool enable)
{
    m_soundPathEdit->setEnabled(enable);
    m_browseSoundButton->setEnabled(enable);
    m_testSoundButton->setEnabled(enable);
}

void NoteDialog::browseSound()
{
    leaveTopmostBand();
    emit systemDialogOpening();
    QFileDialog dialog(this, QStringLiteral("Select Wave file"), QFileInfo(m_soundPathEdit->text()).absolutePath(),
                       QStringLiteral("Windows waveform (WAV) (*.wav)"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setDefaultSuffix(QStringLiteral("wav"));
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        m_soundPathEdit->setText(QFileInfo(dialog.selectedFiles().constFirst()).absoluteFilePath());
    returnFromCommonDialog();
}

// Without a device or without the file the test is silent: the dialog says
// why.
void NoteDialog::testSound()
{
    m_noSoundDeviceLabel->setVisible(!Sound::deviceAvailable());
    const QString path = m_soundPathEdit->text();
    if (!path.isEmpty() && !FileRead::isRegularFile(path)) {
        leaveTopmostBand();
        emit systemDialogOpening();
        MessageBox::show(this, dialogText(DialogText::SoundFileMissing).arg(path), MessageBox::Icon::warning,
                         MessageBox::Buttons::Ok);
        returnFromCommonDialog();
        return;
    }
    Sound::playAsync(path);
}
