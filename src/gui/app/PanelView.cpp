// The toolbar panel: its window, background, buttons, actions and the panel
// menu that the tray icon opens.

#include "app/PanelBackground.h"
#include "app/PanelGlyphs.h"
#include "app/PinvaleApp.h"
#include "platform/WindowHelper.h"

#include <QAction>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QToolButton>

namespace {

// 181 is the width the button row needs: the last big button starts at 156 and is 23 wide, ending
// at 179.
constexpr QSize PanelSize(181, 46);
constexpr int BigButton = 23;
constexpr int SmallButton = 14;

// The action is owned by the form, so it is destroyed with it, and its trigger calls the given
// member function on the form.
QAction *makeAction(PinvaleApp *form, int picture, std::initializer_list<int> sizes, void (PinvaleApp::*execute)())
{
    auto *action = new QAction(PanelGlyphs::Icon(picture, sizes), QString(), form);
    QObject::connect(action, &QAction::triggered, form, execute);
    return action;
}

QToolButton *makeButton(PinvaleApp *form, QAction *action, QPoint place, int size)
{
    auto *button = new QToolButton(form);
    // The default action gives the button its icon and makes a click trigger that action.
    button->setDefaultAction(action);
    button->setAutoRaise(true); // flat until the mouse is over it
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setGeometry(QRect(place, QSize(size, size)));
    // Big buttons show a 16-pixel icon and small ones a 10-pixel icon, matching the sizes passed
    // for the minimize and close actions.
    button->setIconSize(size == BigButton ? QSize(16, 16) : QSize(10, 10));
    return button;
}

} // namespace

void PinvaleApp::buildPanel()
{
    setWindowFlags(panelWindowFlags);
    setAttribute(Qt::WA_ShowWithoutActivating);
    // The panel is never the active window; its hints must show all the same.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    setFixedSize(PanelSize);
    setWindowTitle(QStringLiteral("Pinvale Panel"));
    setWindowIcon(PanelGlyphs::trayIcon());
    QFont panelFont = font();
    panelFont.setPixelSize(11);
    setFont(panelFont);
    systemTrayAvailable = &QSystemTrayIcon::isSystemTrayAvailable;

    imageList1.width = 16;
    imageList1.height = 16;
    // All 14 indexes are added, including those without a drawing, so position i in the list
    // equals the PanelPicture value i.
    for (int i = 0; i < PanelPictureCount; ++i)
        imageList1.images.append(PanelGlyphs::picture(i, 16));

    auto *background = new PanelBackground(this);
    background->setGeometry(QRect(QPoint(0, 0), PanelSize));
    // The background is painted with the title set above, so the strip shows that title.
    background->setPicture(PanelGlyphs::background(PanelSize, windowTitle()));
    image1 = background;

    newNote = makeAction(this, ppNewNote, {16}, &PinvaleApp::newNoteExecute);
    scheduled = makeAction(this, ppScheduled, {16}, &PinvaleApp::scheduledExecute);
    showAll = makeAction(this, ppShowAll, {16}, &PinvaleApp::showAllExecute);
    hideAll = makeAction(this, ppHideAll, {16}, &PinvaleApp::hideAllExecute);
    editor = makeAction(this, ppEditor, {16}, &PinvaleApp::editorExecute);
    options = makeAction(this, ppOptions, {16}, &PinvaleApp::optionsExecute);
    about = makeAction(this, ppAbout, {16}, &PinvaleApp::aboutExecute);
    // Minimize and close get both 16 and 10 so the small buttons and the menu each find an exact
    // size.
    pMinimize = makeAction(this, ppMinimize, {16, 10}, &PinvaleApp::pMinimizeExecute);
    pClose = makeAction(this, ppClose, {16, 10}, &PinvaleApp::pCloseExecute);
    pRestore = makeAction(this, ppRestore, {16}, &PinvaleApp::pRestoreExecute);

    // Big buttons step by 23: 2, then 33, 56 and 79, then 110, 133 and 156, leaving room for the
    // grooves at 29.5 and 106.5.
    speedButton3 = makeButton(this, newNote, {2, 20}, BigButton);
    speedButton6 = makeButton(this, scheduled, {33, 20}, BigButton);
    speedButton7 = makeButton(this, showAll, {56, 20}, BigButton);
    speedButton8 = makeButton(this, hideAll, {79, 20}, BigButton);
    speedButton9 = makeButton(this, editor, {110, 20}, BigButton);
    speedButton10 = makeButton(this, options, {133, 20}, BigButton);
    speedButton11 = makeButton(this, about, {156, 20}, BigButton);
    speedButton1 = makeButton(this, pMinimize, {146, 4}, SmallButton);
    speedButton2 = makeButton(this, pClose, {162, 4}, SmallButton);
    wireDialogCommands();

    // The menu holds the same action objects as the buttons, so an action's enabled state and icon
    // show in both places.
    popupMenu1 = new QMenu(this);
    popupMenu1->addAction(newNote);
    action1 = popupMenu1->addMenu(PanelGlyphs::Icon(ppShowAll, {16}), QString());
    action1->addAction(scheduled);
    action1->addAction(showAll);
    action1->addAction(hideAll);
    popupMenu1->addSeparator();
    popupMenu1->addAction(editor);
    popupMenu1->addAction(options);
    popupMenu1->addSeparator();
    popupMenu1->addAction(about);
    popupMenu1->addSeparator();
    popupMenu1->addAction(pRestore);
    popupMenu1->addAction(pClose);

    // Kept out of taskbars and pagers before it is first shown.
    WindowHelper::skipTaskbar(this);
}
