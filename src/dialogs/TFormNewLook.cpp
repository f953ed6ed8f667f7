// The note dialog's look: colour scheme, the three colour boxes, and the
// sound played when the note is shown.

#include "dialogs/TFormNew.h"

#include "app/Globals.h"
#include "app/TForm1.h"
#include "dialogs/ColorBox.h"
#include "dialogs/ColorSchemeDelegate.h"
#include "dialogs/SchemeMatch.h"
#include "platform/Sound.h"
#include "settings/MVARS.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

namespace {

// Reads Vars without a null check; every caller shown returns early when Vars is null.
ColorScheme CustomScheme()
{
    return {Vars->CustomColorBackgr, Vars->CustomColorHead, Vars->CustomColorText};
}

// An index inside ColorSchemes gives that scheme. Any other index, such as -1 when nothing is
// selected, gives the custom colours.
ColorScheme SchemeOfItem(int item)
{
    if (item >= 0 && item < static_cast<int>(Vars->ColorSchemes.size()))
        return Vars->ColorSchemes[item];
    return CustomScheme();
}

} // namespace

// Every item carries its scheme's colours for the swatch in the list; the
// closed box shows the chosen one as its icon.
void TFormNew::SetSchemeItemColors(int item, const ColorScheme &scheme)
{
    // The three colours are stored as item data first, because the delegate paints the swatch from
    // that same model index just below.
    ComboBox1->setItemData(item, QVariant::fromValue(scheme.BackgrColor), ColorSchemeDelegate::BackgroundRole);
    ComboBox1->setItemData(item, QVariant::fromValue(scheme.HeadColor), ColorSchemeDelegate::HeaderRole);
    ComboBox1->setItemData(item, QVariant::fromValue(scheme.TextColor), ColorSchemeDelegate::TextRole);
    // The pixmap is cleared to transparent so that unpainted parts show the background, and the
    // painter is ended before the pixmap becomes the icon.
    QPixmap swatch(ComboBox1->iconSize());
    swatch.fill(Qt::transparent);
    QPainter painter(&swatch);
    ColorSchemeDelegate::PaintSwatch(&painter, swatch.rect(), ComboBox1->model()->index(item, 0));
    painter.end();
    ComboBox1->setItemIcon(item, QIcon(swatch));
}

// The boxes take WorkNote's colours first, because FindMatchingScheme reads the colours back from
// the boxes. Items 0 to OtherItem - 1 take their swatches from ColorSchemes.
void TFormNew::LoadColorBoxes()
{
    StaticText1->SetColor(WorkNote.BackgrColor);
    StaticText2->SetColor(WorkNote.HeadColor);
    StaticText3->SetColor(WorkNote.TextColor);
    if (!Vars)
        return;
    for (int i = 0; i < SchemeMatch::OtherItem; ++i)
        SetSchemeItemColors(i, Vars->ColorSchemes[i]);
    FindMatchingScheme();
}

// Finds the scheme matching the three boxes. When none matches, the shown colours first become the
// custom ones, so choosing the Other item and reading its scheme back gives exactly the colours on
// show.
void TFormNew::FindMatchingScheme()
{
    if (!Vars)
        return;
    const ColorScheme shown{StaticText1->Color(), StaticText2->Color(), StaticText3->Color()};
    const int item = SchemeMatch::Find(Vars->ColorSchemes, shown);
    if (item == SchemeMatch::OtherItem) {
        // In memory only; notes.cfg gets it with the next save.
        Vars->CustomColorBackgr = shown.BackgrColor;
        Vars->CustomColorHead = shown.HeadColor;
        Vars->CustomColorText = shown.TextColor;
    }
    SetSchemeItemColors(SchemeMatch::OtherItem, CustomScheme());
    ComboBox1->setCurrentIndex(item);
}

// Applies the chosen item's scheme to the three boxes and redraws the picker, which paints with
// those box colours.
void TFormNew::ComboBox1Change()
{
    if (!Vars)
        return;
    const ColorScheme scheme = SchemeOfItem(ComboBox1->currentIndex());
    StaticText1->SetColor(scheme.BackgrColor);
    StaticText2->SetColor(scheme.HeadColor);
    StaticText3->SetColor(scheme.TextColor);
    DrawPicker();
    WorkNote.setUseSkin(0);
}

// The three colour boxes share this handler. Cancelling gives an invalid colour, which changes
// nothing, but ReturnFromCommonDialog runs either way, so the dialog and the notes always return
// to the topmost band.
void TFormNew::StaticText1Click(ColorBox *box)
{
    LeaveTopmostBand();
    if (Form1)
        Form1->DropTopmost();
    const QColor chosen = QColorDialog::getColor(ToQColor(box->Color()), this);
    if (chosen.isValid()) {
        WorkNote.setUseSkin(0);
        box->SetColor(FromQColor(chosen));
        FindMatchingScheme();
        DrawPicker();
    }
    ReturnFromCommonDialog();
}

// --- sound

// The notes come back into the topmost band first; the dialog then goes
// back above them, as it was before the common dialog opened.
void TFormNew::ReturnFromCommonDialog()
{
    if (Form1)
        Form1->RestoreTopmost();
    EnterTopmostBand();
    raise();
}

// The check box is set before CheckBox2Click runs, because CheckBox2Click reads its state.
void TFormNew::LoadSoundControls()
{
    Edit1->setText(WorkNote.SoundFile);
    CheckBox2->setChecked(WorkNote.PlaySound != 0);
    if (WorkNote.PlaySound)
        CheckBox2Click(); // an empty path becomes the default show-note sound
    else
        EnableSoundControls(false);
}

// Copies the box into WorkNote.PlaySound straight away. The default sound fills the path only when
// the path is empty and Vars exists.
void TFormNew::CheckBox2Click()
{
    if (CheckBox2->isChecked()) {
        WorkNote.PlaySound = 1;
        if (Edit1->text().isEmpty() && Vars)
            Edit1->setText(Vars->SoundFiles[seDefault]);
        EnableSoundControls(true);
    } else {
        WorkNote.PlaySound = 0;
        EnableSoundControls(false);
    }
}

// The path edit, the browse button and the play button are always enabled or disabled together.
void TFormNew::EnableSoundControls(bool enable)
{
    Edit1->setEnabled(enable);
    Button3->setEnabled(enable);
    Button4->setEnabled(enable);
}

// The file dialog opens in the folder of the current path. A cancel or an empty selection leaves
// the edit unchanged; a chosen file is stored as an absolute path.
void TFormNew::Button3Click()
{
    LeaveTopmostBand();
    if (Form1)
        Form1->DropTopmost();
    QFileDialog dialog(this, QStringLiteral("Select Wave file"), QFileInfo(Edit1->text()).absolutePath(),
                       QStringLiteral("Windows waveform (WAV) (*.wav)"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setDefaultSuffix(QStringLiteral("wav"));
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        Edit1->setText(QFileInfo(dialog.selectedFiles().constFirst()).absoluteFilePath());
    ReturnFromCommonDialog();
}

// Plays whatever path the edit holds, whether or not it has been stored in WorkNote.
void TFormNew::Button4Click()
{
    Sound::PlayAsync(Edit1->text());
}
