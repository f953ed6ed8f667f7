#include "platform/Codepage.h"

#include <cerrno>
#include <cstring>
#include <iconv.h>

namespace {

const char replacementUtf8[] = "\xEF\xBF\xBD"; // U+FFFD

// Length of the run of ASCII bytes at the start of data, eight at a time.
qsizetype asciiPrefixLength(const char *data, qsizetype size)
{
    constexpr uint64_t highBits = 0x8080808080808080ULL;
    qsizetype i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t word;
        std::memcpy(&word, data + i, sizeof word);
        if (word & highBits)
            break;
    }
    while (i < size && static_cast<unsigned char>(data[i]) < 0x80)
        ++i;
    return i;
}

// Length of the UTF-8 sequence starting at data[i], or 0 when it is not a
// well-formed one (overlong forms, surrogates and values past U+10FFFF are
// not UTF-8).
int utf8SequenceLength(const unsigned char *s, qsizetype i, qsizetype size)
{
    const unsigned char lead = s[i];
    int length;
    unsigned char low = 0x80, high = 0xBF; // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    if (i + length > size || s[i + 1] < low || s[i + 1] > high)
        return 0;
    for (int k = 2; k < length; ++k) {
        if ((s[i + k] & 0xC0) != 0x80)
            return 0;
    }
    return length;
}

const char *iconvName(int codePage)
{
    switch (codePage) {
    case Codepage::Windows1251:
        return "CP1251";
    case Codepage::Windows1252:
        return "CP1252";
    case Codepage::Gbk:
        return "CP936";
    default:
        return nullptr;
    }
}

// iconv descriptors are costly to open and not safe to share between
// threads, so each thread keeps its own, one per code page, for its lifetime.
class ConverterCache
{
public:
    ~ConverterCache()
    {
        for (const Slot &slot : entries) {
            if (slot.converter != invalid())
                iconv_close(slot.converter);
        }
    }

    iconv_t get(int codePage)
    {
        for (Slot &slot : entries) {
            if (slot.codePage == codePage || slot.codePage == 0) {
                if (slot.codePage == 0) {
                    slot.codePage = codePage;
                    slot.converter = open(codePage);
                }
                return slot.converter;
            }
        }
        return invalid();
    }

    static iconv_t invalid() { return reinterpret_cast<iconv_t>(-1); }

private:
    static iconv_t open(int codePage)
    {
        iconv_t converter = iconv_open("UTF-8", iconvName(codePage));
        if (converter == invalid() && codePage == Codepage::Gbk)
            converter = iconv_open("UTF-8", "GBK");
        return converter;
    }

    struct Slot
    {
        int codePage = 0;
        iconv_t converter = invalid();
    };
    Slot entries[3];
};

// Converts with iconv; a byte the code page does not define, or a multi-byte
// sequence cut short, becomes U+FFFD and conversion goes on with the next byte.
QString convert(iconv_t converter, const char *data, qsizetype size)
{
    // Every byte yields at most three bytes of UTF-8 in these code pages
    // (U+FFFD included), so one buffer of that size always suffices; a larger
    // need is still handled below.
    QByteArray out(size * 3 + 4, Qt::Uninitialized);
    char *in = const_cast<char *>(data);
    size_t inLeft = static_cast<size_t>(size);
    size_t written = 0;
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    while (inLeft > 0) {
        char *outPtr = out.data() + written;
        size_t outLeft = static_cast<size_t>(out.size()) - written;
        const size_t result = iconv(converter, &in, &inLeft, &outPtr, &outLeft);
        written = static_cast<size_t>(outPtr - out.data());
        if (result != static_cast<size_t>(-1))
            break;
        if (errno == E2BIG) {
            out.resize(out.size() * 2);
            continue;
        }
        // EILSEQ or EINVAL: replace one byte and start over after it.
        if (out.size() - static_cast<qsizetype>(written) < 3)
            out.resize(out.size() + 16);
        std::memcpy(out.data() + written, replacementUtf8, 3);
        written += 3;
        ++in;
        --inLeft;
        iconv(converter, nullptr, nullptr, nullptr, nullptr);
    }
    return QString::fromUtf8(out.constData(), static_cast<qsizetype>(written));
}

} // namespace

namespace Codepage {

bool isValidUtf8(const char *data, qsizetype size)
{
    const auto *s = reinterpret_cast<const unsigned char *>(data);
    qsizetype i = asciiPrefixLength(data, size);
    while (i < size) {
        if (s[i] < 0x80) {
            i += asciiPrefixLength(data + i, size - i);
            continue;
        }
        const int length = utf8SequenceLength(s, i, size);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

QString decode(const QByteArray &bytes, int codePage)
{
    const qsizetype ascii = asciiPrefixLength(bytes.constData(), bytes.size());
    if (ascii == bytes.size())
        return QString::fromLatin1(bytes);
    if (iconvName(codePage) == nullptr)
        return QString::fromUtf8(bytes);
    thread_local ConverterCache converters;
    const iconv_t converter = converters.get(codePage);
    if (converter == ConverterCache::invalid())
        return QString::fromLatin1(bytes); // no iconv module: keep every byte
    return QString::fromLatin1(bytes.constData(), ascii)
        + convert(converter, bytes.constData() + ascii, bytes.size() - ascii);
}

QString decodeStoredText(const char *data, qsizetype size, int legacyCodePage)
{
    if (asciiPrefixLength(data, size) == size)
        return QString::fromLatin1(data, size);
    if (isValidUtf8(data, size))
        return QString::fromUtf8(data, size);
    return decode(QByteArray::fromRawData(data, size), legacyCodePage);
}

std::optional<QByteArray> encode(const QString &text, int codePage)
{
    QByteArray utf8 = text.toUtf8();
    if (asciiPrefixLength(utf8.constData(), utf8.size()) == utf8.size())
        return utf8;
    const char *name = iconvName(codePage);
    if (!name)
        return std::nullopt;
    iconv_t converter = iconv_open(name, "UTF-8");
    if (converter == ConverterCache::invalid() && codePage == Gbk)
        converter = iconv_open("GBK", "UTF-8");
    if (converter == ConverterCache::invalid())
        return std::nullopt;
    // Two bytes at most per character in these code pages, and never more
    // than the UTF-8 form takes.
    QByteArray out(utf8.size() + 4, Qt::Uninitialized);
    char *in = utf8.data();
    size_t inLeft = static_cast<size_t>(utf8.size());
    char *outPtr = out.data();
    size_t outLeft = static_cast<size_t>(out.size());
    const size_t result = iconv(converter, &in, &inLeft, &outPtr, &outLeft);
    iconv_close(converter);
    // A positive result counts characters converted irreversibly.
    if (result != 0 || inLeft != 0)
        return std::nullopt;
    out.truncate(outPtr - out.data());
    return out;
}

} // namespace Codepage
