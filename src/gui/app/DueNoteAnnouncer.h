#pragma once
// Announces the notes that come due as desktop notifications as well, when
// the user asked for it: a note that comes up while the screen is locked or
// a full-screen program covers the desktop is seen in the desktop's own way.
// A notification goes when its note leaves the desktop; its actions come
// back as requests about the note.

#include "ProgramContext.h"
#include "notes/NoteId.h"

#include <QObject>
#include <memory>

class DesktopNotifications;

class DueNoteAnnouncer : public QObject
{
    Q_OBJECT
public:
    explicit DueNoteAnnouncer(const ProgramContext &program, QObject *parent = nullptr);
    ~DueNoteAnnouncer() override;

    // The note came up on the desktop: announced when the setting is on.
    void announce(const NoteId &id);
    // The desktop changed: the notifications of notes no longer on it
    // (closed, put away, deleted, edited) are withdrawn.
    void followDesk();

signals:
    void showRequested(const NoteId &id);
    void remindLaterRequested(const NoteId &id, int minutes);
    void putAwayRequested(const NoteId &id);

private:
    DesktopNotifications &notifications();
    void runAction(const QString &key, const QString &action);

    ProgramContext m_program;
    // Made at the first announcement, so that a program that never
    // announces never connects to the session bus for it.
    std::unique_ptr<DesktopNotifications> m_notifications;
};
