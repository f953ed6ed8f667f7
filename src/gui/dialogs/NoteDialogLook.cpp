// The note dialog's look: colour scheme, the three colour boxes, and the
// sound played when the note is shown.

#include "dialogs/NoteDialog.h"

#include "app/Globals.h"
#include "app/PinvaleApp.h"
#include "dialogs/ColorBox.h"
#include "dialogs/ColorSchemeDelegate.h"
#include "rules/SchemeMatch.h"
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

ColorScheme customScheme()
{
    return {Vars->customColorBackgr, Vars->customColorHead, Vars->customColorText};
}

ColorScheme schemeOfItem(int item)
{
    if (item >= 0 && item < static_cast<int>(Vars->colorSchemes.size()))
        return Vars->colorSchemes[item];
    return customScheme();
}

} // namespace

// Every item carries its scheme's colours for the swatch in the list; the
// closed box shows the chosen one as its icon.
void NoteDialog::setSchemeItemColors(int item, const ColorScheme &scheme)
{
    comboBox1->setItemData(item, QVariant::fromValue(scheme.backgrColor), ColorSchemeDelegate::backgroundRole);
    comboBox1->setItemData(item, QVariant::fromValue(scheme.headColor), ColorSchemeDelegate::headerRole);
    comboBox1->setItemData(item, QVariant::fromValue(scheme.textColor), ColorSchemeDelegate::textRole);
    QPixmap swatch(comboBox1->iconSize());
    swatch.fill(Qt::transparent);
    QPainter painter(&swatch);
    ColorSchemeDelegate::paintSwatch(&painter, swatch.rect(), comboBox1->model()->index(item, 0));
    painter.end();
    comboBox1->setItemIcon(item, QIcon(swatch));
}

void NoteDialog::loadColorBoxes()
{
    staticText1->setColor(workNote.backgrColor);
    staticText2->setColor(workNote.headColor);
    staticText3->setColor(workNote.textColor);
    if (!Vars)
        return;
    for (int i = 0; i < SchemeMatch::OtherItem; ++i)
        setSchemeItemColors(i, Vars->colorSchemes[i]);
    findMatchingScheme();
}

void NoteDialog::findMatchingScheme()
{
    if (!Vars)
        return;
    const ColorScheme shown{staticText1->color(), staticText2->color(), staticText3->color()};
    const int item = SchemeMatch::find(Vars->colorSchemes, shown);
    if (item == SchemeMatch::OtherItem) {
        // In memory only; notes.cfg gets it with the next save.
        Vars->customColorBackgr = shown.backgrColor;
        Vars->customColorHead = shown.headColor;
        Vars->customColorText = shown.textColor;
    }
    setSchemeItemColors(SchemeMatch::OtherItem, customScheme());
    comboBox1->setCurrentIndex(item);
}

void NoteDialog::comboBox1Change()
{
    if (!Vars)
        return;
    const ColorScheme scheme = schemeOfItem(comboBox1->currentIndex());
    staticText1->setColor(scheme.backgrColor);
    staticText2->setColor(scheme.headColor);
    staticText3->setColor(scheme.textColor);
    drawPicker();
    workNote.setUseSkin(0);
}

void NoteDialog::staticText1Click(ColorBox *box)
{
    leaveTopmostBand();
    if (Form1)
        Form1->dropTopmost();
    const QColor chosen = QColorDialog::getColor(toQColor(box->color()), this);
    if (chosen.isValid()) {
        workNote.setUseSkin(0);
        box->setColor(fromQColor(chosen));
        findMatchingScheme();
        drawPicker();
    }
    returnFromCommonDialog();
}

// --- sound

// The notes come back into the topmost band first; the dialog then goes
// back above them, as it was before the common dialog opened.
void NoteDialog::returnFromCommonDialog()
{
    if (Form1)
        Form1->restoreTopmost();
    enterTopmostBand();
    raise();
}

void NoteDialog::loadSoundControls()
{
    edit1->setText(workNote.soundFile);
    checkBox2->setChecked(workNote.playSound != 0);
    if (workNote.playSound)
        checkBox2Click(); // an empty path becomes the default show-note sound
    else
        enableSoundControls(false);
}

void NoteDialog::checkBox2Click()
{
    if (checkBox2->isChecked()) {
        workNote.playSound = 1;
        if (edit1->text().isEmpty() && Vars)
            edit1->setText(Vars->soundFiles[seDefault]);
        enableSoundControls(true);
    } else {
        workNote.playSound = 0;
        enableSoundControls(false);
    }
}

void NoteDialog::enableSoundControls(bool enable)
{
    edit1->setEnabled(enable);
    button3->setEnabled(enable);
    button4->setEnabled(enable);
}

void NoteDialog::button3Click()
{
    leaveTopmostBand();
    if (Form1)
        Form1->dropTopmost();
    QFileDialog dialog(this, QStringLiteral("Select Wave file"), QFileInfo(edit1->text()).absolutePath(),
                       QStringLiteral("Windows waveform (WAV) (*.wav)"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setDefaultSuffix(QStringLiteral("wav"));
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        edit1->setText(QFileInfo(dialog.selectedFiles().constFirst()).absoluteFilePath());
    returnFromCommonDialog();
}

void NoteDialog::button4Click()
{
    Sound::playAsync(edit1->text());
}
