#pragma once
// One note as the program works with it in memory: in a dialog, in a note
// window, or as the template for new notes. The notes list keeps the stored
// form, File_Note; the two conversions below move a note between them.

#include "notes/File_Note.h"
#include "notes/NoteOptionFields.h"
#include "platform/Color.h"
#include "platform/DateTime.h"
#include "platform/Font.h"

#include <QString>
#include <array>
#include <cstdint>

class One_Note : public NoteOptionFields<One_Note>
{
public:
    // Copies every field of source; of the fonts only style, name and size,
    // so this record's font colours and character sets stay. Assigning a
    // record to itself does nothing.
    One_Note &Assign(const One_Note &source);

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
    int32_t Width = 0;  // pixels, or a size code while Height < 3
    int32_t Height = 0;
    uint8_t OnTop = 0;
    uint8_t PlaySound = 0;
    QString SoundFile;
    uint8_t Vip = 0;
    QString Header;
    QString Text; // line breaks as LF
    uint8_t UseSpare = 0;
    QString SpareText4;
    TFont HeaderFont;
    TFont TextFont;
    uint8_t Collapsed = 0;
    int32_t RemindCountdown = -1; // -1: no countdown
};

// Fills the stored form; texts are cut to what their stored fields hold, so
// the record equals what a save and a load give back. Fonts are not stored.
void NoteToFileNote(const One_Note &note, File_Note &record);
// The reverse; the note's fonts are left as they are.
void FileNoteToNote(const File_Note &record, One_Note &note);
