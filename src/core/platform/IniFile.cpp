/*
 * Holds an INI file as a list of lines, each with its raw bytes and its decoded text, so a write
 * rewrites only the line it touches and every other line goes back byte for byte. parse splits the
 * bytes at LF, decodes each line in UTF-8 or the legacy code page, and classifies it as a section,
 * a key or other. reindex then maps folded section names, and section-plus-key names, to their
 * first lines. Reads look up a line through findKeyLine and parse its value. Writes change a copy
 * of the lines, which store writes out and only then adopts. Between beginUpdate and endUpdate the
 * writes are gathered into one, and a failed write rolls back the whole batch.
 */
#include "platform/IniFile.h"

#include "platform/FileRead.h"
#include "platform/SafeFile.h"

#include <QLocale>

#include <cmath>
#include <cstdint>

namespace {

// Values read back are cut to this many UTF-16 units.
constexpr qsizetype MaxValueLength = 2047;
// A UTF-8 byte order mark is stripped on parsing and put back in front of every write.
const QByteArray Utf8ByteOrderMark("\xEF\xBB\xBF");

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Only spaces and tabs are trimmed; other whitespace stays part of a name or value.
QStringView trimBlanks(QStringView text)
{
    while (!text.isEmpty() && isBlank(text.front()))
        text = text.mid(1);
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    return text;
}

// Case folding makes "Main" and "MAIN" the same section or key.
QString foldName(const QString &name)
{
    return trimBlanks(name).toString().toCaseFolded();
}

bool isQuote(QChar c)
{
    return c == u'"' || c == u'\'';
}

QStringView unquote(QStringView value)
{
    // Both ends must hold the same quote character; `"a'` and a lone `"` stay as they are.
    if (value.size() >= 2 && isQuote(value.front()) && value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

// Where the value of a key line starts: after the first '=' and the blanks
// that follow it. Works alike on the bytes and on the decoded text, since
// '=' and blanks are single bytes in every code page read here.
template<typename text>
qsizetype valueStart(const text &line)
{
    // With no '=' this gives 0; e.g. "key = value" gives index 5, the 'v'.
    qsizetype i = line.indexOf('=') + 1;
    while (i < line.size() && isBlank(line.at(i)))
        ++i;
    return i;
}

QByteArray lineEndOf(const QByteArray &raw)
{
    // CR LF is tested first, since a line ending in CR LF also ends in LF.
    if (raw.endsWith("\r\n"))
        return QByteArrayLiteral("\r\n");
    if (raw.endsWith('\n'))
        return QByteArrayLiteral("\n");
    // A bare CR can end only a file's last line, because lines are split at LF.
    if (raw.endsWith('\r'))
        return QByteArrayLiteral("\r");
    return QByteArray();
}

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

bool parseHex(QStringView digits, int &value)
{
    if (digits.isEmpty())
        return false;
    uint64_t number = 0;
    for (QChar c : digits) {
        const int digit = hexDigit(c);
        if (digit < 0)
            return false;
        number = number * 16 + static_cast<uint64_t>(digit);
        // Anything over 32 bits is refused, whatever the number of digits.
        if (number > UINT32_MAX)
            return false;
    }
    // The 32-bit pattern is kept; e.g. "FFFFFFFF" gives -1.
    value = static_cast<int>(static_cast<uint32_t>(number)); // 32-bit pattern
    return true;
}

bool parseDecimal(QStringView text, int &value)
{
    const bool negative = !text.isEmpty() && text.front() == u'-';
    if (!text.isEmpty() && (text.front() == u'-' || text.front() == u'+'))
        text = text.mid(1);
    if (text.isEmpty())
        return false;
    // A negative value may go one past INT32_MAX, so "-2147483648" is accepted.
    const int64_t limit = negative ? -int64_t(INT32_MIN) : INT32_MAX;
    int64_t number = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
        number = number * 10 + (c.unicode() - u'0');
        if (number > limit)
            return false;
    }
    value = static_cast<int>(negative ? -number : number);
    return true;
}

// Line breaks in a written name or value would split its line.
QString withoutLineBreaks(QString text)
{
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    return text;
}

// A value that reading would change (blanks at its ends, or a pair of
// matching quotes around it) is written inside quotes, which reading removes.
QString valueToWrite(const QString &value)
{
    QString text = withoutLineBreaks(value);
    if (text.isEmpty())
        return text;
    const bool blankEnds = isBlank(text.front()) || isBlank(text.back());
    // unquote changes the size only for a quoted pair; e.g. `"x"` is written as `""x""`, which
    // reads back as `"x"`, and " a" is written as `" a"`.
    if (blankEnds || unquote(text).size() != text.size())
        return u'"' + text + u'"';
    return text;
}

// The code page of one line: UTF-8 when it is valid UTF-8.
int pageOf(const QByteArray &line, int legacyCodePage)
{
    // Pure ASCII counts as valid UTF-8.
    return Codepage::isValidUtf8(line) ? Codepage::Utf8 : legacyCodePage;
}

// The value of a key line: after the '=', blanks around it dropped, a pair
// of matching quotes removed, cut at MaxValueLength characters.
QString valueOf(const QString &lineText)
{
    // Called only for key lines, so the '=' is present.
    const QStringView afterEquals = QStringView(lineText).mid(lineText.indexOf(u'=') + 1);
    QStringView value = unquote(trimBlanks(afterEquals));
    if (value.size() > MaxValueLength) {
        value = value.left(MaxValueLength);
        // A cut right after a high surrogate would leave half a pair, so that unit is dropped too.
        if (value.back().isHighSurrogate())
            value.chop(1); // never leave half a character
    }
    return value.toString();
}

} // namespace

IniFile::IniFile(QString path, int codePage, LegacyScope scope)
    : path(std::move(path)), codePage(codePage), legacyScope(scope)
{
    // The file is read at once; a failure is recorded in unreadable and m_readError rather than
    // thrown.
    load();
}

IniFile::Line IniFile::makeLine(QByteArray raw, QString text)
{
    Line line{std::move(raw), std::move(text), LineKind::Other, QString()};
    const QStringView trimmed = trimBlanks(line.text);
    // The first ']' from the end closes the name, and anything after it is ignored; "[]" gives an
    // empty section name.
    if (trimmed.startsWith(u'[')) {
        const qsizetype close = trimmed.lastIndexOf(u']');
        if (close > 0) {
            line.kind = LineKind::Section;
            line.name = trimBlanks(trimmed.mid(1, close - 1)).toString().toCaseFolded();
            return line;
        }
    }
    const qsizetype equals = line.text.indexOf(u'=');
    // A line starting with ';' stays a comment even if it holds '='; section lines are recognised
    // before this test.
    if (equals >= 0 && !trimmed.startsWith(u';')) {
        line.kind = LineKind::key;
        line.name = trimBlanks(QStringView(line.text).left(equals)).toString().toCaseFolded();
    }
    return line;
}

IniFile IniFile::fromBytes(const QByteArray &bytes, int codePage, LegacyScope scope)
{
    IniFile ini;
    ini.codePage = codePage;
    ini.legacyScope = scope;
    // In-memory files take writes into their lines but never write to disk.
    ini.inMemory = true;
    ini.parse(bytes);
    return ini;
}

void IniFile::load()
{
    newLine = QByteArrayLiteral("\n");
    FileReadResult file = FileRead::readWhole(path, MaxFileBytes);
    // A missing file stays empty and writable, so the first write creates it.
    if (file.status == FileReadResult::Status::Missing)
        return;
    if (!file.isRead()) {
        // This flag makes every later write fail, so the unseen content is not overwritten.
        unreadable = true;
        m_readError = file.error;
        return;
    }
    parse(std::move(file.bytes));
}

void IniFile::parse(QByteArray bytes)
{
    newLine = QByteArrayLiteral("\n");
    // The byte order mark goes before the UTF-8 test, so its bytes do not take part in it.
    if (bytes.startsWith(Utf8ByteOrderMark)) {
        byteOrderMark = Utf8ByteOrderMark;
        bytes.remove(0, Utf8ByteOrderMark.size());
    }
    const int filePage = Codepage::isValidUtf8(bytes) ? Codepage::Utf8 : codePage;
    int crlfCount = 0, lfCount = 0;
    for (qsizetype start = 0; start < bytes.size();) {
        const qsizetype newLineAt = bytes.indexOf('\n', start);
        // Each line keeps its LF; the last line may have none.
        const qsizetype end = newLineAt < 0 ? bytes.size() : newLineAt + 1;
        QByteArray raw = bytes.mid(start, end - start);
        const QByteArray lineEnd = lineEndOf(raw);
        if (lineEnd == "\r\n")
            ++crlfCount;
        else if (lineEnd == "\n")
            ++lfCount;
        const QByteArray content = raw.left(raw.size() - lineEnd.size());
        // With per-line scope, a file mixing UTF-8 and legacy lines reads each line in its own
        // encoding.
        const int page = legacyScope == LegacyScope::WholeFile ? filePage : pageOf(content, codePage);
        QString text = Codepage::decode(content, page);
        lines.append(makeLine(std::move(raw), std::move(text)));
        start = end;
    }
    // Lines added later use the more common line end; a tie, or a file without line ends, keeps
    // LF.
    if (crlfCount > lfCount)
        newLine = QByteArrayLiteral("\r\n");
    reindex();
}

qsizetype IniFile::findSection(const QString &foldedSection) const
{
    return sectionLines.value(foldedSection, -1);
}

qsizetype IniFile::findKey(qsizetype sectionLine, const QString &foldedKey) const
{
    // The NUL between section and key keeps "a" + "bc" apart from "ab" + "c".
    return keyLines.value(lines[sectionLine].name + QChar(0) + foldedKey, -1);
}

// Only the first occurrence of a section counts, and within it the first
// occurrence of a key; keys before any section are not read.
void IniFile::reindex()
{
    sectionLines.clear();
    keyLines.clear();
    QString section;
    bool firstOccurrence = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const Line &line = lines[i];
        if (line.kind == LineKind::Section) {
            section = line.name;
            // Keys under a repeated section header are not indexed, and neither are keys before
            // the first header, since the flag starts false.
            firstOccurrence = !sectionLines.contains(section);
            if (firstOccurrence)
                sectionLines.insert(section, i);
        } else if (line.kind == LineKind::key && firstOccurrence) {
            const QString name = section + QChar(0) + line.name;
            if (!keyLines.contains(name))
                keyLines.insert(name, i);
        }
    }
}

const IniFile::Line *IniFile::findKeyLine(const QString &section, const QString &key) const
{
    const qsizetype sectionLine = findSection(foldName(section));
    if (sectionLine < 0)
        return nullptr;
    const qsizetype keyLine = findKey(sectionLine, foldName(key));
    return keyLine < 0 ? nullptr : &lines[keyLine];
}

bool IniFile::hasKey(const QString &section, const QString &key) const
{
    return findKeyLine(section, key) != nullptr;
}

QString IniFile::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    const Line *line = findKeyLine(section, key);
    return line ? valueOf(line->text) : defaultValue;
}

QString IniFile::readStringAs(const QString &section, const QString &key, const QString &defaultValue,
                              int codePage) const
{
    const Line *line = findKeyLine(section, key);
    if (line == nullptr)
        return defaultValue;
    // The raw bytes are decoded again with the given code page; a line that is valid UTF-8 still
    // reads as UTF-8.
    const QByteArray content = line->raw.left(line->raw.size() - lineEndOf(line->raw).size());
    return valueOf(Codepage::decode(content, pageOf(content, codePage)));
}

int IniFile::readInteger(const QString &section, const QString &key, int defaultValue) const
{
    int value;
    // A missing key or a value that is not an integer gives the default.
    return parseInteger(readString(section, key, QString()), value) ? value : defaultValue;
}

bool IniFile::readBool(const QString &section, const QString &key, bool defaultValue) const
{
    // Any non-zero integer reads as true; text such as "yes" falls back to the default.
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

double IniFile::readFloat(const QString &section, const QString &key, double defaultValue) const
{
    double value;
    return parseFloat(readString(section, key, QString()), value) ? value : defaultValue;
}

QByteArray IniFile::readHexBytes(const QString &section, const QString &key) const
{
    const QString text = readString(section, key, QString());
    // An odd trailing digit is dropped, and a pair holding a non-hex character stays zero; e.g.
    // "4G41" gives 0x00 0x41.
    QByteArray bytes(text.size() / 2, '\0');
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const int high = hexDigit(text[2 * i]);
        const int low = hexDigit(text[2 * i + 1]);
        if (high >= 0 && low >= 0)
            bytes[i] = static_cast<char>(high * 16 + low);
    }
    return bytes;
}

bool IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    if (unreadable)
        return false; // never replace a file whose content we could not see
    const QString cleanSection = withoutLineBreaks(section);
    const QString cleanKey = withoutLineBreaks(key);
    const QString cleanValue = valueToWrite(value);
    const QString keyLine = cleanKey + u'=' + cleanValue;
    // The changes go to a copy, so a failed write leaves the lines as they were.
    QList<Line> updated = lines;
    const qsizetype sectionLine = findSection(foldName(cleanSection));
    if (sectionLine < 0) {
        appendSection(updated, cleanSection, keyLine);
        return store(std::move(updated));
    }
    const qsizetype existing = findKey(sectionLine, foldName(cleanKey));
    // Only the first occurrence of the key in the first occurrence of the section is changed.
    if (existing >= 0)
        replaceValue(updated[existing], cleanValue);
    else
        insertKey(updated, sectionLine, keyLine);
    return store(std::move(updated));
}

IniFile::Line IniFile::addedLine(const QString &text) const
{
    // Added lines are always UTF-8, whatever the file's code page, and end in the file's usual
    // line end.
    return makeLine(text.toUtf8() + newLine, text);
}

// A line that gets a successor must end with a line end of its own.
void IniFile::endLine(Line &line) const
{
    // A line ending in a bare CR gets an LF, which makes it a CR LF line.
    if (line.raw.endsWith('\r'))
        line.raw += '\n';
    else if (!line.raw.endsWith('\n'))
        line.raw += newLine;
}

void IniFile::appendSection(QList<Line> &updated, const QString &section, const QString &keyLine) const
{
    // A blank line goes before the new section unless the file already ends with one.
    if (!updated.isEmpty()) {
        endLine(updated.last());
        if (!trimBlanks(updated.last().text).isEmpty())
            updated.append(addedLine(QString()));
    }
    updated.append(addedLine(u'[' + section + u']'));
    updated.append(addedLine(keyLine));
}

// Keeps the key as it is spelled, the blanks around '=' and the line end.
void IniFile::replaceValue(Line &line, const QString &value)
{
    // The bytes up to the value are kept, including the key's spelling and blanks, and the new
    // value goes in as UTF-8.
    QByteArray raw = line.raw.left(valueStart(line.raw)) + value.toUtf8() + lineEndOf(line.raw);
    QString text = line.text.left(valueStart(line.text)) + value;
    line = makeLine(std::move(raw), std::move(text));
}

void IniFile::insertKey(QList<Line> &updated, qsizetype sectionLine, const QString &keyLine) const
{
    qsizetype after = sectionLine;
    // The new key goes after the section's last key, or right after its header when it has none;
    // blank and comment lines after that stay below it.
    for (qsizetype i = sectionLine + 1; i < updated.size() && updated[i].kind != LineKind::Section; ++i) {
        if (updated[i].kind == LineKind::key)
            after = i;
    }
    endLine(updated[after]);
    updated.insert(after + 1, addedLine(keyLine));
}

bool IniFile::store(QList<Line> updated)
{
    // Inside an update the change is only marked for later writing, and the lines are adopted at
    // once.
    if (updating)
        pendingWrite = true;
    else if (!writeContent(updated))
        return false;
    lines = std::move(updated);
    // Inserted lines shift indices, so the index is rebuilt.
    reindex();
    return true;
}

bool IniFile::writeContent(const QList<Line> &content) const
{
    if (inMemory)
        return true;
    QByteArray bytes = byteOrderMark;
    for (const Line &line : content)
        bytes += line.raw;
    // On false, store returns without adopting the updated lines.
    return SafeFile::writeAtomically(path, bytes);
}

QByteArray IniFile::content() const
{
    QByteArray bytes = byteOrderMark;
    for (const Line &line : lines)
        bytes += line.raw;
    return bytes;
}

void IniFile::beginUpdate()
{
    // Updates do not nest; a second begin is ignored, and one endUpdate ends the batch.
    if (updating)
        return;
    updating = true;
    // Snapshot restored if the batched write fails.
    linesBeforeUpdate = lines;
}

bool IniFile::endUpdate()
{
    if (!updating)
        return true;
    updating = false;
    QList<Line> before = std::move(linesBeforeUpdate);
    linesBeforeUpdate.clear();
    // When no write happened inside the update, nothing goes to disk.
    if (!pendingWrite)
        return true;
    pendingWrite = false;
    if (writeContent(lines))
        return true;
    // A failed write undoes every change made since beginUpdate.
    lines = std::move(before);
    reindex();
    return false;
}

bool IniFile::writeInteger(const QString &section, const QString &key, int value)
{
    return writeString(section, key, QString::number(value));
}

bool IniFile::writeBool(const QString &section, const QString &key, bool value)
{
    return writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool IniFile::writeFloat(const QString &section, const QString &key, double value)
{
    return writeString(section, key, formatFloat(value));
}

bool IniFile::writeHexBytes(const QString &section, const QString &key, const QByteArray &bytes)
{
    // Upper-case hex, two digits per byte, in the form readHexBytes reads back.
    return writeString(section, key, QString::fromLatin1(bytes.toHex().toUpper()));
}

bool IniFile::parseInteger(const QString &text, int &value)
{
    const QStringView trimmed = trimBlanks(text);
    // A "0x" with no digits after it falls through to decimal parsing and fails; e.g. "$FF" and
    // "0xff" both give 255.
    if (trimmed.size() > 2 && trimmed[0] == u'0' && (trimmed[1] == u'x' || trimmed[1] == u'X'))
        return parseHex(trimmed.mid(2), value);
    if (trimmed.startsWith(u'$'))
        return parseHex(trimmed.mid(1), value);
    return parseDecimal(trimmed, value);
}

bool IniFile::parseFloat(const QString &text, double &value)
{
    const QString trimmed = trimBlanks(text).toString();
    if (trimmed.isEmpty())
        return false;
    QLocale locale = QLocale::system();
    // Rejecting group separators keeps "1,234" from reading as 1234 in a locale that groups with
    // commas.
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    double number = locale.toDouble(trimmed, &ok);
    // The C locale is the fallback, so values with a '.' decimal point still read under a comma
    // locale.
    if (!ok) {
        QLocale c = QLocale::c();
        c.setNumberOptions(QLocale::RejectGroupSeparator);
        number = c.toDouble(trimmed, &ok);
    }
    // Infinity and NaN are refused, which leaves the caller's default in place.
    if (!ok || !std::isfinite(number))
        return false;
    value = number;
    return true;
}

QString IniFile::formatFloat(double value)
{
    QLocale locale = QLocale::system();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // Fifteen significant digits in the system locale, which parseFloat tries first when reading.
    return locale.toString(value, 'g', 15);
}
