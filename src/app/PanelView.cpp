// The toolbar panel: its window, background, buttons, actions and the panel
// menu that the tray icon opens.

#include "app/PanelBackground.h"
#include "app/PanelGlyphs.h"
#include "app/TForm1.h"
#include "platform/WindowHelper.h"

#include <QAction>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QToolButton>

namespace {

// The panel is 181 x 46 pixels: the background covers all of it, and every button lies inside it.
// For example, the last big button ends at 156 + 23 = 179 and the button row ends at 20 + 23 = 43.
constexpr QSize PanelSize(181, 46);
constexpr int BigButton = 23;
constexpr int SmallButton = 14;

// The action gets an icon in each listed size and no text. The form is its parent, so the form
// owns it, and triggering it calls the given member of the form.
QAction *MakeAction(TForm1 *form, int picture, std::initializer_list<int> sizes, void (TForm1::*execute)())
{
    auto *action = new QAction(PanelGlyphs::Icon(picture, sizes), QString(), form);
    QObject::connect(action, &QAction::triggered, form, execute);
    return action;
}

// The button takes its icon, hint and trigger from the action. Because it takes no focus, a click
// does not move the keyboard focus onto the panel.
QToolButton *MakeButton(TForm1 *form, QAction *action, QPoint place, int size)
{
    auto *button = new QToolButton(form);
    button->setDefaultAction(action);
    button->setAutoRaise(true); // flat until the mouse is over it
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setGeometry(QRect(place, QSize(size, size)));
    // Only big buttons get a 16-pixel icon; every other size, such as SmallButton's 14, gets 10 x
    // 10.
    button->setIconSize(size == BigButton ? QSize(16, 16) : QSize(10, 10));
    return button;
}

} // namespace

void TForm1::BuildPanel()
{
    setWindowFlags(PanelWindowFlags);
    setAttribute(Qt::WA_ShowWithoutActivating);
    // The panel is never the active window; its hints must show all the same.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    setFixedSize(PanelSize);
    setWindowTitle(QStringLiteral("Pinvale Panel"));
    setWindowIcon(PanelGlyphs::TrayIcon());
    QFont panelFont = font();
    panelFont.setPixelSize(11);
    setFont(panelFont);
    // This is the default check; tests put their own function here after construction.
    SystemTrayAvailable = &QSystemTrayIcon::isSystemTrayAvailable;

    // Picture i of the panel pictures goes to index i, each 16 x 16.
    ImageList1.Width = 16;
    ImageList1.Height = 16;
    for (int i = 0; i < PanelPictureCount; ++i)
        ImageList1.Images.append(PanelGlyphs::Picture(i, 16));

    // The background is created before the buttons, so the later siblings are drawn over it.
    auto *background = new PanelBackground(this);
    background->setGeometry(QRect(QPoint(0, 0), PanelSize));
    // The picture is drawn from the window title, which must already be set above.
    background->setPicture(PanelGlyphs::Background(PanelSize, windowTitle()));
    Image1 = background;

    NewNote = MakeAction(this, ppNewNote, {16}, &TForm1::NewNoteExecute);
    Scheduled = MakeAction(this, ppScheduled, {16}, &TForm1::ScheduledExecute);
    ShowAll = MakeAction(this, ppShowAll, {16}, &TForm1::ShowAllExecute);
    HideAll = MakeAction(this, ppHideAll, {16}, &TForm1::HideAllExecute);
    Editor = MakeAction(this, ppEditor, {16}, &TForm1::EditorExecute);
    Options = MakeAction(this, ppOptions, {16}, &TForm1::OptionsExecute);
    About = MakeAction(this, ppAbout, {16}, &TForm1::AboutExecute);
    // Minimize and Close also show on the 14-pixel title buttons, so they carry a 10-pixel icon as
    // well; Restore appears only in the menu.
    pMinimize = MakeAction(this, ppMinimize, {16, 10}, &TForm1::pMinimizeExecute);
    pClose = MakeAction(this, ppClose, {16, 10}, &TForm1::pCloseExecute);
    pRestore = MakeAction(this, ppRestore, {16}, &TForm1::pRestoreExecute);

    // The big buttons form three groups on one row: New note alone, then Scheduled, Show All and
    // Hide All side by side, then Editor, Options and About.
    SpeedButton3 = MakeButton(this, NewNote, {2, 20}, BigButton);
    SpeedButton6 = MakeButton(this, Scheduled, {33, 20}, BigButton);
    SpeedButton7 = MakeButton(this, ShowAll, {56, 20}, BigButton);
    SpeedButton8 = MakeButton(this, HideAll, {79, 20}, BigButton);
    SpeedButton9 = MakeButton(this, Editor, {110, 20}, BigButton);
    SpeedButton10 = MakeButton(this, Options, {133, 20}, BigButton);
    SpeedButton11 = MakeButton(this, About, {156, 20}, BigButton);
    SpeedButton1 = MakeButton(this, pMinimize, {146, 4}, SmallButton);
    SpeedButton2 = MakeButton(this, pClose, {162, 4}, SmallButton);
    WireDialogCommands();

    // The menu reuses the buttons' actions, so a command runs the same slot and has the same
    // enabled state from either place.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->addAction(NewNote);
    Action1 = PopupMenu1->addMenu(PanelGlyphs::Icon(ppShowAll, {16}), QString());
    Action1->addAction(Scheduled);
    Action1->addAction(ShowAll);
    Action1->addAction(HideAll);
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(Editor);
    PopupMenu1->addAction(Options);
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(About);
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(pRestore);
    PopupMenu1->addAction(pClose);

    // Kept out of taskbars and pagers before it is first shown.
    WindowHelper::SkipTaskbar(this);
}
