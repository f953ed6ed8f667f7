// The note dialog's position picker and size controls.

#include "dialogs/NoteDialog.h"

#include "app/Globals.h"
#include "dialogs/ColorBox.h"
#include "dialogs/PickerView.h"
#include "platform/Screen.h"
#include "settings/Settings.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QSpinBox>

namespace {

// The desktop's colour behind the miniature: the classic desktop blue, as
// the desktop's own background cannot be asked for.
const QColor DesktopColor(58, 110, 165);

QSize screenSize()
{
    return QSize(Screen::width(), Screen::height());
}

} // namespace

int NoteDialog::divisorFor(int sizeCode) const
{
    constexpr std::array<int, 3> Defaults = {5, 4, 3};
    const int code = SizeBoxRules::sizeCode(sizeCode);
    return Vars ? Vars->sizeDivisors[code] : Defaults[code];
}

int NoteDialog::radioGroup1Index() const
{
    return radioGroup1Buttons->checkedId();
}

void NoteDialog::setRadioGroup1Index(int index)
{
    if (QAbstractButton *button = radioGroup1Buttons->button(index))
        button->setChecked(true);
}

// Each box that takes a new value runs cSpinEdit1Change, as typing does.
void NoteDialog::setSizeBoxes(int width, int height)
{
    cSpinEdit1->setValue(width);
    cSpinEdit2->setValue(height);
}

void NoteDialog::preparePicker()
{
    picker.prepare();
    const QSize maximum = SizeBoxRules::maximum(Screen::workArea());
    cSpinEdit1->setRange(0, maximum.width());
    cSpinEdit2->setRange(0, maximum.height());
}

void NoteDialog::loadPicker()
{
    const QSize screen = screenSize();
    picker.loadPlace(workNote.left, workNote.top, screen);
    const bool pixels = SizeBoxRules::isPixelSize(workNote.height);
    if (pixels) {
        setRadioGroup1Index(SizeBoxRules::CustomItem);
        setSizeBoxes(workNote.width, workNote.height); // never above the boxes' maximum
        picker.setSizeFromPixels(cSpinEdit1->value(), cSpinEdit2->value(), screen);
    } else {
        const int code = SizeBoxRules::sizeCode(workNote.height);
        const int divisor = divisorFor(code);
        setRadioGroup1Index(code);
        setSizeBoxes(screen.width() / divisor, screen.height() / divisor);
        picker.setSizeFromDivisor(divisor);
    }
    cSpinEdit1->setEnabled(pixels);
    cSpinEdit2->setEnabled(pixels);
}

void NoteDialog::storePicker()
{
    const QPoint place = picker.storedPlace(screenSize());
    workNote.top = place.y();
    workNote.left = place.x();
    const int item = radioGroup1Index();
    if (item == SizeBoxRules::CustomItem) {
        const QSize raised = SizeBoxRules::raisedToMinimum(QSize(cSpinEdit1->value(), cSpinEdit2->value()));
        setSizeBoxes(raised.width(), raised.height()); // the boxes show what is stored
        workNote.width = cSpinEdit1->value();
        workNote.height = cSpinEdit2->value();
    } else {
        workNote.width = workNote.height = SizeBoxRules::sizeCode(item);
    }
}

void NoteDialog::radioGroup1Click()
{
    const int item = radioGroup1Index();
    if (item == SizeBoxRules::CustomItem) {
        // The rectangle keeps its size until a box changes.
        cSpinEdit1->setEnabled(true);
        cSpinEdit2->setEnabled(true);
        return;
    }
    const int divisor = divisorFor(item);
    const QSize screen = screenSize();
    cSpinEdit1->setEnabled(false);
    cSpinEdit2->setEnabled(false);
    setSizeBoxes(screen.width() / divisor, screen.height() / divisor);
    picker.choosePreset(divisor);
    drawPicker();
}

void NoteDialog::cSpinEdit1Change()
{
    picker.sizeBoxesChanged(cSpinEdit1->value(), cSpinEdit2->value(), screenSize());
    drawPicker();
}

void NoteDialog::drawPicker()
{
    drawPicker(true, picker.miniLeft, picker.miniTop, picker.miniWidth, picker.miniHeight);
}

void NoteDialog::drawPicker(bool draw, int left, int top, int width, int height)
{
    const PickerColors colors{staticText1->color(), staticText2->color(), staticText3->color()};
    paintPicker(pickerBitmap, DesktopColor, draw, QRect(left, top, width, height), colors);
    image1->showPicture(pickerBitmap);
}

void NoteDialog::image1MouseDown(int x, int y)
{
    picker.mouseDown(x, y);
    image1->setCursor(picker.pressed ? Qt::ArrowCursor : Qt::CrossCursor);
}

void NoteDialog::image1MouseMove(int x, int y)
{
    const bool moved = picker.mouseMove(x, y);
    image1->setCursor(picker.inside(x, y) ? Qt::ArrowCursor : Qt::CrossCursor);
    if (moved)
        drawPicker();
}

void NoteDialog::image1MouseUp(int, int)
{
    picker.mouseUp();
}
