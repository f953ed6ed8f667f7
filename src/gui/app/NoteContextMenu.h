#pragma once
// The menu shared by all note windows: remind later (after minutes, an
// hour, tomorrow morning or at a chosen moment), put away until due, edit,
// export as text, colour scheme, roll up, delete, close. It works on the window it was
// opened for; a window that goes away while the menu is open leaves the
// commands without effect.

#include "ProgramContext.h"
#include "platform/DateTime.h"

#include <QList>
#include <QMenu>
#include <QPointer>

class NoteDesk;
class NoteWindow;

class NoteContextMenu : public QMenu
{
    Q_OBJECT
public:
    NoteContextMenu(const ProgramContext &program, NoteDesk &desk, QWidget *parent = nullptr);

    // Opens the menu at the given place for the window, and returns when it
    // has closed.
    void openFor(NoteWindow *window, QPoint globalPos);
    // The window the commands work on, and the menu's marks and texts made
    // to fit it (what opening the menu does before it shows).
    void setTarget(NoteWindow *window);
    NoteWindow *target() const;
    void prepareForTarget();

    void retranslateUi();

private:
    void remindLater(int minutes);
    void remindAt(DateTime moment);
    void pickRemindMoment();
    void putAwayUntilDue();
    void showTomorrowHour();
    void editNote();
    void exportAsText();
    void chooseScheme(int item);
    void rollUp();
    void deleteNote();
    void closeNote();
    void showSchemeSwatches();
    void markScheme(int item);

    ProgramContext m_program;
    NoteDesk &m_desk;
    QPointer<NoteWindow> m_target;
    QMenu *m_remindMenu = nullptr;
    QAction *m_remindDefaultAction = nullptr;
    QAction *m_remind5Action = nullptr;
    QAction *m_remind15Action = nullptr;
    QAction *m_remind30Action = nullptr;
    QAction *m_remindHourAction = nullptr;
    QAction *m_remindTomorrowAction = nullptr;
    QAction *m_remindAtAction = nullptr;
    QAction *m_putAwayAction = nullptr;
    QAction *m_editAction = nullptr;
    QAction *m_exportAction = nullptr;
    QMenu *m_colorMenu = nullptr;
    QList<QAction *> m_schemeActions; // item i: schemes 0..7, 8 the custom colours
    QAction *m_rollUpAction = nullptr;
    QAction *m_deleteAction = nullptr;
    QAction *m_closeAction = nullptr;
};
