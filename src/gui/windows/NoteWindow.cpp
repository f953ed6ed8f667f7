#include "windows/NoteWindow.h"

#include "ProgramObjects.h"
#include "dialogs/NoteDialog.h"
#include "notes/NoteStore.h"
#include "platform/Screen.h"
#include "rules/ScreenPlacement.h"
#include "platform/WindowHelper.h"
#include "settings/Settings.h"
#include "texts/UiTexts.h"
#include "windows/Opacity.h"
#include "windows/NoteBackground.h"
#include "windows/NoteButton.h"
#include "windows/NoteLabel.h"

#include <QFontMetrics>
#include <QIcon>
#include <cmath>

namespace {

int ceilAlpha(float m_alpha)
{
    return static_cast<int>(std::ceil(m_alpha));
}

// Height of one line of text in a font; an empty text is measured as a
// single blank so an empty header still gets its line.
int lineHeight(const QFont &font, const QString &text)
{
    const QFontMetrics metrics(font);
    return metrics.size(Qt::TextSingleLine, text.isEmpty() ? QStringLiteral(" ") : text).height();
}

} // namespace

NoteWindow::NoteWindow() : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    // A note is seldom the active window; its button hints show all the same.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    setFocusPolicy(Qt::ClickFocus);
    // No picture: a note has no title bar and keeps out of taskbars and
    // pagers, and the program's picture would be sent to the X server and
    // read by the window manager for every note (100 KB each).
    setWindowIcon(QIcon());
    if (appSettings())
        m_alpha = static_cast<float>(appSettings()->maxAValue);
}

NoteWindow::~NoteWindow()
{
    if (m_editDialog) {
        // The dialog must not store into a note whose window is gone.
        m_editDialog->detach();
        m_editDialog->close();
    }
    // The controls are children of the panel, the panel a child of this
    // window: QWidget frees them.
}

// ---------------------------------------------------------------- building

void NoteWindow::setEntry(ShownNote *entry)
{
    m_entry = entry;
}

NoteDialog *NoteWindow::editDialog() const
{
    return m_editDialog;
}

void NoteWindow::setEditDialog(NoteDialog *dialog)
{
    m_editDialog = dialog;
}

void NoteWindow::buildWindow()
{
    // Window lists and screen readers tell the notes apart by their headers;
    // a note without one is called after the program.
    setWindowTitle(m_note.header);
    // The stacking band is chosen before the native window exists: changing
    // it on a window not yet shown makes Qt's X11 back end build the window
    // anew, without the skip-taskbar state.
    WindowHelper::setStayOnTop(this, m_note.onTop);
    WindowHelper::skipTaskbar(this);
    buildContents();
    m_alpha = 255;
    if (appSettings() && appSettings()->useAlpha)
        showOpacity(255);
    applyLayout();
    // A note that comes onto the desktop is seen: above the ordinary windows
    // once, as it is shown without taking the focus (an On Top note is
    // above them anyway).
    if (isVisible() && !m_note.onTop)
        raise();
    update();
}

void NoteWindow::buildContents()
{
    if (m_note.useSkin() == 1)
        takeSkinColors();

    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("notePanel"));
    m_panel->setGeometry(0, 0, m_note.width, m_note.height);
    m_panel->setAutoFillBackground(true);
    setPanelColor(m_note.backgrColor);

    m_background = new NoteBackground(m_panel);
    m_background->setObjectName(QStringLiteral("noteBody"));
    m_background->setGeometry(2, 2, m_panel->width() - 10, m_panel->height() - 10);
    m_background->setColor(m_note.backgrColor);

    m_closeButton = makeButton(0, "closeButton", &NoteWindow::closeNote);
    m_hideButton = makeButton(1, "rollUpButton", &NoteWindow::toggleCollapsed);
    m_remindButton = makeButton(2, "remindLaterButton", &NoteWindow::putAway);
    m_deleteButton = makeButton(7, "deleteButton", &NoteWindow::deletePermanently);
    m_editButton = makeButton(3, "editButton", &NoteWindow::editNote);
    m_pinButton = makeButton(4, "pinButton", &NoteWindow::toggleOnTop);
    m_unpinButton = makeButton(5, "unpinButton", &NoteWindow::toggleOnTop);
    placeRightButtons();
    m_editButton->move(22, 4);
    m_pinButton->move(4, 4);
    m_unpinButton->move(4, 4);
    applyButtonHints();

    // Each font is made once for the window: measured, then shared by its
    // lines.
    const QFont headerFont = m_note.headerFont.toQFont();
    const QFont textFont = m_note.textFont.toQFont();
    measureLines(headerFont, textFont);
    buildLabels(headerFont, textFont);

    if (m_note.vip) {
        m_vipBackgr = m_note.backgrColor;
        m_vipHead = m_note.headColor;
    }
    for (QWidget *control : m_panel->findChildren<QWidget *>()) {
        control->setMouseTracking(true);
        control->installEventFilter(this);
    }
    m_panel->setMouseTracking(true);
    m_panel->installEventFilter(this);
}

NoteButton *NoteWindow::makeButton(int image, const char *name, void (NoteWindow::*click)())
{
    auto *button = new NoteButton(m_panel);
    button->setObjectName(QString::fromLatin1(name));
    button->setGlyph(m_images, image);
    connect(button, &NoteButton::clicked, this, click);
    return button;
}

void NoteWindow::measureLines(const QFont &headerFont, const QFont &textFont)
{
    m_headerHeight = lineHeight(headerFont, m_note.header);
    m_dateHeight = lineHeight(textFont, m_note.header);
}

void NoteWindow::buildLabels(const QFont &headerFont, const QFont &textFont)
{
    const int left = BorderWidth + BevelWidth;
    const int backgroundWidth = m_background->width();
    const int backgroundHeight = m_background->height();

    m_headerLabel = new NoteLabel(m_panel);
    m_headerLabel->setObjectName(QStringLiteral("headerLabel"));
    m_headerLabel->setTextFont(headerFont);
    m_headerLabel->setColor(m_note.headColor);
    m_headerLabel->setGeometry(left, m_headerTop, backgroundWidth + BevelWidth - BorderWidth, m_headerHeight);
    m_headerLabel->setCaption(m_note.header);
    m_headerLabel->setWordWrap(false);
    m_headerLabel->setOverflow(NoteLabel::Overflow::Elide);

    m_textLabel = new NoteLabel(m_panel);
    m_textLabel->setObjectName(QStringLiteral("textLabel"));
    m_textLabel->setTextFont(textFont);
    m_textLabel->setColor(m_note.textColor);
    int textHeight = backgroundHeight - m_headerLabel->height() - m_headerTop;
    if (dateLineSet())
        textHeight -= m_dateHeight;
    m_textLabel->setGeometry(left, m_headerTop + m_headerHeight, m_headerLabel->width(), textHeight);
    m_textLabel->setCaption(m_note.text);
    m_textLabel->setWordWrap(true);
    m_textLabel->setOverflow(NoteLabel::Overflow::Scroll);

    if (m_note.addModDate() == 1) {
        m_dateLabel = new NoteLabel(m_panel);
        m_dateLabel->setObjectName(QStringLiteral("dateLabel"));
        m_dateLabel->setTextFont(textFont);
        m_dateLabel->setColor(m_note.headColor);
        m_dateLabel->setGeometry(left, m_headerTop + m_headerHeight + m_textLabel->height(), backgroundWidth - BorderWidth - BevelWidth,
                               m_dateHeight);
        m_dateLabel->setCaption(dateTimeToStr(m_note.modDate()));
        m_dateLabel->setAlignment(Qt::AlignRight);
        m_dateLabel->setWordWrap(true);
    }
    applyAlignment();
}

void NoteWindow::applyAlignment()
{
    Qt::Alignment head = Qt::AlignHCenter;
    Qt::Alignment text = Qt::AlignLeft;
    if (m_note.alignSet() == 1) {
        const int headAlign = m_note.headAlign();
        head = headAlign == 1 ? Qt::AlignLeft : headAlign == 3 ? Qt::AlignRight : Qt::AlignHCenter;
        const int textAlign = m_note.textAlign();
        text = textAlign == 2 ? Qt::AlignHCenter : textAlign == 3 ? Qt::AlignRight : Qt::AlignLeft;
    }
    m_headerLabel->setAlignment(head);
    m_textLabel->setAlignment(text);
}

// A skin index outside the list falls back to the first skin, in the
// window's record too.
void NoteWindow::takeSkinColors()
{
    if (!appNotes())
        return;
    const auto count = static_cast<int32_t>(appNotes()->skins.size());
    if (m_note.skinIndex() < 0 || m_note.skinIndex() >= count)
        m_note.setSkinIndex(0);
    if (count == 0)
        return;
    const NoteSkin &skin = appNotes()->skins[static_cast<size_t>(m_note.skinIndex())];
    m_note.backgrColor = skin.backgr;
    m_note.headColor = skin.head;
    m_note.textColor = skin.text;
}

void NoteWindow::setPanelColor(Rgb color)
{
    QPalette palette = m_panel->palette();
    palette.setColor(QPalette::Window, toQColor(color));
    m_panel->setPalette(palette);
}

// The four right-hand buttons, two pixels apart from the right edge.
void NoteWindow::placeRightButtons()
{
    const int pw = panelWidth();
    m_closeButton->move(pw - 26, 4);
    m_remindButton->move(pw - m_closeButton->width() - m_hideButton->width() - 30, 4);
    m_deleteButton->move(pw - m_closeButton->width() - m_hideButton->width() - m_remindButton->width() - 32, 4);
}

// A button's hint is also its name for screen readers: it has no text.
void NoteWindow::applyButtonHints()
{
    if (!appTexts() || !m_closeButton)
        return;
    const std::pair<NoteButton *, HintText> hints[] = {
        {m_closeButton, HintText::NoteClose},   {m_hideButton, HintText::NoteHide},
        {m_remindButton, HintText::NoteRemindLater}, {m_deleteButton, HintText::NoteDelete},
        {m_editButton, HintText::NoteEdit},     {m_pinButton, HintText::NoteOnTop},
        {m_unpinButton, HintText::NoteOnTop},
    };
    for (const auto &[button, row] : hints) {
        button->setToolTip(appTexts()->text(row));
        button->setAccessibleName(appTexts()->text(row));
    }
}

int NoteWindow::panelWidth() const
{
    return m_panel->width();
}

int NoteWindow::panelHeight() const
{
    return m_panel->height();
}

bool NoteWindow::dateLineSet() const
{
    return m_note.addModDate() != 0;
}

bool NoteWindow::dateLineShown() const
{
    return m_dateLabel && m_note.addModDate() == 1;
}

// ---------------------------------------------------------------- layout

void NoteWindow::relayout()
{
    if (!m_panel)
        return;
    const int pw = panelWidth();
    const int ph = panelHeight();
    m_background->resize(pw - 10, ph - 10);
    m_background->setColor(m_note.backgrColor);

    m_textLabel->show();
    m_headerLabel->show();
    if (dateLineShown() && !m_note.collapsed)
        m_dateLabel->show();

    m_headerLabel->resize(m_background->width() - 3, m_headerLabel->height());
    m_headerLabel->update();
    m_headerHeight = m_headerLabel->height();

    int textHeight = ph - m_headerHeight - m_headerTop - BorderWidth - BevelWidth - 4;
    if (dateLineSet())
        textHeight -= m_dateHeight;
    m_textLabel->setGeometry(m_textLabel->x(), m_headerTop + m_headerHeight, m_background->width() - BorderWidth + BevelWidth, textHeight);
    m_textLabel->update();

    if (dateLineShown()) {
        m_dateLabel->setGeometry(m_dateLabel->x(), m_headerTop + m_headerHeight + m_textLabel->height(),
                               m_background->width() - BorderWidth - BevelWidth, m_dateLabel->height());
        m_dateLabel->update();
    }

    placeRightButtons();
    m_hideButton->move(pw - m_closeButton->width() - 28, 4);
    m_hideButton->show();
    m_background->update();
}

void NoteWindow::applyLayout()
{
    if (!m_panel)
        return;
    if (m_note.collapsed && m_savedHeight == -1 && m_savedLeft == -1) {
        // Just rolled up: park the note at the nearer screen edge with ten
        // pixels showing.
        int taken = m_textLabel->height() + m_headerLabel->height() - 3;
        if (dateLineShown())
            taken += m_dateLabel->height();
        m_savedHeight = std::max(0, taken);
        m_savedLeft = m_note.left;
        m_note.left = ScreenPlacement::rolledUpLeft(noteRect(), Screen::workAreaFor(noteRect()));
        m_note.height -= m_savedHeight;
        m_alpha = 255;
        m_textLabel->hide();
        m_headerLabel->hide();
        if (m_dateLabel)
            m_dateLabel->hide();
    } else {
        m_textLabel->show();
        m_headerLabel->show();
        if (dateLineShown())
            m_dateLabel->show();
    }

    m_panel->resize(m_note.width, m_note.height);
    setPanelColor(m_note.backgrColor);
    m_background->resize(panelWidth() - 10, panelHeight() - 10);
    placeRightButtons();
    if (!m_note.collapsed) {
        m_hideButton->move(panelWidth() - m_closeButton->width() - 28, 4);
        m_hideButton->show();
    }
    m_pinButton->setVisible(m_note.onTop);
    m_unpinButton->setVisible(!m_note.onTop);

    relayout();
    keepOnWorkArea();
    emit changed();
    if (m_note.collapsed)
        m_dragging = true;
    if (!m_dragging)
        applyTranslucency();
    if (appNotes() && appNotes()->modified)
        storePlaceAndSave();
    if (m_listNode && m_listNode->shown)
        placeAndShow();
}

// On the work area of the screen the note is on (a rolled-up note: the one
// it was rolled up on); a note on no screen comes onto the nearest. Returns
// whether it moved.
bool NoteWindow::keepOnWorkArea()
{
    const QRect area = Screen::workAreaFor(unrolledRect());
    const QPoint place = ScreenPlacement::keepNote(noteRect(), area, m_note.collapsed);
    if (place == QPoint(m_note.left, m_note.top))
        return false;
    m_note.left = place.x();
    m_note.top = place.y();
    if (appNotes())
        appNotes()->modified = true;
    return true;
}

// The note's rectangle as it stands when not rolled up.
QRect NoteWindow::unrolledRect() const
{
    if (!m_note.collapsed || m_savedLeft == -1)
        return noteRect();
    return QRect(m_savedLeft, m_note.top, m_note.width, m_note.height + std::max(0, m_savedHeight));
}

void NoteWindow::followWorkArea()
{
    if (!m_panel || isClosed())
        return;
    bool moved = false;
    if (m_note.collapsed && m_savedLeft != -1) {
        // Parked again at the edge of the (perhaps other) screen it is on.
        QRect unrolled = unrolledRect();
        const QRect area = Screen::workAreaFor(unrolled);
        unrolled.moveTopLeft(ScreenPlacement::keepNote(unrolled, area, false));
        const int left = ScreenPlacement::rolledUpLeft(unrolled, area);
        moved = left != m_note.left || unrolled.x() != m_savedLeft;
        m_savedLeft = unrolled.x();
        m_note.left = left;
    }
    moved = keepOnWorkArea() || moved;
    if (!moved)
        return;
    if (appNotes() && appNotes()->modified)
        storePlaceAndSave();
    using namespace WindowHelper;
    if (m_listNode && m_listNode->shown)
        setWindowPos(this, m_note.onTop ? Band::Topmost : Band::NotTopmost, noteRect(),
                     isVisible() ? unsigned(ShowWindow) : 0u);
    emit changed();
}

// Translucent only while transparency is on; otherwise solid.
void NoteWindow::applyTranslucency()
{
    if (!appSettings())
        return;
    if (appSettings()->useAlpha)
        showOpacity(ceilAlpha(m_alpha));
    else
        showOpacity(255);
}

void NoteWindow::showOpacity(int value)
{
    m_opacity = value;
    sendOpacity();
}

void NoteWindow::sendOpacity()
{
    if (m_opacity == m_sentOpacity || !opacityShown() || !opacityApplier())
        return;
    applyAlpha(this, m_opacity);
    m_sentOpacity = m_opacity;
}

// A rolled-up note's place is never stored: the stored one stays the place
// it had before.
void NoteWindow::storePlaceAndSave()
{
    if (!m_note.collapsed && m_listNode) {
        m_listNode->record.left = m_note.left;
        m_listNode->record.top = m_note.top;
        m_listNode->record.height = m_sizeCode >= 0 ? m_sizeCode : m_note.height;
        m_listNode->record.width = m_sizeCode >= 0 ? m_sizeCode : m_note.width;
    }
    appNotes()->modified = true; // kept for the tick should a save be under way
    appNotes()->startBackgroundSave();
}

void NoteWindow::setSizeCode(int code)
{
    m_sizeCode = code;
}

// The note as the window shows it, with its size code instead of the pixels
// the code stands for while the user has not resized the window: the note
// dialog shows the share of the screen it was given.
Note NoteWindow::noteToEdit() const
{
    Note note;
    note.assign(m_note);
    if (m_sizeCode >= 0)
        note.width = note.height = m_sizeCode;
    return note;
}

void NoteWindow::applyColors()
{
    if (!m_panel)
        return;
    if (m_note.useSkin() == 1)
        takeSkinColors();
    setPanelColor(m_note.backgrColor);
    m_headerLabel->setColor(m_note.headColor);
    m_textLabel->setColor(m_note.textColor);
    if (dateLineShown())
        m_dateLabel->setColor(m_note.headColor);
    relayout();
}

void NoteWindow::applyFonts()
{
    if (!m_panel)
        return;
    const QFont headerFont = m_note.headerFont.toQFont();
    const QFont textFont = m_note.textFont.toQFont();
    measureLines(headerFont, textFont);
    m_headerLabel->setTextFont(headerFont);
    m_headerLabel->resize(m_headerLabel->width(), m_headerHeight);
    m_textLabel->setTextFont(textFont);
    if (m_dateLabel) {
        m_dateLabel->setTextFont(textFont);
        m_dateLabel->resize(m_dateLabel->width(), m_dateHeight);
    }
}

void NoteWindow::applyLanguage()
{
    applyButtonHints();
    if (!m_listNode || !m_listNode->shown)
        hideInPlace();
}

// ---------------------------------------------------------------- placement

QRect NoteWindow::noteRect() const
{
    return QRect(m_note.left, m_note.top, m_note.width, m_note.height);
}

void NoteWindow::placeAndShow()
{
    using namespace WindowHelper;
    setWindowPos(this, m_note.onTop ? Band::Topmost : Band::NotTopmost, noteRect(), ShowWindow);
}

void NoteWindow::hideInPlace()
{
    using namespace WindowHelper;
    setWindowPos(this, Band::NotTopmost, QRect(), HideWindow | NoMove);
}
