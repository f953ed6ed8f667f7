#include "app/ScriptCommands.h"

#include "app/PinvaleApp.h"
#include "app/Scheduler.h"
#include "app/ToolbarPanel.h"
#include "cli/CalendarCommands.h"
#include "cli/NoteListing.h"
#include "cli/ScriptNote.h"
#include "notes/NoteStore.h"
#include "platform/Screen.h"
#include "settings/Settings.h"

#include <QTimer>

ScriptCommands::ScriptCommands(PinvaleApp &program) : m_program(program)
{
}

Channel::Reply ScriptCommands::carryOut(const ScriptRequest &request)
{
    Channel::Reply done;
    done.done = true;
    switch (request.command) {
    case ScriptCommand::Start:
        m_program.panel().restore();
        return done;
    case ScriptCommand::NewNote:
        return addNote(request.note);
    case ScriptCommand::List:
        return listNotes();
    case ScriptCommand::ShowAll:
        m_program.showAll();
        return done;
    case ScriptCommand::HideAll:
        m_program.hideAll();
        return done;
    case ScriptCommand::Scheduled:
        m_program.bringScheduledForward();
        return done;
    case ScriptCommand::Arrange:
        m_program.arrangeNotes();
        return done;
    case ScriptCommand::ShowNote:
        return showNote(request.noteName);
    case ScriptCommand::DeleteNote:
        return deleteNote(request.noteName);
    case ScriptCommand::Quit:
        return quit();
    case ScriptCommand::ExportCalendar:
        return CalendarCommands::exportNotes(m_program.notes().entries(), request.file);
    case ScriptCommand::ImportCalendar:
        return importCalendar(request.file);
    }
    return done;
}

Channel::Reply ScriptCommands::addNote(const NewNoteRequest &request)
{
    NoteStore &notes = m_program.notes();
    const Note note = ScriptNote::make(request, notes.defaultNote(), m_program.settings(), notes.entries(),
                                       Screen::size(), Screen::workArea(), now(), m_program.panelPlace());
    Channel::Reply reply;
    const NoteId id = m_program.storeNewNote(note);
    const NoteEntry *stored = notes.find(id);
    if (!stored) {
        reply.problem = QStringLiteral("the note could not be stored: %1 could not be written: %2")
                            .arg(notes.fileName(), notes.lastSaveError());
        return reply;
    }
    reply.done = true;
    reply.noteNumber = stored->number();
    return reply;
}

// A script cannot answer a question, so what the note dialogs hold is
// stored, as at a session end. The script hears "done" only once it is all
// on disk; when it cannot be written the program runs on with it, and the
// script is told why.
Channel::Reply ScriptCommands::quit()
{
    Channel::Reply reply;
    const QString failure = m_program.saveBeforeScriptEnd();
    if (!failure.isEmpty()) {
        reply.problem = failure + QStringLiteral("; Pinvale keeps running with the changes");
        return reply;
    }
    // The end itself after the answer has gone out.
    QTimer::singleShot(0, &m_program, &PinvaleApp::closeWithoutQuestions);
    reply.done = true;
    return reply;
}

Channel::Reply ScriptCommands::showNote(const QString &name)
{
    Channel::Reply reply;
    const NoteEntry *note = ScriptRequests::findNote(m_program.notes(), name);
    if (!note)
        reply.problem = ScriptRequests::noSuchNote(name);
    else if (!m_program.showNote(note->id()))
        reply.problem = QStringLiteral("note %1 is open in a note dialog").arg(name);
    else
        reply.done = true;
    return reply;
}

Channel::Reply ScriptCommands::deleteNote(const QString &name)
{
    Channel::Reply reply;
    NoteStore &notes = m_program.notes();
    const NoteEntry *note = ScriptRequests::findNote(notes, name);
    if (!note) {
        reply.problem = ScriptRequests::noSuchNote(name);
        return reply;
    }
    m_program.deleteNote(note->id());
    // Gone from notes.lst too before the script hears of it.
    if (notes.saveNotes() < 0) {
        reply.problem = QStringLiteral("%1 could not be written: %2").arg(notes.fileName(), notes.lastSaveError());
        return reply;
    }
    reply.done = true;
    return reply;
}

Channel::Reply ScriptCommands::importCalendar(const QString &file)
{
    return CalendarCommands::importNotes(file, m_program.notes().defaultNote(), [this](std::vector<Note> &notes) {
        return m_program.storeImportedNotes(notes);
    });
}

Channel::Reply ScriptCommands::listNotes()
{
    // The scheduler may be asleep: its countdowns are brought up to this
    // moment first, so the list tells when a note put away really comes.
    m_program.scheduler().catchUpCountdowns();
    const Settings &vars = m_program.settings();
    Channel::Reply reply;
    reply.done = true;
    reply.notes = NoteListing::rows(m_program.notes().entries(), m_program.texts(), now(), vars.dueTolerance, vars.tickMs);
    return reply;
}
