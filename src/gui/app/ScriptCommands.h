#pragma once
// Carries out in the running program what scripts ask over the channel:
// a new note (stored and on disk before the answer, a due note on the
// desktop at once), the list of the notes, one note shown or deleted, the
// panel's Show all, Hide all and Scheduled commands, a calendar file
// written or its tasks added as notes, the end of the
// program (answered once everything is on disk), and bringing the panel
// forward for a second start.

#include "cli/ChannelMessage.h"
#include "cli/ScriptRequest.h"

class PinvaleApp;

class ScriptCommands
{
public:
    explicit ScriptCommands(PinvaleApp &program);

    Channel::Reply carryOut(const ScriptRequest &request);

private:
    Channel::Reply addNote(const NewNoteRequest &request);
    Channel::Reply listNotes();
    Channel::Reply showNote(const QString &name);
    Channel::Reply deleteNote(const QString &name);
    Channel::Reply quit();
    Channel::Reply importCalendar(const QString &file);

    PinvaleApp &m_program;
};
