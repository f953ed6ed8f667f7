/*
 * Fills a note record with factory values, then builds the starting template from those values
 * with its alignment set on top; colours come from scheme 0 and the position from the work area.
 */
#include "rules/FactoryNote.h"

#include "notes/Note.h"
#include "settings/Settings.h"

void setFactoryValues(Note &note, const Settings &vars, QSize workArea)
{
    note.number = 0;
    note.backgrColor = vars.colorSchemes[0].backgrColor;
    note.headColor = vars.colorSchemes[0].headColor;
    note.textColor = vars.colorSchemes[0].textColor;
    // For a 1920x1080 work area the note starts at left 480, top 270.
    note.left = workArea.width() / 4;
    note.top = workArea.height() / 4;
    // A height below 3 is read as a size code, so 0 takes the first share of the screen rather
    // than zero pixels.
    note.width = note.height = 0;
    note.onTop = true;
    note.playSound = false;
    note.soundFile.clear();
    note.vip = false;
    note.useSpare = false;
    note.spareText4.clear();
    note.header.clear();
    note.text.clear();
    note.alarmDate = note.alarmTime = now();
    note.alarmKind = AlarmKind::Now;
    note.id = NoteId();
    note.options.fill(0);
    for (QString &spare : note.spareTexts)
        spare.clear();
    note.headerFont.name = note.textFont.name = QStringLiteral("Comic Sans MS");
    note.headerFont.size = 12;
    note.textFont.size = 10;
    note.headerFont.style = note.textFont.style = FontStyle{};
    note.collapsed = false;
    note.remindCountdown = -1;
    note.setAddModDate(1);
}

Note startingDefaultNote(const Settings &vars, QSize workArea)
{
    Note note;
    setFactoryValues(note, vars, workArea);
    note.setAlignSet(1);
    note.setHeadAlign(2);
    note.setTextAlign(1);
    return note;
}
