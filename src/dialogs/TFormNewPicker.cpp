// The note dialog's position picker and size controls.

#include "dialogs/TFormNew.h"

#include "app/Globals.h"
#include "dialogs/ColorBox.h"
#include "dialogs/PickerView.h"
#include "platform/Screen.h"
#include "settings/MVARS.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QSpinBox>

namespace {

// The desktop's colour behind the miniature: the classic desktop blue, as
// the desktop's own background cannot be asked for.
const QColor DesktopColor(58, 110, 165);

// Uses the whole screen's size, while the size boxes' ranges come from the work area in
// PreparePicker.
QSize ScreenSize()
{
    return QSize(Screen::Width(), Screen::Height());
}

} // namespace

// The code is first mapped through SizeBoxRules::SizeCode. For example, if that gives 1 and Vars
// is null, the divisor is 4, so a 1920×1080 screen gives 480×270.
int TFormNew::DivisorFor(int sizeCode) const
{
    constexpr std::array<int, 3> Defaults = {5, 4, 3};
    const int code = SizeBoxRules::SizeCode(sizeCode);
    return Vars ? Vars->SizeDivisors[code] : Defaults[code];
}

// QButtonGroup returns -1 when no button is checked.
int TFormNew::RadioGroup1Index() const
{
    return RadioGroup1Buttons->checkedId();
}

// An index with no button leaves the check as it was.
void TFormNew::SetRadioGroup1Index(int index)
{
    if (QAbstractButton *button = RadioGroup1Buttons->button(index))
        button->setChecked(true);
}

// Each box that takes a new value runs CSpinEdit1Change, as typing does.
void TFormNew::SetSizeBoxes(int width, int height)
{
    CSpinEdit1->setValue(width);
    CSpinEdit2->setValue(height);
}

// The boxes' maximum comes from the work area, so later values set into the boxes are clamped to
// it.
void TFormNew::PreparePicker()
{
    Picker.Prepare();
    const QSize maximum = SizeBoxRules::Maximum(Screen::WorkArea());
    CSpinEdit1->setRange(0, maximum.width());
    CSpinEdit2->setRange(0, maximum.height());
}

// A pixel height selects the custom item and sizes the picker from the boxes' values, already
// clamped. Otherwise the boxes show the screen divided by the preset's divisor and the picker
// takes the divisor. The boxes are disabled unless the size is in pixels.
void TFormNew::LoadPicker()
{
    const QSize screen = ScreenSize();
    Picker.LoadPlace(WorkNote.Left, WorkNote.Top, screen);
    const bool pixels = SizeBoxRules::IsPixelSize(WorkNote.Height);
    if (pixels) {
        SetRadioGroup1Index(SizeBoxRules::CustomItem);
        SetSizeBoxes(WorkNote.Width, WorkNote.Height); // never above the boxes' maximum
        Picker.SetSizeFromPixels(CSpinEdit1->value(), CSpinEdit2->value(), screen);
    } else {
        const int code = SizeBoxRules::SizeCode(WorkNote.Height);
        const int divisor = DivisorFor(code);
        SetRadioGroup1Index(code);
        SetSizeBoxes(screen.width() / divisor, screen.height() / divisor);
        Picker.SetSizeFromDivisor(divisor);
    }
    CSpinEdit1->setEnabled(pixels);
    CSpinEdit2->setEnabled(pixels);
}

// A custom size is raised to the minimum before it is stored. A preset stores its size code in
// both Width and Height, in place of pixels.
void TFormNew::StorePicker()
{
    const QPoint place = Picker.StoredPlace(ScreenSize());
    WorkNote.Top = place.y();
    WorkNote.Left = place.x();
    const int item = RadioGroup1Index();
    if (item == SizeBoxRules::CustomItem) {
        const QSize raised = SizeBoxRules::RaisedToMinimum(QSize(CSpinEdit1->value(), CSpinEdit2->value()));
        SetSizeBoxes(raised.width(), raised.height()); // the boxes show what is stored
        WorkNote.Width = CSpinEdit1->value();
        WorkNote.Height = CSpinEdit2->value();
    } else {
        WorkNote.Width = WorkNote.Height = SizeBoxRules::SizeCode(item);
    }
}

// A preset disables the boxes, fills them with screen / divisor, and hands the divisor to the
// picker before it redraws.
void TFormNew::RadioGroup1Click()
{
    const int item = RadioGroup1Index();
    if (item == SizeBoxRules::CustomItem) {
        // The rectangle keeps its size until a box changes.
        CSpinEdit1->setEnabled(true);
        CSpinEdit2->setEnabled(true);
        return;
    }
    const int divisor = DivisorFor(item);
    const QSize screen = ScreenSize();
    CSpinEdit1->setEnabled(false);
    CSpinEdit2->setEnabled(false);
    SetSizeBoxes(screen.width() / divisor, screen.height() / divisor);
    Picker.ChoosePreset(divisor);
    DrawPicker();
}

// Reads both boxes, so the width box and the height box share this handler.
void TFormNew::CSpinEdit1Change()
{
    Picker.SizeBoxesChanged(CSpinEdit1->value(), CSpinEdit2->value(), ScreenSize());
    DrawPicker();
}

void TFormNew::DrawPicker()
{
    DrawPicker(true, Picker.MiniLeft, Picker.MiniTop, Picker.MiniWidth, Picker.MiniHeight);
}

// Paints the miniature in the boxes' colours over the desktop colour, and only then shows the
// bitmap in Image1.
void TFormNew::DrawPicker(bool draw, int left, int top, int width, int height)
{
    const PickerColors colors{StaticText1->Color(), StaticText2->Color(), StaticText3->Color()};
    PaintPicker(PickerBitmap, DesktopColor, draw, QRect(left, top, width, height), colors);
    Image1->ShowPicture(PickerBitmap);
}

// The cursor is an arrow while the picker reports a press and a cross otherwise.
void TFormNew::Image1MouseDown(int x, int y)
{
    Picker.MouseDown(x, y);
    Image1->setCursor(Picker.Pressed ? Qt::ArrowCursor : Qt::CrossCursor);
}

// The cursor follows whether the point is inside the rectangle, and a redraw happens only when the
// picker reports a move.
void TFormNew::Image1MouseMove(int x, int y)
{
    const bool moved = Picker.MouseMove(x, y);
    Image1->setCursor(Picker.Inside(x, y) ? Qt::ArrowCursor : Qt::CrossCursor);
    if (moved)
        DrawPicker();
}

// Picker.MouseUp takes no coordinates, so the release position is ignored.
void TFormNew::Image1MouseUp(int, int)
{
    Picker.MouseUp();
}
