// The note dialog's position picker and size controls.

#include "dialogs/NoteDialog.h"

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
    return m_program.settings.sizeDivisors[SizeBoxRules::sizeCode(sizeCode)];
}

int NoteDialog::sizeItem() const
{
    return m_sizeChoices->checkedId();
}

void NoteDialog::selectSizeItem(int item)
{
    if (QAbstractButton *button = m_sizeChoices->button(item))
        button->setChecked(true);
}

// Each box that takes a new value runs sizeBoxChanged, as typing does.
void NoteDialog::setSizeBoxes(int width, int height)
{
    m_widthSpin->setValue(width);
    m_heightSpin->setValue(height);
}

void NoteDialog::preparePicker()
{
    m_picker.prepare();
    const QSize maximum = SizeBoxRules::maximum(Screen::workArea());
    m_widthSpin->setRange(0, maximum.width());
    m_heightSpin->setRange(0, maximum.height());
}

void NoteDialog::loadPicker()
{
    const QSize screen = screenSize();
    m_picker.loadPlace(m_note.left, m_note.top, screen);
    const bool pixels = SizeBoxRules::isPixelSize(m_note.height);
    if (pixels) {
        selectSizeItem(SizeBoxRules::CustomItem);
        setSizeBoxes(m_note.width, m_note.height); // never above the boxes' maximum
        m_picker.setSizeFromPixels(m_widthSpin->value(), m_heightSpin->value(), screen);
    } else {
        const int code = SizeBoxRules::sizeCode(m_note.height);
        const int divisor = divisorFor(code);
        selectSizeItem(code);
        setSizeBoxes(screen.width() / divisor, screen.height() / divisor);
        m_picker.setSizeFromDivisor(divisor);
    }
    m_widthSpin->setEnabled(pixels);
    m_heightSpin->setEnabled(pixels);
    // Fitting the rectangle into the picture is no move of the note.
    m_picker.holdLoadedPlace();
}

void NoteDialog::storePicker()
{
    const QPoint place = m_picker.storedPlace(screenSize());
    m_note.top = place.y();
    m_note.left = place.x();
    const int item = sizeItem();
    if (item == SizeBoxRules::CustomItem) {
        const QSize raised = SizeBoxRules::raisedToMinimum(QSize(m_widthSpin->value(), m_heightSpin->value()));
        setSizeBoxes(raised.width(), raised.height()); // the boxes show what is stored
        m_note.width = m_widthSpin->value();
        m_note.height = m_heightSpin->value();
    } else {
        m_note.width = m_note.height = SizeBoxRules::sizeCode(item);
    }
}

void NoteDialog::sizeChosen()
{
    const int item = sizeItem();
    if (item == SizeBoxRules::CustomItem) {
        // The rectangle keeps its size until a box changes.
        m_widthSpin->setEnabled(true);
        m_heightSpin->setEnabled(true);
        return;
    }
    const int divisor = divisorFor(item);
    const QSize screen = screenSize();
    m_widthSpin->setEnabled(false);
    m_heightSpin->setEnabled(false);
    setSizeBoxes(screen.width() / divisor, screen.height() / divisor);
    m_picker.choosePreset(divisor);
    drawPicker();
}

void NoteDialog::sizeBoxChanged()
{
    m_picker.sizeBoxesChanged(m_widthSpin->value(), m_heightSpin->value(), screenSize());
    drawPicker();
}

void NoteDialog::drawPicker()
{
    const PickerColors colors{m_backgroundColorBox->color(), m_headerColorBox->color(), m_textColorBox->color()};
    paintPicker(m_pickerPicture, DesktopColor, true, m_picker.mini(), colors);
    m_positionPicker->showPicture(m_pickerPicture);
}

// A press inside the note's rectangle takes hold of it; elsewhere it does nothing.
void NoteDialog::grabNoteRect(QPoint at)
{
    m_picker.mouseDown(at.x(), at.y());
    m_positionPicker->setCursor(m_picker.pressed ? Qt::ArrowCursor : Qt::CrossCursor);
}

void NoteDialog::dragNoteRect(QPoint at)
{
    const bool moved = m_picker.mouseMove(at.x(), at.y());
    m_positionPicker->setCursor(m_picker.inside(at.x(), at.y()) ? Qt::ArrowCursor : Qt::CrossCursor);
    if (moved)
        drawPicker();
}

void NoteDialog::releaseNoteRect()
{
    m_picker.mouseUp();
}

void NoteDialog::moveNoteRect(int dx, int dy)
{
    if (m_picker.moveBy(dx, dy))
        drawPicker();
}
