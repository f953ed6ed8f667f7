/*
 * Converts a note between its in-memory form and its stored record, and copies one in-memory note
 * onto another. The two converters share two templates that compile in either direction because
 * One_Note and File_Note use the same member names. Texts go through StoredText::Fit, so a
 * converted record already matches what a save and a load would give back. Assign instead copies
 * each field directly, texts uncut, and takes only name, size and style from the fonts.
 */
#include "notes/One_Note.h"

#include "notes/StoredText.h"

namespace {

using StoredText::LineBreaks;

// The fields both forms share, in the order of the record.
template <typename From, typename To>
void copyScalars(const From &from, To &to)
{
    // Texts are left to copyTexts. Fonts have no stored field, so neither template touches them,
    // and converting leaves a note's fonts as they were.
    to.Number = from.Number;
    to.BackgrColor = from.BackgrColor;
    to.HeadColor = from.HeadColor;
    to.TextColor = from.TextColor;
    to.AlarmTime = from.AlarmTime;
    to.AlarmDate = from.AlarmDate;
    to.KindBit0 = from.KindBit0;
    to.KindBit1 = from.KindBit1;
    to.KindBit2 = from.KindBit2;
    to.Options = from.Options;
    to.Left = from.Left;
    to.Top = from.Top;
    to.Height = from.Height;
    to.Width = from.Width;
    to.OnTop = from.OnTop;
    to.PlaySound = from.PlaySound;
    to.Vip = from.Vip;
    to.UseSpare = from.UseSpare;
    to.Collapsed = from.Collapsed;
    to.RemindCountdown = from.RemindCountdown;
}

// Texts as their stored fields hold them: cut to the field, up to a zero.
template <typename From, typename To>
void copyTexts(const From &from, To &to)
{
    // Each of the three spare texts is cut to the path width.
    for (int i = 0; i < 3; ++i)
        to.SpareTexts[i] = StoredText::Fit(from.SpareTexts[i], PathFieldWidth);
    to.SoundFile = StoredText::Fit(from.SoundFile, PathFieldWidth);
    to.Header = StoredText::Fit(from.Header, HeaderFieldWidth);
    // Only Text is fitted with the CrLf line-break mode; the other texts use Fit's default.
    to.Text = StoredText::Fit(from.Text, TextFieldWidth, LineBreaks::CrLf);
    to.SpareText4 = StoredText::Fit(from.SpareText4, PathFieldWidth);
}

} // namespace

One_Note &One_Note::Assign(const One_Note &source)
{
    // Self-assignment returns at once and leaves the record untouched.
    if (&source == this)
        return *this;
    Number = source.Number;
    BackgrColor = source.BackgrColor;
    HeadColor = source.HeadColor;
    TextColor = source.TextColor;
    AlarmTime = source.AlarmTime;
    AlarmDate = source.AlarmDate;
    KindBit0 = source.KindBit0;
    KindBit1 = source.KindBit1;
    KindBit2 = source.KindBit2;
    Options = source.Options;
    // Unlike the converters, Assign does not cut texts to their stored widths, so a long text
    // survives in full.
    SpareTexts = source.SpareTexts;
    Left = source.Left;
    Top = source.Top;
    Height = source.Height;
    Width = source.Width;
    OnTop = source.OnTop;
    PlaySound = source.PlaySound;
    SoundFile = source.SoundFile;
    Vip = source.Vip;
    UseSpare = source.UseSpare;
    Header = source.Header;
    Text = source.Text;
    SpareText4 = source.SpareText4;
    HeaderFont.AssignNameSizeStyle(source.HeaderFont);
    TextFont.AssignNameSizeStyle(source.TextFont);
    Collapsed = source.Collapsed;
    RemindCountdown = source.RemindCountdown;
    return *this;
}

void NoteToFileNote(const One_Note &note, File_Note &record)
{
    // Number travels with the other scalars; appendNode later overwrites it when the record is
    // added to a list.
    copyScalars(note, record);
    copyTexts(note, record);
}

void FileNoteToNote(const File_Note &record, One_Note &note)
{
    copyScalars(record, note);
    copyTexts(record, note);
}
