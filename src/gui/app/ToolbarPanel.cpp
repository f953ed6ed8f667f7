#include "app/ToolbarPanel.h"

#include "app/PanelBackground.h"
#include "app/PanelGlyphs.h"
#include "platform/Screen.h"
#include "platform/WindowHelper.h"
#include "rules/ScreenPlacement.h"
#include "texts/UiTexts.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QToolButton>
#include <optional>

namespace {

constexpr QSize PanelSize(181, 46);
constexpr int BigButton = 23;
constexpr int SmallButton = 14;

// The work area of the screen under the point. The screens beside the
// primary one have work areas of their own; the primary's comes from the
// screen service, which tests fix.
QRect workAreaUnder(QPoint point)
{
    const QScreen *screen = QGuiApplication::screenAt(point);
    if (screen && screen != QGuiApplication::primaryScreen())
        return screen->availableGeometry();
    return Screen::workArea();
}

// Where a panel dropped at `panel` goes so that it lies whole on the work
// area (the area's top left edges win when the panel is larger).
QPoint placeOnWorkArea(const QRect &panel, const QRect &area)
{
    QPoint place = panel.topLeft();
    place.setX(std::max(area.left(), std::min(place.x(), area.right() + 1 - panel.width())));
    place.setY(std::max(area.top(), std::min(place.y(), area.bottom() + 1 - panel.height())));
    return place;
}

} // namespace

ToolbarPanel::ToolbarPanel(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("toolbarPanel"));
    setWindowFlags(WindowFlags);
    setAttribute(Qt::WA_ShowWithoutActivating);
    // The panel is never the active window; its hints must show all the same.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    setFixedSize(PanelSize);
    setWindowTitle(QString::fromLatin1(Title));
    setWindowIcon(PanelGlyphs::trayIcon());
    QFont panelFont = font();
    panelFont.setPixelSize(11);
    setFont(panelFont);

    m_pictures.width = 16;
    m_pictures.height = 16;
    for (int i = 0; i < PanelPictureCount; ++i)
        m_pictures.images.append(PanelGlyphs::picture(i, 16));

    m_background = new PanelBackground(this);
    connect(m_background, &PanelBackground::dragStarted, this, &ToolbarPanel::dragStart);
    connect(m_background, &PanelBackground::dragMoved, this, &ToolbarPanel::dragMove);
    connect(m_background, &PanelBackground::dragEnded, this, &ToolbarPanel::dragEnd);
    m_background->setGeometry(QRect(QPoint(0, 0), PanelSize));
    m_background->setPicture(PanelGlyphs::background(PanelSize, windowTitle()));

    m_newNoteAction = makeAction("newNoteAction", ppNewNote, {16}, &ToolbarPanel::newNoteRequested);
    m_quickNoteAction = makeAction("quickNoteAction", ppNewNote, {16}, &ToolbarPanel::quickNoteRequested);
    m_scheduledAction = makeAction("scheduledAction", ppScheduled, {16}, &ToolbarPanel::scheduledRequested);
    m_showAllAction = makeAction("showAllAction", ppShowAll, {16}, &ToolbarPanel::showAllRequested);
    m_hideAllAction = makeAction("hideAllAction", ppHideAll, {16}, &ToolbarPanel::hideAllRequested);
    m_arrangeAction = makeAction("arrangeAction", ppShowAll, {16}, &ToolbarPanel::arrangeRequested);
    m_editorAction = makeAction("editorAction", ppEditor, {16}, &ToolbarPanel::editorRequested);
    m_optionsAction = makeAction("optionsAction", ppOptions, {16}, &ToolbarPanel::optionsRequested);
    m_aboutAction = makeAction("aboutAction", ppAbout, {16}, &ToolbarPanel::aboutRequested);
    m_minimizeAction = makeAction("minimizeAction", ppMinimize, {16, 10}, nullptr);
    m_closeAction = makeAction("closeAction", ppClose, {16, 10}, &ToolbarPanel::closeRequested);
    m_restoreAction = makeAction("restoreAction", ppRestore, {16}, nullptr);
    connect(m_minimizeAction, &QAction::triggered, this, &ToolbarPanel::minimizeToTray);
    connect(m_restoreAction, &QAction::triggered, this, &ToolbarPanel::restore);

    makeButton(m_newNoteAction, {2, 20}, BigButton);
    makeButton(m_scheduledAction, {33, 20}, BigButton);
    makeButton(m_showAllAction, {56, 20}, BigButton);
    makeButton(m_hideAllAction, {79, 20}, BigButton);
    makeButton(m_editorAction, {110, 20}, BigButton);
    makeButton(m_optionsAction, {133, 20}, BigButton);
    makeButton(m_aboutAction, {156, 20}, BigButton);
    makeButton(m_minimizeAction, {146, 4}, SmallButton);
    makeButton(m_closeAction, {162, 4}, SmallButton);
    setDialogCommandsEnabled(false, false, false);
    buildMenu();

    // Kept out of taskbars and pagers before it is first shown.
    WindowHelper::skipTaskbar(this);
}

QAction *ToolbarPanel::makeAction(const char *name, int picture, std::initializer_list<int> sizes,
                                  void (ToolbarPanel::*signal)())
{
    auto *action = new QAction(PanelGlyphs::actionIcon(picture, sizes), QString(), this);
    action->setObjectName(QString::fromLatin1(name));
    if (signal)
        connect(action, &QAction::triggered, this, signal);
    return action;
}

QToolButton *ToolbarPanel::makeButton(QAction *action, QPoint place, int size)
{
    auto *button = new QToolButton(this);
    button->setObjectName(action->objectName().replace(QStringLiteral("Action"), QStringLiteral("Button")));
    button->setDefaultAction(action);
    button->setAutoRaise(true); // flat until the mouse is over it
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setGeometry(QRect(place, QSize(size, size)));
    button->setIconSize(size == BigButton ? QSize(16, 16) : QSize(10, 10));
    return button;
}

void ToolbarPanel::buildMenu()
{
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("panelMenu"));
    m_menu->addAction(m_newNoteAction);
    m_menu->addAction(m_quickNoteAction);
    m_notesMenu = m_menu->addMenu(PanelGlyphs::actionIcon(ppShowAll, {16}), QString());
    m_notesMenu->setObjectName(QStringLiteral("notesMenu"));
    m_notesMenu->addAction(m_scheduledAction);
    m_notesMenu->addAction(m_showAllAction);
    m_notesMenu->addAction(m_hideAllAction);
    m_notesMenu->addAction(m_arrangeAction);
    m_menu->addSeparator();
    m_menu->addAction(m_editorAction);
    m_menu->addAction(m_optionsAction);
    m_menu->addSeparator();
    m_menu->addAction(m_aboutAction);
    m_menu->addSeparator();
    m_menu->addAction(m_restoreAction);
    m_menu->addAction(m_closeAction);
}

void ToolbarPanel::retranslateUi(const UiTexts &texts)
{
    setWindowTitle(texts.text(CaptionText::ProductName));
    m_background->setPicture(PanelGlyphs::background(size(), windowTitle()));

    const struct
    {
        QAction *action;
        std::optional<CaptionText> caption; // of the panel menu
        std::optional<HintText> hint;
    } rows[] = {
        {m_newNoteAction, CaptionText::PanelNewNote, HintText::PanelNewNote},
        {m_quickNoteAction, CaptionText::PanelQuickNote, HintText::PanelQuickNote},
        {m_scheduledAction, CaptionText::PanelScheduled, HintText::PanelScheduled},
        {m_showAllAction, CaptionText::PanelShowAll, HintText::PanelShowAll},
        {m_hideAllAction, CaptionText::PanelHideAll, HintText::PanelHideAll},
        {m_arrangeAction, CaptionText::PanelArrange, std::nullopt},
        {m_editorAction, CaptionText::PanelEditor, HintText::PanelEditor},
        {m_optionsAction, CaptionText::PanelOptions, HintText::PanelOptions},
        {m_aboutAction, CaptionText::PanelAbout, HintText::PanelAbout},
        {m_minimizeAction, std::nullopt, HintText::PanelMinimize},
        {m_closeAction, CaptionText::PanelClose, HintText::PanelClose},
        {m_restoreAction, CaptionText::PanelRestore, std::nullopt},
    };
    for (const auto &row : rows) {
        // An action without a menu caption is named by its hint, so its
        // button has a name for screen readers.
        row.action->setText(row.caption ? texts.text(*row.caption) : texts.text(*row.hint));
        row.action->setToolTip(row.hint ? texts.text(*row.hint) : row.action->text());
    }
    m_notesMenu->setTitle(texts.text(CaptionText::PanelNotes));
}

void ToolbarPanel::setDialogCommandsEnabled(bool editor, bool options, bool about)
{
    m_editorAction->setEnabled(editor);
    m_optionsAction->setEnabled(options);
    m_aboutAction->setEnabled(about);
}

void ToolbarPanel::setEditorCommandEnabled(bool enabled)
{
    m_editorAction->setEnabled(enabled);
}

bool ToolbarPanel::isEditorCommandEnabled() const
{
    return m_editorAction->isEnabled();
}

void ToolbarPanel::minimizeToTray()
{
    m_wanted = false;
    hideInPlace();
    emit minimized();
}

// The panel keeps its band while hidden: a window whose band changes while
// hidden is re-created by Qt's X11 back end when shown again, without its
// taskbar state.
void ToolbarPanel::hideInPlace()
{
    WindowHelper::place(this, WindowHelper::Band::Topmost, geometry(), WindowHelper::Visibility::Hide);
}

// Where no tray holds the icon, a panel put away is minimised as an
// ordinary window instead, with a taskbar entry to bring it back.
void ToolbarPanel::iconify()
{
    if (m_iconified)
        return;
    m_iconified = true;
    // A new native window without the panel's taskbar state.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    showMinimized();
}

void ToolbarPanel::restore()
{
    m_wanted = true;
    if (m_iconified) {
        // Back to the floating panel in a fresh native window: the one that
        // was minimised carries the window manager's iconic state, and a
        // band changed on it would make Qt's X11 back end re-create it unseen.
        m_iconified = false;
        hide();
        setWindowFlags(WindowFlags);
        setWindowState(Qt::WindowNoState);
        destroy();
    }
    // The window manager forgets the taskbar state of a hidden window.
    if (!isVisible())
        WindowHelper::skipTaskbar(this);
    WindowHelper::place(this, WindowHelper::Band::Topmost, geometry(), WindowHelper::Visibility::Show);
}

// The user restoring the minimised panel from the taskbar turns it back
// into the floating panel.
void ToolbarPanel::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && m_iconified && !(windowState() & Qt::WindowMinimized)) {
        // Not inside the state change itself: the restore re-creates the
        // native window.
        QMetaObject::invokeMethod(
            this, [this] { if (m_iconified) restore(); }, Qt::QueuedConnection);
    }
}

void ToolbarPanel::placeAt(std::optional<int> left, std::optional<int> top)
{
    const QRect primary = Screen::workArea();
    const QPoint corner(primary.x() + primary.width() - width() - 4, primary.y() + primary.height() - height() - 4);
    const QRect stored(QPoint(left.value_or(corner.x()), top.value_or(corner.y())), size());
    move(ScreenPlacement::keepPanel(stored, Screen::workAreaFor(stored)));
}

void ToolbarPanel::dragStart(QPoint globalPos)
{
    m_dragging = true;
    m_dragOffset = globalPos - pos();
}

void ToolbarPanel::dragMove(QPoint globalPos)
{
    if (m_dragging)
        move(globalPos - m_dragOffset);
}

// The end of a drag of the panel by its background: the panel is pulled
// back onto the work area, where no taskbar or dock covers it, and the new
// place is stored at once ("Panel X", "Panel Y").
void ToolbarPanel::dragEnd()
{
    if (!m_dragging)
        return;
    m_dragging = false;
    move(placeOnWorkArea(geometry(), workAreaUnder(geometry().center())));
    emit moved();
}

// A close request from the window system (a window manager's close
// button, a session asking) saves the notes and leaves the program running;
// only the program's own Close command ends it.
void ToolbarPanel::closeEvent(QCloseEvent *event)
{
    if (event->spontaneous()) {
        emit saveRequested();
        event->ignore();
        return;
    }
    event->accept();
    emit closeRequested();
}
