#pragma once
// The pictures of the toolbar panel, its menu and the tray icon, drawn by our
// own code so they stay sharp at any size: the panel's background, the
// pictures of the actions and the tray icon.

#include "platform/ImageList.h"

#include <QIcon>
#include <QPixmap>
#include <QSize>

// Positions in the panel's picture list: the actions and the tray icon.
enum PanelPicture {
    ppNewNote = 0,
    ppEditor = 1,
    ppAbout = 3,
    ppMinimize = 4,
    ppClose = 5,
    ppOptions = 7,
    ppRestore = 8,
    ppScheduled = 9,
    ppShowAll = 10,
    ppHideAll = 11,
    ppExport = 12, // not an action's: the note menu's "save as text"
    ppTray = 13,
    PanelPictureCount = 14
};

namespace PanelGlyphs {

// One picture, size x size device-independent pixels, holding `ratio` times
// as many pixels each way; an index without a picture gives a transparent
// square. The pictures are drawn from paths, so every ratio is sharp.
QPixmap picture(int index, int size, qreal ratio = screenPixelRatio());

// The picture at the sizes that menus, buttons and trays ask for, with its
// grey twin for the disabled state.
QIcon actionIcon(int index, std::initializer_list<int> sizes);

// The tray and program icon at every size a tray or taskbar may want.
QIcon trayIcon();

// A colour scheme in miniature: a note of the background colour with a
// header line and a text line in their colours.
QPixmap schemeSwatch(int size, const QColor &background, const QColor &header, const QColor &text,
                     qreal ratio = screenPixelRatio());

// The panel's background: a sticky-note coloured plate with the program's
// name in its title strip and grooves between the button groups.
QPixmap background(QSize size, const QString &title, qreal ratio = screenPixelRatio());

} // namespace PanelGlyphs
