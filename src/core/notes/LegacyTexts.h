#pragma once
// Texts of a note that an older file held in a legacy code page (not
// UTF-8), each with the bytes it was read from and that code page. While a
// text reads as it did, it is written back as those very bytes: a note that
// filled its field in Windows-1252 is never cut by growing into UTF-8.

#include <QByteArray>
#include <QList>
#include <QString>

enum class TextField { SecondSpare, ThirdSpare, SoundFile, Header, Text, SpareText4 };

struct LegacyText
{
    QString text;     // as read, in the form the note holds it
    QByteArray bytes; // as stored, without the terminator
    int codePage = 0;
};

class LegacyTexts
{
public:
    void keep(TextField field, LegacyText text);
    // What was read into the field, or null when it was UTF-8.
    const LegacyText *of(TextField field) const;
    bool isEmpty() const { return m_entries.isEmpty(); }

private:
    struct Entry
    {
        TextField field;
        LegacyText text;
    };
    QList<Entry> m_entries;
};
