#include "notes/StoredText.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

using StoredText::LineBreaks;

bool isContinuationByte(char c)
{
    return (static_cast<uint8_t>(c) & 0xC0) == 0x80;
}

// Length of the longest prefix of at most `limit` bytes that ends on a
// character boundary and does not split a CR LF pair.
qsizetype cutLength(const QByteArray &bytes, qsizetype limit)
{
    if (bytes.size() <= limit)
        return bytes.size();
    qsizetype length = limit;
    while (length > 0 && isContinuationByte(bytes[length]))
        --length;
    if (length > 0 && bytes[length - 1] == '\r' && bytes[length] == '\n')
        --length;
    return length;
}

QString withCrLf(const QString &text)
{
    QString normalised = text;
    normalised.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normalised.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return normalised;
}

QString inMemory(QString text, LineBreaks breaks)
{
    if (breaks == LineBreaks::CrLf)
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return text;
}

// The text as it goes to disk, before any cut; up to a zero character,
// which would end the field early.
struct Encoding
{
    QByteArray bytes;
    int codePage = Codepage::Utf8;
    bool whole = true; // nothing was left out
};

// An unchanged legacy text keeps its bytes; otherwise UTF-8, unless only
// the text's old code page still holds it whole.
Encoding chooseEncoding(const QString &text, qsizetype room, LineBreaks breaks, const LegacyText *legacy)
{
    if (legacy && legacy->text == text)
        return {legacy->bytes, legacy->codePage, true};
    const QString stored = breaks == LineBreaks::CrLf ? withCrLf(text) : text;
    Encoding utf8{stored.toUtf8(), Codepage::Utf8, true};
    const qsizetype zero = utf8.bytes.indexOf('\0');
    if (zero >= 0) {
        utf8.bytes.truncate(zero);
        utf8.whole = false;
    }
    if (!utf8.whole || utf8.bytes.size() <= room || !legacy)
        return utf8;
    const std::optional<QByteArray> old = Codepage::encode(stored, legacy->codePage);
    // Bytes that would read as UTF-8 would come back as other letters.
    if (old && old->size() <= room && !Codepage::isValidUtf8(*old))
        return {*old, legacy->codePage, true};
    return utf8;
}

} // namespace

namespace StoredText {

QByteArray encode(const QString &text, int width, LineBreaks breaks, const LegacyText *legacy)
{
    Encoding chosen = chooseEncoding(text, width - 1, breaks, legacy);
    chosen.bytes.truncate(cutLength(chosen.bytes, width - 1));
    return chosen.bytes;
}

qsizetype storedSize(const QString &text, LineBreaks breaks, const LegacyText *legacy)
{
    if (legacy && legacy->text == text)
        return legacy->bytes.size();
    const Encoding utf8 = chooseEncoding(text, std::numeric_limits<qsizetype>::max(), breaks, nullptr);
    if (!legacy)
        return utf8.bytes.size();
    return chooseEncoding(text, utf8.bytes.size() - 1, breaks, legacy).bytes.size();
}

QString decode(const uint8_t *field, int width, LineBreaks breaks, int legacyCodePage, LegacyText *legacy)
{
    const char *chars = reinterpret_cast<const char *>(field);
    const qsizetype limit = std::max(width - 1, 0);
    const void *zero = std::memchr(chars, 0, static_cast<size_t>(limit));
    const qsizetype length = zero ? static_cast<const char *>(zero) - chars : limit;
    const QString text = inMemory(Codepage::decodeStoredText(chars, length, legacyCodePage), breaks);
    if (legacy && !Codepage::isValidUtf8(chars, length))
        *legacy = LegacyText{text, QByteArray(chars, length), legacyCodePage};
    return text;
}

QString fit(const QString &text, int width, LineBreaks breaks, const LegacyText *legacy)
{
    Encoding chosen = chooseEncoding(text, width - 1, breaks, legacy);
    if (chosen.codePage != Codepage::Utf8)
        return inMemory(Codepage::decode(chosen.bytes, chosen.codePage), breaks);
    chosen.bytes.truncate(cutLength(chosen.bytes, width - 1));
    return inMemory(QString::fromUtf8(chosen.bytes), breaks);
}

void write(uint8_t *field, int width, const QString &text, LineBreaks breaks, const LegacyText *legacy)
{
    const QByteArray bytes = encode(text, width, breaks, legacy);
    std::memcpy(field, bytes.constData(), static_cast<size_t>(bytes.size()));
    std::memset(field + bytes.size(), 0, static_cast<size_t>(width - bytes.size()));
}

} // namespace StoredText
