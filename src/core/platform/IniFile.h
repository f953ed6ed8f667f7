#pragma once
// An INI file read and written one key at a time, with the rules of the
// Windows profile functions that notes.cfg and language files were made for:
//  - sections and keys are matched without regard to case, blanks around
//    them ignored; a section or key that appears twice is found at its first
//    appearance;
//  - blanks around a value are dropped, and a pair of matching double or
//    single quotes around it is removed; values are cut at 2047 characters;
//  - integers: "0x"/"0X" on a value longer than two characters, or a leading
//    "$", mean hexadecimal; text that is no 32-bit integer gives the default;
//    hexadecimal values above 0x7FFFFFFF wrap to negative numbers (the 32-bit
//    pattern), so colours and hot keys written that way keep their bits;
//  - bools are integers (non-zero is true), written as "1"/"0";
//  - floats are written in general format with at most 15 significant digits
//    and no trailing zeros, with the user's decimal separator; they are read
//    with that separator or '.'; text that is no finite number gives the
//    default;
//  - hex bytes are two upper-case hex digits per byte; empty means no bytes;
//    on reading, a pair that is not two hex digits gives a 0 byte and an odd
//    last digit is dropped.
// The file is read once, when the object is made. Writing a key replaces its
// value where it stands; a new key goes after the last key of its section, a
// new section to the end of the file. Every write replaces the file
// atomically and keeps its line ends and any lines it does not understand.
// Written values are UTF-8; a line break in one becomes a space, and a value
// that would lose blanks or quotes on reading is written inside quotes.

#include "platform/Codepage.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <cstdint>

class IniFile
{
public:
    // Where the code page applies: to the whole file when it is not valid
    // UTF-8 (a language file is in one code page), or to each line that is
    // not (notes.cfg holds the values we write in UTF-8 next to lines an
    // older program wrote in its code page).
    enum class LegacyScope { WholeFile, EachLine };

    // codePage says how to read values that are not valid UTF-8 (language
    // files come in their language's code page). Written values are always
    // UTF-8. A missing file reads as empty.
    explicit IniFile(QString path, int codePage = Codepage::Utf8, LegacyScope scope = LegacyScope::WholeFile);
    // A file held in memory only: the same rules, and writes change only
    // content().
    static IniFile fromBytes(const QByteArray &bytes, int codePage = Codepage::Utf8,
                             LegacyScope scope = LegacyScope::WholeFile);

    // The bytes the file has (or would have, in memory) after the writes.
    QByteArray content() const;

    QString fileName() const { return path; }
    // Why the file, which is there, could not be read (not a regular file,
    // larger than MaxFileBytes, its rights...); empty when it was read or
    // is missing. Such a file is never written over.
    QString readError() const { return m_readError; }
    // Configuration and language files are a few kilobytes; a larger file
    // is refused unread rather than costing the start seconds and memory.
    static constexpr int64_t MaxFileBytes = 1024 * 1024;

    bool hasKey(const QString &section, const QString &key) const;
    QString readString(const QString &section, const QString &key, const QString &defaultValue) const;
    // The value as it reads when its line, unless it is valid UTF-8, is taken
    // in codePage: a name stored in one of several code pages is matched in
    // each.
    QString readStringAs(const QString &section, const QString &key, const QString &defaultValue,
                         int codePage) const;
    int readInteger(const QString &section, const QString &key, int defaultValue) const;
    bool readBool(const QString &section, const QString &key, bool defaultValue) const;
    double readFloat(const QString &section, const QString &key, double defaultValue) const;
    QByteArray readHexBytes(const QString &section, const QString &key) const;

    // Each returns false, leaving the file on disk and the values read
    // unchanged, when the file could not be written, or when it existed but
    // could not be read (a file we could not see is never replaced).
    bool writeString(const QString &section, const QString &key, const QString &value);
    bool writeInteger(const QString &section, const QString &key, int value);
    bool writeBool(const QString &section, const QString &key, bool value);
    bool writeFloat(const QString &section, const QString &key, double value);
    bool writeHexBytes(const QString &section, const QString &key, const QByteArray &bytes);

    // Gathers the writes that follow in memory and replaces the file once, at
    // endUpdate(), still atomically: a save of many keys then costs one flush
    // to disk instead of one per key. endUpdate() returns false, leaving the
    // file and the values read as they were before beginUpdate(), when the
    // file cannot be written. Outside an update every write replaces the file.
    void beginUpdate();
    bool endUpdate();

    // The value rules on their own, for tests and for other readers.
    static bool parseInteger(const QString &text, int &value);
    static bool parseFloat(const QString &text, double &value);
    static QString formatFloat(double value);

private:
    enum class LineKind { Other, Section, key };
    struct Line
    {
        QByteArray raw;  // the bytes as they stand in the file, line end included
        QString text;    // decoded, without the line end
        LineKind kind = LineKind::Other;
        QString name;    // case-folded section or key name
    };

    IniFile() = default;
    static Line makeLine(QByteArray raw, QString text);
    void load();
    void parse(QByteArray bytes);
    qsizetype findSection(const QString &foldedSection) const;
    qsizetype findKey(qsizetype sectionLine, const QString &foldedKey) const;
    const Line *findKeyLine(const QString &section, const QString &key) const;
    Line addedLine(const QString &text) const; // ends with the file's line end
    void endLine(Line &line) const;
    void appendSection(QList<Line> &updated, const QString &section, const QString &keyLine) const;
    static void replaceValue(Line &line, const QString &value);
    void insertKey(QList<Line> &updated, qsizetype sectionLine, const QString &keyLine) const;
    bool store(QList<Line> updated);
    bool writeContent(const QList<Line> &content) const;
    void reindex();

    QString path;
    int codePage = Codepage::Utf8;
    LegacyScope legacyScope = LegacyScope::WholeFile;
    bool inMemory = false;
    QByteArray byteOrderMark; // kept in front of the first line
    QByteArray newLine;       // the file's dominant line end, for added lines
    bool unreadable = false;  // the file exists but could not be read
    QString m_readError;
    QList<Line> lines;
    // Where each section (its first occurrence) and each of its keys stand,
    // so a language file of thousands of rows reads in linear time.
    QHash<QString, qsizetype> sectionLines;
    QHash<QString, qsizetype> keyLines; // section + '\0' + key, both folded
    bool updating = false;
    bool pendingWrite = false;
    QList<Line> linesBeforeUpdate;
};
