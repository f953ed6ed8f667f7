/*
 * Fills the top of a menu with one action per note window that is open on the desk and whose note
 * is still in the store, in the desk's order. refresh runs each time the menu is about to show: it
 * deletes the actions it made the last time, then inserts the new ones ahead of the menu's own
 * first action, with a separator below them. Each made action is tracked through a guarding
 * pointer, so clearing never deletes an action twice.
 */
#include "app/DesktopNotesMenu.h"

#include "notes/NoteStore.h"
#include "texts/UiTexts.h"
#include "windows/NoteDesk.h"
#include "windows/NoteWindow.h"
#include "windows/ShownNote.h"

#include <QAction>
#include <QFontMetrics>
#include <QMenu>

DesktopNotesMenu::DesktopNotesMenu(const ProgramContext &program, NoteDesk &desk, QMenu &menu)
    : QObject(&menu), m_program(program), m_desk(desk), m_menu(menu)
{
    setObjectName(QStringLiteral("desktopNotesMenu"));
    connect(&m_menu, &QMenu::aboutToShow, this, &DesktopNotesMenu::refresh);
}

void DesktopNotesMenu::clear()
{
    for (const QPointer<QAction> &entry : std::as_const(m_entries))
        delete entry.data();
    m_entries.clear();
}

void DesktopNotesMenu::refresh()
{
    clear();
    QList<NoteId> shown;
    for (ShownNote *entry : m_desk.entries()) {
        if (!entry->window->isClosed() && m_program.notes.contains(entry->window->noteId()))
            shown.append(entry->window->noteId());
    }
    if (shown.isEmpty())
        return;
    // Null when the menu has no actions of its own; inserting before null appends at the end.
    QAction *first = m_menu.actions().value(0);
    const QFontMetrics metrics(m_menu.font());
    for (qsizetype i = 0; i < shown.size() && i < MaxListed; ++i) {
        const NoteId id = shown[i];
        QString header = m_program.notes.find(id)->record.header.simplified();
        // Cut to about 40 average characters, so a long header cannot widen the whole menu.
        header = metrics.elidedText(header, Qt::ElideRight, metrics.averageCharWidth() * 40);
        // A single '&' would mark a shortcut key and vanish from the text; doubled, it shows as
        // written.
        auto *action = new QAction(header.replace(QLatin1Char('&'), QStringLiteral("&&")), &m_menu);
        action->setObjectName(QStringLiteral("desktopNoteAction"));
        connect(action, &QAction::triggered, this, [this, id] {
            // The note may be deleted while the menu stays open.
            if (m_program.notes.contains(id))
                m_desk.raiseShownNote(id, false);
        });
        m_menu.insertAction(first, action);
        m_entries.append(action);
    }
    if (shown.size() > MaxListed) {
        auto *more = new QAction(m_program.texts.text(CaptionText::MenuMoreNotes), &m_menu);
        more->setObjectName(QStringLiteral("moreNotesAction"));
        connect(more, &QAction::triggered, this, &DesktopNotesMenu::moreRequested);
        m_menu.insertAction(first, more);
        m_entries.append(more);
    }
    m_entries.append(m_menu.insertSeparator(first));
}
