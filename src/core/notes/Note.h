#pragma once
// One note as the program works with it in memory: in a dialog, in a note
// window, or as the template for new notes. The notes list keeps the stored
// form, StoredNote; the two conversions below move a note between them.

#include "notes/StoredNote.h"
#include "notes/NoteOptionFields.h"
#include "platform/Color.h"
#include "platform/DateTime.h"
#include "platform/Font.h"

#include <QString>
#include <array>
#include <cstdint>

class Note : public NoteOptionFields<Note>
{
public:
    // Copies every field of source; of the fonts only style, name and size,
    // so this record's font colours and character sets stay. Assigning a
    // record to itself does nothing.
    Note &assign(const Note &source);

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
    int32_t width = 0;  // pixels, or a size code while Height < 3
    int32_t height = 0;
    uint8_t onTop = 0;
    uint8_t playSound = 0;
    QString soundFile;
    uint8_t vip = 0;
    QString header;
    QString text; // line breaks as LF
    uint8_t useSpare = 0;
    QString spareText4;
    FontSpec headerFont;
    FontSpec textFont;
    uint8_t collapsed = 0;
    int32_t remindCountdown = -1; // -1: no countdown
    // Texts an older file held in a legacy code page (see StoredNote).
    LegacyTexts legacyTexts;
};

// Fills the stored form; texts are cut to what their stored fields hold, so
// the record equals what a save and a load give back. Fonts are not stored.
void noteToStored(const Note &note, StoredNote &record);
// The reverse; the note's fonts are left as they are.
void storedToNote(const StoredNote &record, Note &note);
