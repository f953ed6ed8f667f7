#pragma once
// The notes on the desktop by their headers, at the top of the panel's menu
// (which the tray icon opens too), so a note is easy to find again: the
// first 20, then "More...", which opens the Notes Editor. Choosing a note
// brings it to the front, rolled out. The entries are made anew each time
// the menu opens; the object lives as long as the menu.

#include "ProgramContext.h"

#include <QList>
#include <QObject>
#include <QPointer>

class NoteDesk;
class QAction;
class QMenu;

class DesktopNotesMenu : public QObject
{
    Q_OBJECT
public:
    static constexpr int MaxListed = 20;

    DesktopNotesMenu(const ProgramContext &program, NoteDesk &desk, QMenu &menu);

    // The entries for the notes on the desktop now.
    void refresh();

signals:
    void moreRequested();

private:
    void clear();

    ProgramContext m_program;
    NoteDesk &m_desk;
    QMenu &m_menu;
    QList<QPointer<QAction>> m_entries; // the notes, "More..." and the separator
};
