#pragma once
// A note in its stored form, shared by notes.lst and dnote.dat: a record of
// exactly StoredNoteSize bytes. In memory the fields are held decoded; the
// byte layout exists only in writeStoredNote and readStoredNote.

#include "notes/NoteOptionFields.h"
#include "platform/Color.h"
#include "platform/DateTime.h"

#include <QString>
#include <array>
#include <cstdint>

constexpr int StoredNoteSize = 7496;

// Widths of the fixed text fields, terminator included.
constexpr int HeaderFieldWidth = 257;
constexpr int TextFieldWidth = 4097;
constexpr int PathFieldWidth = 512; // soundFile, spareText4 and each spareTexts entry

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
    uint8_t kindBit0 = 0;
    uint8_t kindBit1 = 0;
    uint8_t kindBit2 = 0;
    NoteOptionsBlock options{};
    std::array<QString, 3> spareTexts;
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;  // pixels, or a size code while height < 3
    int32_t height = 0;
    uint8_t onTop = 0;
    uint8_t playSound = 0;
    QString soundFile;
    uint8_t vip = 0;
    QString header;
    QString text; // line breaks held as LF, stored as CR LF
    uint8_t useSpare = 0;
    QString spareText4;
    uint8_t collapsed = 0;
    int32_t remindCountdown = 0;
};

// The stored record: the fields as a save and a load give them back.
struct StoredNote : NoteFields
{
};

// Every field at its fixed offset, little-endian; gaps and reserved bytes zero.
void writeStoredNote(const StoredNote &note, uint8_t out[StoredNoteSize]);
// The reverse; Number and remindCountdown are read as stored.
void readStoredNote(const uint8_t in[StoredNoteSize], StoredNote &note);
