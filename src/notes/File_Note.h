#pragma once
// A note in its stored form, shared by notes.lst and dnote.dat: a record of
// exactly FileNoteSize bytes. In memory the fields are held decoded; the
// byte layout exists only in WriteFileNote and ReadFileNote.

#include "notes/NoteOptionFields.h"
#include "platform/Color.h"
#include "platform/DateTime.h"

#include <QString>
#include <array>
#include <cstdint>

constexpr int FileNoteSize = 7496;

// Widths of the fixed text fields, terminator included.
constexpr int HeaderFieldWidth = 257;
constexpr int TextFieldWidth = 4097;
constexpr int PathFieldWidth = 512; // SoundFile, SpareText4 and each SpareTexts entry

class File_Note : public NoteOptionFields<File_Note>
{
public:
    int32_t Number = 0;
    TColor BackgrColor = 0;
    TColor HeadColor = 0;
    TColor TextColor = 0;
    TDateTime AlarmTime = 0;
    TDateTime AlarmDate = 0;
    uint8_t KindBit0 = 0;
    uint8_t KindBit1 = 0;
    uint8_t KindBit2 = 0;
    NoteOptionsBlock Options{};
    std::array<QString, 3> SpareTexts;
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Width = 0;
    int32_t Height = 0;
    uint8_t OnTop = 0;
    uint8_t PlaySound = 0;
    QString SoundFile;
    uint8_t Vip = 0;
    QString Header;
    QString Text; // line breaks held as LF, stored as CR LF
    uint8_t UseSpare = 0;
    QString SpareText4;
    uint8_t Collapsed = 0;
    int32_t RemindCountdown = 0;
};

// Every field at its fixed offset, little-endian; gaps and reserved bytes zero.
void WriteFileNote(const File_Note &note, uint8_t out[FileNoteSize]);
// The reverse; Number and RemindCountdown are read as stored.
void ReadFileNote(const uint8_t in[FileNoteSize], File_Note &note);
