#include "windows/NoteWindow.h"

#include "app/Globals.h"
#include "dialogs/NoteDialog.h"
#include "notes/NoteStore.h"
#include "platform/Screen.h"
#include "platform/WindowHelper.h"
#include "settings/UiTexts.h"
#include "settings/Settings.h"
#include "windows/Opacity.h"
#include "windows/NoteBackground.h"
#include "windows/NoteButton.h"
#include "windows/NoteLabel.h"

#include <QFontMetrics>
#include <cmath>

namespace {

int ceilAlpha(float alpha)
{
    return static_cast<int>(std::ceil(alpha));
}

// Height of one line of text in a font; an empty text is measured as a
// single blank so an empty header still gets its line.
int lineHeight(const FontSpec &font, const QString &text)
{
    const QFontMetrics metrics(font.toQFont());
    return metrics.size(Qt::TextSingleLine, text.isEmpty() ? QStringLiteral(" ") : text).height();
}

} // namespace

NoteWindow::NoteWindow() : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::ClickFocus);
    if (Vars)
        alpha = static_cast<float>(Vars->maxAValue);
}

NoteWindow::~NoteWindow()
{
    if (editDialog) {
        // The dialog must not store into a note whose window is gone.
        editDialog->mode = NoteDialog::Mode::Detached;
        editDialog->close();
    }
    // The controls are children of the panel, the panel a child of this
    // window: QWidget frees them.
}

// ---------------------------------------------------------------- building

void NoteWindow::buildWindow(QObject *owner)
{
    // The owner of the controls is this window itself; whoever asked for the
    // window has no say in their lifetime here.
    Q_UNUSED(owner);
    setWindowTitle(QString());
    // The stacking band is chosen before the native window exists: changing
    // it on a window not yet shown makes Qt's X11 back end build the window
    // anew, without the skip-taskbar state.
    WindowHelper::setStayOnTop(this, note.onTop);
    WindowHelper::skipTaskbar(this);
    buildContents();
    alpha = 255;
    if (Vars && Vars->useAlpha)
        setAlpha(this, 255);
    applyLayout();
    update();
}

void NoteWindow::buildContents()
{
    if (note.useSkin() == 1)
        takeSkinColors();

    panel = new QWidget(this);
    panel->setGeometry(0, 0, note.width, note.height);
    panel->setAutoFillBackground(true);
    setPanelColor(note.backgrColor);

    background = new NoteBackground(panel);
    background->setGeometry(2, 2, panel->width() - 10, panel->height() - 10);
    background->setColor(note.backgrColor);

    closeButton = makeButton(0, nullptr);
    hideButton = makeButton(1, &NoteWindow::toggleCollapsed);
    remindButton = makeButton(2, &NoteWindow::putAway);
    deleteButton = makeButton(7, nullptr);
    editButton = makeButton(3, &NoteWindow::editNote);
    pinButton = makeButton(4, &NoteWindow::toggleOnTop);
    unpinButton = makeButton(5, &NoteWindow::toggleOnTop);
    connect(closeButton, &NoteButton::clicked, this, [this] { closeNote(closeButton); });
    connect(deleteButton, &NoteButton::clicked, this, [this] { deletePermanently(deleteButton); });
    placeRightButtons();
    editButton->move(22, 4);
    pinButton->move(4, 4);
    unpinButton->move(4, 4);
    applyButtonHints();

    measureLines();
    buildLabels();

    if (note.vip) {
        vipBackgr = note.backgrColor;
        vipHead = note.headColor;
    }
    for (QWidget *control : panel->findChildren<QWidget *>()) {
        control->setMouseTracking(true);
        control->installEventFilter(this);
    }
    panel->setMouseTracking(true);
    panel->installEventFilter(this);
}

NoteButton *NoteWindow::makeButton(int image, void (NoteWindow::*click)())
{
    auto *button = new NoteButton(panel);
    button->setGlyph(images, image);
    if (click)
        connect(button, &NoteButton::clicked, this, click);
    return button;
}

void NoteWindow::measureLines()
{
    headerHeight = lineHeight(note.headerFont, note.header);
    dateHeight = lineHeight(note.textFont, note.header);
}

void NoteWindow::buildLabels()
{
    const int left = BorderWidth + BevelWidth;
    const int backgroundWidth = background->width();
    const int backgroundHeight = background->height();

    headerLabel = new NoteLabel(panel);
    headerLabel->setTextFont(note.headerFont.toQFont());
    headerLabel->setColor(note.headColor);
    headerLabel->setGeometry(left, headerTop, backgroundWidth + BevelWidth - BorderWidth, headerHeight);
    headerLabel->setCaption(note.header);
    headerLabel->setWordWrap(false);

    textLabel = new NoteLabel(panel);
    textLabel->setTextFont(note.textFont.toQFont());
    textLabel->setColor(note.textColor);
    int textHeight = backgroundHeight - headerLabel->height() - headerTop;
    if (dateLineSet())
        textHeight -= dateHeight;
    textLabel->setGeometry(left, headerTop + headerHeight, headerLabel->width(), textHeight);
    textLabel->setCaption(note.text);
    textLabel->setWordWrap(true);

    if (note.addModDate() == 1) {
        dateLabel = new NoteLabel(panel);
        dateLabel->setTextFont(note.textFont.toQFont());
        dateLabel->setColor(note.headColor);
        dateLabel->setGeometry(left, headerTop + headerHeight + textLabel->height(), backgroundWidth - BorderWidth - BevelWidth,
                               dateHeight);
        dateLabel->setCaption(dateTimeToStr(note.modDate()));
        dateLabel->setAlignment(Qt::AlignRight);
        dateLabel->setWordWrap(true);
    }
    applyAlignment();
}

void NoteWindow::applyAlignment()
{
    Qt::Alignment head = Qt::AlignHCenter;
    Qt::Alignment text = Qt::AlignLeft;
    if (note.alignSet() == 1) {
        const int headAlign = note.headAlign();
        head = headAlign == 1 ? Qt::AlignLeft : headAlign == 3 ? Qt::AlignRight : Qt::AlignHCenter;
        const int textAlign = note.textAlign();
        text = textAlign == 2 ? Qt::AlignHCenter : textAlign == 3 ? Qt::AlignRight : Qt::AlignLeft;
    }
    headerLabel->setAlignment(head);
    textLabel->setAlignment(text);
}

// A skin index outside the list falls back to the first skin, in the
// window's record too.
void NoteWindow::takeSkinColors()
{
    if (!Notes)
        return;
    const auto count = static_cast<int32_t>(Notes->skins.size());
    if (note.skinIndex() < 0 || note.skinIndex() >= count)
        note.setSkinIndex(0);
    if (count == 0)
        return;
    const NoteSkin &skin = Notes->skins[static_cast<size_t>(note.skinIndex())];
    note.backgrColor = skin.backgr;
    note.headColor = skin.head;
    note.textColor = skin.text;
}

void NoteWindow::setPanelColor(Rgb color)
{
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, toQColor(color));
    panel->setPalette(palette);
}

// The four right-hand buttons, two pixels apart from the right edge.
void NoteWindow::placeRightButtons()
{
    const int pw = panelWidth();
    closeButton->move(pw - 26, 4);
    remindButton->move(pw - closeButton->width() - hideButton->width() - 30, 4);
    deleteButton->move(pw - closeButton->width() - hideButton->width() - remindButton->width() - 32, 4);
}

void NoteWindow::applyButtonHints()
{
    if (!Language || !closeButton)
        return;
    closeButton->setToolTip(Language->textHint(34));
    hideButton->setToolTip(Language->textHint(35));
    remindButton->setToolTip(Language->textHint(36));
    deleteButton->setToolTip(Language->textHint(37));
    editButton->setToolTip(Language->textHint(38));
    pinButton->setToolTip(Language->textHint(39));
    unpinButton->setToolTip(Language->textHint(39));
}

int NoteWindow::panelWidth() const
{
    return panel->width();
}

int NoteWindow::panelHeight() const
{
    return panel->height();
}

bool NoteWindow::dateLineSet() const
{
    return note.addModDate() != 0;
}

bool NoteWindow::dateLineShown() const
{
    return dateLabel && note.addModDate() == 1;
}

// ---------------------------------------------------------------- layout

void NoteWindow::relayout()
{
    if (!panel)
        return;
    const int pw = panelWidth();
    const int ph = panelHeight();
    background->resize(pw - 10, ph - 10);
    background->setColor(note.backgrColor);

    textLabel->show();
    headerLabel->show();
    if (dateLineShown() && !note.collapsed)
        dateLabel->show();

    headerLabel->resize(background->width() - 3, headerLabel->height());
    headerLabel->update();
    headerHeight = headerLabel->height();

    int textHeight = ph - headerHeight - headerTop - BorderWidth - BevelWidth - 4;
    if (dateLineSet())
        textHeight -= dateHeight;
    textLabel->setGeometry(textLabel->x(), headerTop + headerHeight, background->width() - BorderWidth + BevelWidth, textHeight);
    textLabel->update();

    if (dateLineShown()) {
        dateLabel->setGeometry(dateLabel->x(), headerTop + headerHeight + textLabel->height(),
                               background->width() - BorderWidth - BevelWidth, dateLabel->height());
        dateLabel->update();
    }

    placeRightButtons();
    hideButton->move(pw - closeButton->width() - 28, 4);
    hideButton->show();
    background->update();
}

void NoteWindow::applyLayout()
{
    if (!panel)
        return;
    if (note.collapsed && savedHeight == -1 && savedLeft == -1) {
        // Just rolled up: park the note at the nearer screen edge with ten
        // pixels showing.
        int taken = textLabel->height() + headerLabel->height() - 3;
        if (dateLineShown())
            taken += dateLabel->height();
        savedHeight = std::max(0, taken);
        savedLeft = note.left;
        const int workWidth = Screen::workWidth();
        if (workWidth / 2 > note.left + note.width / 2)
            note.left = 10 - note.width;
        else
            note.left = workWidth - 10;
        note.height -= savedHeight;
        alpha = 255;
        textLabel->hide();
        headerLabel->hide();
        if (dateLabel)
            dateLabel->hide();
    } else {
        textLabel->show();
        headerLabel->show();
        if (dateLineShown())
            dateLabel->show();
    }

    panel->resize(note.width, note.height);
    setPanelColor(note.backgrColor);
    background->resize(panelWidth() - 10, panelHeight() - 10);
    placeRightButtons();
    if (!note.collapsed) {
        hideButton->move(panelWidth() - closeButton->width() - 28, 4);
        hideButton->show();
    }
    pinButton->setVisible(note.onTop);
    unpinButton->setVisible(!note.onTop);

    relayout();
    keepOnWorkArea();
    refreshEditorList();
    if (note.collapsed)
        dragging = true;
    if (!dragging)
        applyTranslucency();
    if (Notes && Notes->modified)
        storePlaceAndSave();
    if (listNode && listNode->shown)
        placeAndShow();
}

void NoteWindow::keepOnWorkArea()
{
    const int workWidth = Screen::workWidth();
    const int workHeight = Screen::workHeight();
    if (note.left + note.width > workWidth && !note.collapsed) {
        note.left = workWidth - note.width - 1;
        if (Notes)
            Notes->modified = 1;
    }
    if (note.top + note.height > workHeight) {
        note.top = workHeight - note.height - 1;
        if (Notes)
            Notes->modified = 1;
    }
}

// Translucent only while transparency is on; otherwise solid.
void NoteWindow::applyTranslucency()
{
    if (!Vars)
        return;
    if (Vars->useAlpha)
        setAlpha(this, ceilAlpha(alpha));
    else
        setAlpha(this, 255);
}

// A rolled-up note's place is never stored: the stored one stays the place
// it had before.
void NoteWindow::storePlaceAndSave()
{
    if (!note.collapsed && listNode) {
        listNode->record.left = note.left;
        listNode->record.top = note.top;
        listNode->record.height = note.height;
        listNode->record.width = note.width;
    }
    Notes->saveNotes();
}

void NoteWindow::applyColors()
{
    if (!panel)
        return;
    if (note.useSkin() == 1)
        takeSkinColors();
    setPanelColor(note.backgrColor);
    headerLabel->setColor(note.headColor);
    textLabel->setColor(note.textColor);
    if (dateLineShown())
        dateLabel->setColor(note.headColor);
    relayout();
}

void NoteWindow::applyLanguage()
{
    applyButtonHints();
    if (!listNode || !listNode->shown)
        hideInPlace();
}

// ---------------------------------------------------------------- placement

QRect NoteWindow::noteRect() const
{
    return QRect(note.left, note.top, note.width, note.height);
}

void NoteWindow::placeAndShow()
{
    using namespace WindowHelper;
    setWindowPos(this, note.onTop ? Band::Topmost : Band::NotTopmost, noteRect(), ShowWindow);
}

void NoteWindow::hideInPlace()
{
    using namespace WindowHelper;
    setWindowPos(this, Band::NotTopmost, QRect(), HideWindow | NoMove);
}
