/*
 * Carries out a script command without a running copy of the program by working on the notes file
 * directly. run() accepts only adding, deleting and listing notes and the commands that name a
 * file. It loads settings, texts, configuration and notes, then hands the request to one helper
 * per command. A change is saved at once, and any failure returns as the reply's problem text.
 * storeImported adds every imported note or takes back the ones it added.
 */
#include "cli/OfflineCommands.h"

#include "cli/CalendarCommands.h"
#include "cli/NoteListing.h"
#include "cli/ScriptNote.h"
#include "notes/NoteStore.h"
#include "platform/Random.h"
#include "platform/Screen.h"
#include "rules/NewNotePlacement.h"
#include "rules/DefaultNoteFile.h"
#include "rules/FactoryNote.h"
#include "settings/Config.h"
#include "settings/Settings.h"
#include "texts/UiTexts.h"

namespace {

// A refusal carries only the problem text; done keeps its default.
Channel::Reply refused(const QString &problem)
{
    Channel::Reply reply;
    reply.problem = problem;
    return reply;
}

// -1 means the file could neither be read nor created, Unreadable carries the store's read error,
// and any other negative result is treated as damage.
QString unreadable(const NoteStore &notes, int result)
{
    if (result == -1)
        return QStringLiteral("%1 cannot be read or created").arg(notes.fileName());
    if (result == NoteStore::Unreadable)
        return QStringLiteral("%1 cannot be read: %2").arg(notes.fileName(), notes.readError());
    return QStringLiteral("%1 is damaged; start Pinvale to recover it, then try again").arg(notes.fileName());
}

QString notWritten(const NoteStore &notes)
{
    return QStringLiteral("%1 could not be written: %2").arg(notes.fileName(), notes.lastSaveError());
}

Channel::Reply addNote(const NewNoteRequest &request, const Settings &vars, NoteStore &notes)
{
    rng().randomize();
    // The note is built from the request, the default note, the settings and the screen geometry,
    // and is placed among the notes already stored.
    const Note note =
        ScriptNote::make(request, notes.defaultNote(), vars, notes.entries(), Screen::size(), Screen::workArea(), now());
    const NoteId id = notes.add(note);
    // A null identity means the store did not take the note, so nothing is saved.
    if (id.isNull())
        return refused(QStringLiteral("the note could not be added"));
    const int saved = notes.saveNotes();
    if (saved < 0)
        return refused(notWritten(notes));
    Channel::Reply reply;
    reply.done = true;
    // The number is looked up only after the save has succeeded.
    reply.noteNumber = notes.find(id)->number();
    return reply;
}

Channel::Reply deleteNote(const QString &name, NoteStore &notes)
{
    const NoteEntry *note = ScriptRequests::findNote(notes, name);
    if (!note)
        return refused(ScriptRequests::noSuchNote(name));
    notes.remove(note->id());
    const int saved = notes.saveNotes();
    if (saved < 0)
        return refused(notWritten(notes));
    Channel::Reply reply;
    reply.done = true;
    return reply;
}

// The imported notes placed as new notes are, then on disk together, or
// none of them.
QString storeImported(std::vector<Note> &imported, const Settings &vars, NoteStore &notes)
{
    std::vector<NoteId> added;
    for (Note &note : imported) {
        placeNewNote(note, notes.entries(), vars, Screen::size(), Screen::workArea());
        const NoteId id = notes.add(note);
        // Adding stops at the first note the store refuses.
        if (id.isNull())
            break;
        added.push_back(id);
    }
    // The file is saved only when every note was added; after a partial add the save is skipped.
    if (added.size() == imported.size() && notes.saveNotes() >= 0)
        return QString();
    // Every note added but the save failed: the write error. Otherwise the add itself failed.
    const QString problem = added.size() == imported.size() ? notWritten(notes)
                                                            : QStringLiteral("the notes could not be added");
    // The notes added so far are removed again, so a failed import leaves no imported note in the
    // store.
    for (const NoteId &id : added)
        notes.remove(id);
    return problem;
}

} // namespace

namespace OfflineCommands {

Channel::Reply run(const ScriptRequest &request, const QString &resourceDir, const QString &dataDir)
{
    // Any other command needs the running copy, so it is refused here.
    if (request.command != ScriptCommand::NewNote && request.command != ScriptCommand::List
        && request.command != ScriptCommand::DeleteNote && !ScriptRequests::namesAFile(request.command))
        return refused(QStringLiteral("Pinvale is not running"));
    Settings vars(resourceDir, dataDir);
    // The starting default note is sized to the screen's work area.
    NoteStore notes(vars.notesPath, startingDefaultNote(vars, Screen::workArea().size()));
    UiTexts texts(vars.langDir);
    texts.loadBuiltInTexts();
    ConfigTargets targets;
    // The targets are filled in before loadConfig, which receives them.
    carryDefaultNote(targets, notes);
    targets.texts = &texts;
    loadConfig(vars, vars.configPath, targets);

    // Any failure to load stops every command before it touches the notes.
    const int loaded = notes.loadNotes();
    if (loaded < 0)
        return refused(unreadable(notes, loaded));
    if (request.command == ScriptCommand::NewNote)
        return addNote(request.note, vars, notes);
    if (request.command == ScriptCommand::DeleteNote)
        return deleteNote(request.noteName, notes);
    if (request.command == ScriptCommand::ExportCalendar)
        return CalendarCommands::exportNotes(notes.entries(), request.file);
    if (request.command == ScriptCommand::ImportCalendar) {
        return CalendarCommands::importNotes(request.file, notes.defaultNote(), [&](std::vector<Note> &imported) {
            return storeImported(imported, vars, notes);
        });
    }
    // Notes of an older file get their identities as they are read: they
    // are kept, so that the identities listed name the notes from now on.
    if (notes.isModified())
        notes.saveNotes();
    Channel::Reply reply;
    reply.done = true;
    // The listing uses the loaded settings' due tolerance and tick length, as the scheduler would.
    reply.notes = NoteListing::rows(notes.entries(), texts, now(), vars.dueTolerance, vars.tickMs);
    return reply;
}

} // namespace OfflineCommands
