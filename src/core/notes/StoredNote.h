#pragma once
// A note in its stored form, shared by notes.lst and dnote.dat: a record of
// exactly StoredNoteSize bytes. In memory the fields are held decoded; the
// byte layout exists only in writeStoredNote and readStoredNote.

#include "notes/AlarmKind.h"
#include "notes/LegacyTexts.h"
#include "notes/NoteId.h"
#include "notes/NoteOptionFields.h"
#include "platform/Codepage.h"
#include "platform/Color.h"
#include "platform/DateTime.h"

#include <QString>
#include <array>
#include <cstdint>

constexpr int StoredNoteSize = 7496;

// Widths of the fixed text fields, terminator included.
constexpr int HeaderFieldWidth = 257;
constexpr int TextFieldWidth = 4097;
constexpr int PathFieldWidth = 512; // soundFile, spareText4, the identity and each spareTexts entry

// Every field a note has in both its forms, in the order of the record.
// The note in memory and the stored record share it, so the list is
// written once.
struct NoteFields : NoteOptionFields<NoteFields>
{
    int32_t number = 0;
    Rgb backgrColor = 0;
    Rgb headColor = 0;
    Rgb textColor = 0;
    DateTime alarmTime = 0;
    DateTime alarmDate = 0;
    AlarmKind alarmKind = AlarmKind::Now;
    NoteOptionsBlock options{};
    // Stored in the first of the three spare texts; null for the template
    // of new notes.
    NoteId id;
    // The second and third spare texts: a wizard note's rule and a note's
    // actions (see wizardRuleOf and actionsTextOf).
    std::array<QString, 2> spareTexts;
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;  // pixels, or a size code while height < 3
    int32_t height = 0;
    bool onTop = false;
    bool playSound = false;
    QString soundFile;
    bool vip = false;
    QString header;
    QString text; // line breaks held as LF, stored as CR LF
    bool useSpare = false;
    QString spareText4;
    bool collapsed = false;
    int32_t remindCountdown = 0;
    // Texts an older file held in a legacy code page, written back as they
    // were read until they change.
    LegacyTexts legacyTexts;
};

// An Alarm Wizard note keeps its recurrence rule (iCalendar text) in the
// second spare text, and in alarmDate the last occurrence it came up for (0:
// none yet), so the record's layout stays as it is.
inline QString &wizardRuleOf(NoteFields &note)
{
    return note.spareTexts[0];
}
inline const QString &wizardRuleOf(const NoteFields &note)
{
    return note.spareTexts[0];
}

// What the note does when it comes due besides showing itself (NoteActions
// reads it), in the third spare text.
inline QString &actionsTextOf(NoteFields &note)
{
    return note.spareTexts[1];
}
inline const QString &actionsTextOf(const NoteFields &note)
{
    return note.spareTexts[1];
}

// The stored record: the fields as a save and a load give them back.
struct StoredNote : NoteFields
{
};

// Whether a note's sound field holds the path whole; a path it cannot hold
// would be cut into the name of another file.
bool fitsSoundField(const QString &path);

// Every field at its fixed offset, little-endian; gaps and reserved bytes zero.
void writeStoredNote(const StoredNote &note, uint8_t out[StoredNoteSize]);
// The reverse; Number and remindCountdown are read as stored. Texts that are
// not UTF-8 are read in legacyCodePage, the code page of the stored
// interface language.
void readStoredNote(const uint8_t in[StoredNoteSize], StoredNote &note, int legacyCodePage = Codepage::Windows1252);
