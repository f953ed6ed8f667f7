#include "windows/NoteWindow.h"

#include "ProgramContext.h"
#include "notes/NoteStore.h"
#include "platform/Screen.h"
#include "rules/AlarmRules.h"
#include "rules/ScreenPlacement.h"
#include "rules/VipFlash.h"
#include "platform/WindowHelper.h"
#include "settings/Settings.h"
#include "texts/UiTexts.h"
#include "windows/Opacity.h"
#include "windows/NoteBackground.h"
#include "windows/NoteButton.h"
#include "windows/NoteInPlaceEditor.h"
#include "windows/NoteLabel.h"

#include <QFontMetrics>
#include <QIcon>
#include <QLocale>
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

NoteWindow::NoteWindow(const ProgramContext &program, const NoteId &id)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint), m_program(program), m_id(id)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    // A note is seldom the active window; its button hints show all the same.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    setFocusPolicy(Qt::ClickFocus);
    // No picture: a note has no title bar and keeps out of taskbars and
    // pagers, and the program's picture would be sent to the X server and
    // read by the window manager for every note (100 KB each).
    setWindowIcon(QIcon());
    if (const NoteEntry *entry = m_program.notes.find(m_id))
        m_stored = entry->record;
    m_face.left = m_stored.left;
    m_face.top = m_stored.top;
    m_face.width = m_stored.width;
    m_face.height = m_stored.height;
    m_face.collapsed = m_stored.collapsed;
    m_face.backgrColor = m_stored.backgrColor;
    m_face.headColor = m_stored.headColor;
    m_face.textColor = m_stored.textColor;
    m_alpha = static_cast<float>(m_program.settings.maxAValue);
}

// The controls are children of the panel, the panel a child of this window:
// QWidget frees them.
NoteWindow::~NoteWindow() = default;

// ---------------------------------------------------------------- building

void NoteWindow::setEntry(ShownNote *entry)
{
    m_entry = entry;
}

bool NoteWindow::isNoteOnDesktop() const
{
    const NoteEntry *entry = m_program.notes.find(m_id);
    return entry && entry->shown && !isClosed();
}

void NoteWindow::buildWindow()
{
    // Window lists and screen readers tell the notes apart by their headers;
    // a note without one is called after the program.
    setWindowTitle(m_stored.header);
    // The stacking band is chosen before the native window exists: changing
    // it on a window not yet shown makes Qt's X11 back end build the window
    // anew, without the skip-taskbar state.
    WindowHelper::setStayOnTop(this, m_stored.onTop);
    WindowHelper::skipTaskbar(this);
    buildContents();
    m_alpha = 255;
    if (m_program.settings.useAlpha)
        showOpacity(255);
    applyLayout();
    // A note that comes onto the desktop is seen: above the ordinary windows
    // once, as it is shown without taking the focus (an On Top note is
    // above them anyway).
    if (isVisible() && !m_stored.onTop)
        raise();
    update();
}

void NoteWindow::buildContents()
{
    takeStoredColors();

    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("notePanel"));
    m_panel->setGeometry(0, 0, m_face.width, m_face.height);
    m_panel->setAutoFillBackground(true);
    setPanelColor(m_face.backgrColor);

    m_background = new NoteBackground(m_panel);
    m_background->setObjectName(QStringLiteral("noteBody"));
    m_background->setGeometry(2, 2, m_panel->width() - 10, m_panel->height() - 10);
    m_background->setColor(m_face.backgrColor);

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
    const QFont headerFont = m_program.settings.headerFont.toQFont();
    const QFont textFont = m_program.settings.textFont.toQFont();
    measureLines(headerFont, textFont);
    buildLabels(headerFont, textFont);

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
    m_headerHeight = lineHeight(headerFont, m_stored.header);
    m_dateHeight = lineHeight(textFont, m_stored.header);
}

void NoteWindow::buildLabels(const QFont &headerFont, const QFont &textFont)
{
    const int left = BorderWidth + BevelWidth;
    const int backgroundWidth = m_background->width();
    const int backgroundHeight = m_background->height();

    m_headerLabel = new NoteLabel(m_panel);
    m_headerLabel->setObjectName(QStringLiteral("headerLabel"));
    m_headerLabel->setTextFont(headerFont);
    m_headerLabel->setColor(m_face.headColor);
    m_headerLabel->setGeometry(left, m_headerTop, backgroundWidth + BevelWidth - BorderWidth, m_headerHeight);
    m_headerLabel->setCaption(m_stored.header);
    m_headerLabel->setWordWrap(false);
    m_headerLabel->setOverflow(NoteLabel::Overflow::Elide);

    m_textLabel = new NoteLabel(m_panel);
    m_textLabel->setObjectName(QStringLiteral("textLabel"));
    m_textLabel->setTextFont(textFont);
    m_textLabel->setColor(m_face.textColor);
    int textHeight = backgroundHeight - m_headerLabel->height() - m_headerTop;
    if (dateLineSet())
        textHeight -= m_dateHeight;
    m_textLabel->setGeometry(left, m_headerTop + m_headerHeight, m_headerLabel->width(), textHeight);
    m_textLabel->setCaption(m_stored.text);
    m_textLabel->setWordWrap(true);
    m_textLabel->setOverflow(NoteLabel::Overflow::Scroll);

    if (m_stored.addModDate() == 1) {
        m_dateLabel = new NoteLabel(m_panel);
        m_dateLabel->setObjectName(QStringLiteral("dateLabel"));
        m_dateLabel->setTextFont(textFont);
        m_dateLabel->setColor(m_face.headColor);
        m_dateLabel->setGeometry(left, m_headerTop + m_headerHeight + m_textLabel->height(), backgroundWidth - BorderWidth - BevelWidth,
                               m_dateHeight);
        m_dateLabel->setCaption(dateLineText());
        m_dateLabel->setAlignment(Qt::AlignRight);
        m_dateLabel->setWordWrap(true);
    }
    applyAlignment();
}

void NoteWindow::applyAlignment()
{
    Qt::Alignment head = Qt::AlignHCenter;
    Qt::Alignment text = Qt::AlignLeft;
    if (m_stored.alignSet() == 1) {
        const int headAlign = m_stored.headAlign();
        head = headAlign == 1 ? Qt::AlignLeft : headAlign == 3 ? Qt::AlignRight : Qt::AlignHCenter;
        const int textAlign = m_stored.textAlign();
        text = textAlign == 2 ? Qt::AlignHCenter : textAlign == 3 ? Qt::AlignRight : Qt::AlignLeft;
    }
    m_headerLabel->setAlignment(head);
    m_textLabel->setAlignment(text);
}

// The stored colours, or those of the note's skin; a skin index outside
// the list is taken as the first skin's.
FlashColors NoteWindow::ownColors() const
{
    const std::vector<NoteSkin> &skins = m_program.notes.skins();
    if (m_stored.useSkin() != 1 || skins.empty())
        return {m_stored.backgrColor, m_stored.headColor, m_stored.textColor};
    const NoteSkin &skin = skins[static_cast<size_t>(shownSkinIndex(m_stored.skinIndex(), skins.size()))];
    return {skin.backgr, skin.head, skin.text};
}

// A flash starts again from the note's own colours.
void NoteWindow::takeStoredColors()
{
    const FlashColors own = ownColors();
    m_face.backgrColor = own.backgr;
    m_face.headColor = own.head;
    m_face.textColor = own.text;
    m_vipBright = false;
}

// The face's colours onto the panel and the lines.
void NoteWindow::showFaceColors()
{
    setPanelColor(m_face.backgrColor);
    m_background->setColor(m_face.backgrColor);
    m_headerLabel->setColor(m_face.headColor);
    m_textLabel->setColor(m_face.textColor);
    if (m_dateLabel)
        m_dateLabel->setColor(m_face.headColor);
    if (m_inPlace)
        m_inPlace->setColors(m_face.backgrColor, labelOf(m_editedLine)->color());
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
    if (!m_closeButton)
        return;
    const std::pair<NoteButton *, HintText> hints[] = {
        {m_closeButton, HintText::NoteClose},   {m_hideButton, HintText::NoteHide},
        {m_remindButton, HintText::NoteRemindLater}, {m_deleteButton, HintText::NoteDelete},
        {m_editButton, HintText::NoteEdit},     {m_pinButton, HintText::NoteOnTop},
        {m_unpinButton, HintText::NoteOnTop},
    };
    for (const auto &[button, row] : hints) {
        button->setToolTip(m_program.texts.text(row));
        button->setAccessibleName(m_program.texts.text(row));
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

// A note that comes late says when it was due ("Due 14 Dec 09:00");
// others show when they were last changed.
QString NoteWindow::dateLineText() const
{
    const std::optional<DueMoment> due = AlarmRules::dueWhenLate(m_stored, now(), m_program.settings.dueTolerance);
    if (!due)
        return dateTimeToStr(m_stored.modDate());
    const QLocale locale;
    const QDateTime moment = toQDateTime(due->at);
    const QString when = due->allDay ? locale.toString(moment.date(), QStringLiteral("d MMM"))
                                     : locale.toString(moment, QStringLiteral("d MMM HH:mm"));
    return m_program.texts.text(CaptionText::DueAt).arg(when);
}

bool NoteWindow::dateLineSet() const
{
    return m_stored.addModDate() != 0;
}

bool NoteWindow::dateLineShown() const
{
    return m_dateLabel && m_stored.addModDate() == 1;
}

// ---------------------------------------------------------------- layout

void NoteWindow::relayout()
{
    if (!m_panel)
        return;
    const int pw = panelWidth();
    const int ph = panelHeight();
    m_background->resize(pw - 10, ph - 10);
    m_background->setColor(m_face.backgrColor);

    m_textLabel->setVisible(!m_inPlace || m_editedLine != EditedLine::Text);
    m_headerLabel->setVisible(!m_inPlace || m_editedLine != EditedLine::Header);
    if (dateLineShown() && !m_face.collapsed)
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
    placeInPlaceEditor();
}

void NoteWindow::applyLayout()
{
    if (!m_panel)
        return;
    if (m_face.collapsed && m_savedHeight == -1 && m_savedLeft == -1) {
        // Just rolled up: park the note at the nearer screen edge with ten
        // pixels showing.
        int taken = m_textLabel->height() + m_headerLabel->height() - 3;
        if (dateLineShown())
            taken += m_dateLabel->height();
        m_savedHeight = std::max(0, taken);
        m_savedLeft = m_face.left;
        m_face.left = ScreenPlacement::rolledUpLeft(noteRect(), Screen::workAreaFor(noteRect()));
        m_face.height -= m_savedHeight;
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

    m_panel->resize(m_face.width, m_face.height);
    setPanelColor(m_face.backgrColor);
    m_background->resize(panelWidth() - 10, panelHeight() - 10);
    placeRightButtons();
    if (!m_face.collapsed) {
        m_hideButton->move(panelWidth() - m_closeButton->width() - 28, 4);
        m_hideButton->show();
    }
    m_pinButton->setVisible(m_stored.onTop);
    m_unpinButton->setVisible(!m_stored.onTop);

    relayout();
    keepOnWorkArea();
    emit changed();
    if (m_face.collapsed)
        m_dragging = true;
    if (!m_dragging)
        applyTranslucency();
    storePlace();
    if (isNoteOnDesktop())
        placeAndShow();
}

// On the work area of the screen the note is on (a rolled-up note: the one
// it was rolled up on); a note on no screen comes onto the nearest. Returns
// whether it moved.
bool NoteWindow::keepOnWorkArea()
{
    const QRect area = Screen::workAreaFor(unrolledRect());
    const QPoint place = ScreenPlacement::keepNote(noteRect(), area, m_face.collapsed);
    if (place == QPoint(m_face.left, m_face.top))
        return false;
    m_face.left = place.x();
    m_face.top = place.y();
    return true;
}

// The note's rectangle as it stands when not rolled up.
QRect NoteWindow::unrolledRect() const
{
    if (!m_face.collapsed || m_savedLeft == -1)
        return noteRect();
    return QRect(m_savedLeft, m_face.top, m_face.width, m_face.height + std::max(0, m_savedHeight));
}

void NoteWindow::followWorkArea()
{
    if (!m_panel || isClosed())
        return;
    bool moved = false;
    if (m_face.collapsed && m_savedLeft != -1) {
        // Parked again at the edge of the (perhaps other) screen it is on.
        QRect unrolled = unrolledRect();
        const QRect area = Screen::workAreaFor(unrolled);
        unrolled.moveTopLeft(ScreenPlacement::keepNote(unrolled, area, false));
        const int left = ScreenPlacement::rolledUpLeft(unrolled, area);
        moved = left != m_face.left || unrolled.x() != m_savedLeft;
        m_savedLeft = unrolled.x();
        m_face.left = left;
    }
    moved = keepOnWorkArea() || moved;
    if (!moved)
        return;
    storePlace();
    using namespace WindowHelper;
    if (isNoteOnDesktop())
        place(this, m_stored.onTop ? Band::Topmost : Band::NotTopmost, noteRect(),
              isVisible() ? Visibility::Show : Visibility::Keep);
    emit changed();
}

// Translucent only while transparency is on; otherwise solid.
void NoteWindow::applyTranslucency()
{
    if (m_program.settings.useAlpha)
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
// it had before. A place that changed is on disk at once.
void NoteWindow::moveTo(QPoint topLeft)
{
    if (!m_panel || isClosed() || m_face.collapsed)
        return;
    m_face.left = topLeft.x();
    m_face.top = topLeft.y();
    storePlace();
    using namespace WindowHelper;
    if (isNoteOnDesktop())
        place(this, m_stored.onTop ? Band::Topmost : Band::NotTopmost, noteRect(),
              isVisible() ? Visibility::Show : Visibility::Keep);
    emit changed();
}

void NoteWindow::storePlace()
{
    NoteStore &notes = m_program.notes;
    if (!m_face.collapsed) {
        const int width = m_sizeCode >= 0 ? m_sizeCode : m_face.width;
        const int height = m_sizeCode >= 0 ? m_sizeCode : m_face.height;
        notes.setGeometry(m_id, QRect(m_face.left, m_face.top, width, height));
    }
    notes.saveInBackgroundIfModified();
}

void NoteWindow::setSizeCode(int code, QSize pixels)
{
    m_sizeCode = code;
    m_face.width = pixels.width();
    m_face.height = pixels.height();
}

// The note as the window shows it, with its size code instead of the pixels
// the code stands for while the user has not resized the window: the note
// dialog shows the share of the screen it was given.
Note NoteWindow::noteToEdit() const
{
    Note note;
    storedToNote(m_stored, note);
    note.left = m_face.left;
    note.top = m_face.top;
    note.width = m_face.width;
    note.height = m_face.height;
    if (m_face.collapsed && m_savedHeight != -1 && m_savedLeft != -1) {
        note.height += m_savedHeight;
        note.left = m_savedLeft;
    }
    note.collapsed = m_face.collapsed;
    // A flashing note shows other colours; the dialog gets its own.
    const FlashColors own = ownColors();
    note.backgrColor = own.backgr;
    note.headColor = own.head;
    note.textColor = own.text;
    if (m_stored.useSkin() == 1)
        note.setSkinIndex(shownSkinIndex(m_stored.skinIndex(), m_program.notes.skins().size()));
    if (m_sizeCode >= 0)
        note.width = note.height = m_sizeCode;
    return note;
}

void NoteWindow::applyColors()
{
    if (!m_panel)
        return;
    takeStoredColors();
    showFaceColors();
    relayout();
}

// What the store holds now. The window's own changes come back this way as
// well; only what differs from what the window shows is put on it.
void NoteWindow::followStoredNote()
{
    const NoteEntry *entry = m_program.notes.find(m_id);
    if (!entry || isClosed())
        return;
    const StoredNote before = m_stored;
    m_stored = entry->record;
    if (!m_panel)
        return;
    if (m_stored.header != before.header) {
        setWindowTitle(m_stored.header);
        m_headerLabel->setCaption(m_stored.header);
    }
    if (m_stored.text != before.text)
        m_textLabel->setCaption(m_stored.text);
    if (m_dateLabel && m_stored.modDate() != before.modDate()) // typed into where it stands
        m_dateLabel->setCaption(dateTimeToStr(m_stored.modDate()));
    if (m_stored.backgrColor != before.backgrColor || m_stored.headColor != before.headColor
        || m_stored.textColor != before.textColor || m_stored.useSkin() != before.useSkin())
        applyColors();
    if (m_stored.onTop != before.onTop && isNoteOnDesktop())
        placeAndShow();
}

void NoteWindow::applyFonts()
{
    if (!m_panel)
        return;
    const QFont headerFont = m_program.settings.headerFont.toQFont();
    const QFont textFont = m_program.settings.textFont.toQFont();
    measureLines(headerFont, textFont);
    m_headerLabel->setTextFont(headerFont);
    m_headerLabel->resize(m_headerLabel->width(), m_headerHeight);
    m_textLabel->setTextFont(textFont);
    if (m_inPlace)
        m_inPlace->setFont(labelOf(m_editedLine)->font());
    if (m_dateLabel) {
        m_dateLabel->setTextFont(textFont);
        m_dateLabel->resize(m_dateLabel->width(), m_dateHeight);
    }
}

void NoteWindow::applyLanguage()
{
    applyButtonHints();
    nameInPlaceEditor();
    if (!isNoteOnDesktop())
        hideInPlace();
}

// ---------------------------------------------------------------- placement

QRect NoteWindow::noteRect() const
{
    return m_face.rect();
}

void NoteWindow::placeAndShow()
{
    using namespace WindowHelper;
    place(this, m_stored.onTop ? Band::Topmost : Band::NotTopmost, noteRect(), Visibility::Show);
}

// Whatever way the note leaves the desktop, what was typed into it stays.
void NoteWindow::hideInPlace()
{
    finishEditInPlace(true);
    WindowHelper::hideInPlace(this);
}
