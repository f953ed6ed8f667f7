#include "cli/OfflineCommands.h"

#include "cli/NoteListing.h"
#include "cli/ScriptNote.h"
#include "notes/NoteStore.h"
#include "platform/Random.h"
#include "platform/Screen.h"
#include "settings/Config.h"
#include "settings/Settings.h"
#include "texts/UiTexts.h"

namespace {

Channel::Reply refused(const QString &problem)
{
    Channel::Reply reply;
    reply.problem = problem;
    return reply;
}

QString unreadable(const NoteStore &notes, int result)
{
    if (result == -1)
        return QStringLiteral("%1 cannot be read or created").arg(notes.fileName);
    if (result == NoteStore::Unreadable)
        return QStringLiteral("%1 cannot be read: %2").arg(notes.fileName, notes.readError);
    return QStringLiteral("%1 is damaged; start Pinvale to recover it, then try again").arg(notes.fileName);
}

Channel::Reply addNote(const NewNoteRequest &request, const Settings &vars, NoteStore &notes)
{
    rng().randomize();
    Note note = ScriptNote::make(request, notes.defaultNote, vars, notes.head, Screen::size(), Screen::workArea(), now());
    if (notes.addNote(note, false) < 0)
        return refused(QStringLiteral("the note could not be added"));
    const int saved = notes.saveNotes();
    if (saved < 0)
        return refused(QStringLiteral("%1 could not be written (error %2)").arg(notes.fileName).arg(saved));
    Channel::Reply reply;
    reply.done = true;
    reply.noteNumber = note.number;
    return reply;
}

} // namespace

namespace OfflineCommands {

Channel::Reply run(const ScriptRequest &request, const QString &resourceDir, const QString &dataDir)
{
    if (request.command != ScriptCommand::NewNote && request.command != ScriptCommand::List)
        return refused(QStringLiteral("Pinvale is not running"));
    Settings vars(resourceDir, dataDir);
    NoteStore notes(vars);
    UiTexts texts(vars.langDir);
    texts.loadBuiltInTexts();
    ConfigTargets targets;
    targets.notes = &notes;
    targets.texts = &texts;
    loadConfig(vars, vars.configPath, targets);

    const int loaded = notes.loadNotes();
    if (loaded < 0)
        return refused(unreadable(notes, loaded));
    if (request.command == ScriptCommand::NewNote)
        return addNote(request.note, vars, notes);
    Channel::Reply reply;
    reply.done = true;
    reply.notes = NoteListing::rows(notes.head, texts, now(), vars.dueTolerance, vars.tickMs);
    return reply;
}

} // namespace OfflineCommands
