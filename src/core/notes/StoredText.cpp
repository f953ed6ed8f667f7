#include "notes/StoredText.h"

#include "platform/Codepage.h"

#include <algorithm>
#include <cstring>

namespace {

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

} // namespace

namespace StoredText {

QByteArray encode(const QString &text, int width, LineBreaks breaks)
{
    QByteArray bytes = (breaks == LineBreaks::CrLf ? withCrLf(text) : text).toUtf8();
    const qsizetype terminator = bytes.indexOf('\0');
    if (terminator >= 0)
        bytes.truncate(terminator);
    bytes.truncate(cutLength(bytes, width - 1));
    return bytes;
}

QString decode(const uint8_t *field, int width, LineBreaks breaks)
{
    const char *chars = reinterpret_cast<const char *>(field);
    const qsizetype limit = std::max(width - 1, 0);
    const void *zero = std::memchr(chars, 0, static_cast<size_t>(limit));
    const qsizetype length = zero ? static_cast<const char *>(zero) - chars : limit;
    QString text = Codepage::decodeStoredText(chars, length);
    if (breaks == LineBreaks::CrLf)
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return text;
}

QString fit(const QString &text, int width, LineBreaks breaks)
{
    QString fitted = QString::fromUtf8(encode(text, width, breaks));
    if (breaks == LineBreaks::CrLf)
        fitted.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return fitted;
}

void write(uint8_t *field, int width, const QString &text, LineBreaks breaks)
{
    const QByteArray bytes = encode(text, width, breaks);
    std::memcpy(field, bytes.constData(), static_cast<size_t>(bytes.size()));
    std::memset(field + bytes.size(), 0, static_cast<size_t>(width - bytes.size()));
}

} // namespace StoredText
