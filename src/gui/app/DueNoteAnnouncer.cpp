/*
 * Turns a note that comes up into a desktop notification keyed by the note's id as text, and maps
 * the notification's actions back to signals about that note. announce builds the message from the
 * note's header and the first lines of its text. The notifications object is made on first need,
 * and its actionInvoked goes to runAction from then on. followDesk withdraws each posted
 * notification whose note has left the desktop.
 */
#include "app/DueNoteAnnouncer.h"

#include "notes/NoteStore.h"
#include "platform/DesktopNotifications.h"
#include "settings/Settings.h"
#include "texts/UiTexts.h"

#include <QDBusConnection>

namespace {

const QString ShowAction = QStringLiteral("default"); // also what a click on the notification does
const QString RemindAction = QStringLiteral("remind-15");
const QString PutAwayAction = QStringLiteral("put-away");
constexpr int RemindMinutes = 15;

// The body is a glance at the note, not the note: its first lines, cut
// short where a long line would fill the notification.
constexpr int BodyLines = 3;
constexpr int BodyChars = 200;

// Keeps the first three lines, each trimmed. For example, a five-line text gives its first three
// lines followed by an ellipsis, to show that there was more.
QString bodyOf(const QString &text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    const bool more = lines.size() > BodyLines;
    lines = lines.mid(0, BodyLines);
    for (QString &line : lines)
        line = line.trimmed();
    QString body = lines.join(QLatin1Char('\n')).trimmed();
    // A longer body keeps 199 characters plus the ellipsis, so it is at most 200 characters.
    if (body.size() > BodyChars)
        return body.left(BodyChars - 1).trimmed() + QChar(0x2026);
    return more ? body + QChar(0x2026) : body;
}

} // namespace

DueNoteAnnouncer::DueNoteAnnouncer(const ProgramContext &program, QObject *parent)
    : QObject(parent), m_program(program)
{
}

DueNoteAnnouncer::~DueNoteAnnouncer() = default;

DesktopNotifications &DueNoteAnnouncer::notifications()
{
    if (!m_notifications) {
        m_notifications = std::make_unique<DesktopNotifications>(QDBusConnection::sessionBus());
        connect(m_notifications.get(), &DesktopNotifications::actionInvoked, this, &DueNoteAnnouncer::runAction);
    }
    return *m_notifications;
}

void DueNoteAnnouncer::announce(const NoteId &id)
{
    const NoteEntry *note = m_program.notes.find(id);
    // Nothing is posted when the setting is off or the id is no longer in the store.
    if (!m_program.settings.announceDueNotes || !note)
        return;
    const UiTexts &texts = m_program.texts;
    DesktopNotifications::Message message;
    message.summary = note->record.header.trimmed();
    message.body = bodyOf(note->record.text);
    // For a note without a header, the body's first line becomes the summary and the rest stays as
    // the body.
    if (message.summary.isEmpty()) {
        message.summary = message.body.section(QLatin1Char('\n'), 0, 0);
        message.body = message.body.section(QLatin1Char('\n'), 1).trimmed();
    }
    // The header and the text are both blank.
    if (message.summary.isEmpty())
        message.summary = QStringLiteral("Pinvale");
    message.icon = QStringLiteral("org.pinvale.Pinvale");
    message.desktopEntry = QStringLiteral("org.pinvale.Pinvale");
    // A VIP note asks for a critical notification.
    message.critical = note->record.vip;
    message.actions = {
        {ShowAction, texts.text(CaptionText::NotificationShow)},
        {RemindAction, texts.text(CaptionText::NotificationRemind15)},
        {PutAwayAction, texts.text(CaptionText::NotificationPutAway)},
    };
    notifications().post(NoteIds::toText(id), message);
}

void DueNoteAnnouncer::followDesk()
{
    if (!m_notifications)
        return;
    for (const QString &key : m_notifications->keys()) {
        const NoteEntry *note = m_program.notes.find(NoteIds::fromText(key));
        // Withdrawn when the note was deleted, is no longer shown, is open for editing or is
        // counting down to come back.
        if (!note || !note->shown || note->editing || note->isCountingDown())
            m_notifications->withdraw(key);
    }
}

void DueNoteAnnouncer::runAction(const QString &key, const QString &action)
{
    const NoteId id = NoteIds::fromText(key);
    // A click on a notification whose note has been deleted since does nothing.
    if (!m_program.notes.contains(id))
        return;
    if (action == ShowAction)
        emit showRequested(id);
    else if (action == RemindAction)
        emit remindLaterRequested(id, RemindMinutes);
    else if (action == PutAwayAction)
        emit putAwayRequested(id);
}
