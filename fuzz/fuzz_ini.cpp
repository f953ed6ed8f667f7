// Feeds arbitrary bytes to IniFile as a configuration or language file held
// in memory, read in the code pages 1252 and 936 (and line by line, as
// notes.cfg is read), then writes one key chosen by the input.
// Checked:
//  - no read returns more than 2047 characters, and hex bytes are half the
//    length of their text;
//  - the key written reads back as written (line breaks made spaces), and
//    typed values read back as their own formatting parses;
//  - a write changes no other key;
//  - a fresh reader of the bytes written sees what the writer holds in memory
//    (when the file was UTF-8, or is still in its code page and the line
//    written is ASCII: names and values are written as UTF-8; read line by
//    line, always).

#include "FuzzSupport.h"
#include "platform/Codepage.h"
#include "platform/IniFile.h"

#include <QStringList>

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// The probes: a plain name, one with a blank inside, one that folds outside
// ASCII (for keys, a digit) and one a file seldom has, so that writes append
// too. Every probe is read some seven times per input, so the grid stays
// small enough for thousands of inputs a second.
const QStringList &Sections()
{
    static const QStringList names = {QStringLiteral("General"), QStringLiteral("Header Font"),
                                      QStringLiteral(u"Général"), QStringLiteral("New Section")};
    return names;
}

const QStringList &Keys()
{
    static const QStringList names = {QStringLiteral("Name"), QStringLiteral("0"),
                                      QStringLiteral("Remind Interval"), QStringLiteral("New Key")};
    return names;
}

// Everything the probe keys read as text, checking the bounds on the way;
// typed also runs the typed readers over every probe the file has.
QStringList ReadAll(const IniFile &ini, bool typed)
{
    QStringList values;
    values.reserve(Sections().size() * Keys().size());
    for (const QString &section : Sections()) {
        for (const QString &key : Keys()) {
            const QString value = ini.readString(section, key, QStringLiteral("<missing>"));
            Check(value.size() <= 2047);
            values.append(value);
            if (!typed)
                continue;
            if (!ini.hasKey(section, key)) {
                Check(value == QStringLiteral("<missing>"));
                continue;
            }
            Check(ini.readHexBytes(section, key).size() == value.size() / 2);
            const int number = ini.readInteger(section, key, 7);
            int parsed = 0;
            Check(IniFile::parseInteger(value, parsed) ? number == parsed : number == 7);
            const double real = ini.readFloat(section, key, 0.5);
            Check(std::isfinite(real));
            (void)ini.readBool(section, key, true);
        }
    }
    return values;
}

// What readString gives back for a written string.
QString Expected(QString value)
{
    value.replace(u'\r', u' ');
    value.replace(u'\n', u' ');
    if (value.size() > 2047) {
        value.truncate(2047);
        if (value.back().isHighSurrogate())
            value.chop(1);
    }
    return value;
}

bool IsAscii(const QString &text)
{
    for (QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

struct Choice
{
    int kind;       // 0 string, 1 integer, 2 float, 3 hex bytes
    QString section;
    QString key;
    QByteArray payload;
};

Choice ChooseWrite(const uint8_t *data, size_t size)
{
    const auto byte = [&](size_t i) { return i < size ? data[i] : uint8_t(0); };
    Choice choice;
    choice.kind = byte(0) % 4;
    choice.section = Sections()[byte(1) % Sections().size()];
    choice.key = Keys()[byte(2) % Keys().size()];
    // The value comes from the end of the input, so it varies with the file.
    const size_t length = std::min<size_t>(size, 48);
    choice.payload = QByteArray(reinterpret_cast<const char *>(data + size - length), qsizetype(length));
    return choice;
}

// Writes the chosen key and checks what the writer then reads back.
bool WriteAndCheck(IniFile &ini, const Choice &choice, QString &written)
{
    const QString &s = choice.section;
    const QString &k = choice.key;
    switch (choice.kind) {
    case 1: {
        int value = 0;
        std::memcpy(&value, choice.payload.constData(), std::min<size_t>(sizeof value, choice.payload.size()));
        if (!ini.writeInteger(s, k, value))
            return false;
        Check(ini.readInteger(s, k, value ^ 1) == value);
        written = QString::number(value);
        return true;
    }
    case 2: {
        double value = 0;
        std::memcpy(&value, choice.payload.constData(), std::min<size_t>(sizeof value, choice.payload.size()));
        if (!ini.writeFloat(s, k, value))
            return false;
        written = IniFile::formatFloat(value);
        double expected = -0.25;
        IniFile::parseFloat(written, expected);
        const double read = ini.readFloat(s, k, -0.25);
        Check(read == expected || (std::isnan(read) && std::isnan(expected)));
        return true;
    }
    case 3:
        if (!ini.writeHexBytes(s, k, choice.payload))
            return false;
        Check(ini.readHexBytes(s, k) == choice.payload);
        written = QString::fromLatin1(choice.payload.toHex().toUpper());
        return true;
    default:
        written = QString::fromUtf8(choice.payload);
        if (!ini.writeString(s, k, written))
            return false;
        Check(ini.readString(s, k, QString()) == Expected(written));
        return true;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const bool wasUtf8 = Codepage::isValidUtf8(bytes);

    const IniFile chinese = IniFile::fromBytes(bytes, Codepage::Gbk);
    ReadAll(chinese, true);
    IniFile western = IniFile::fromBytes(bytes, Codepage::Windows1252);
    const QStringList before = ReadAll(western, true);

    const Choice choice = ChooseWrite(data, size);
    QString written;
    Check(WriteAndCheck(western, choice, written));

    const QStringList after = ReadAll(western, false);
    const qsizetype writtenIndex = Sections().indexOf(choice.section) * Keys().size() + Keys().indexOf(choice.key);
    for (qsizetype i = 0; i < before.size(); ++i)
        Check(i == writtenIndex || before[i] == after[i]);

    const QByteArray content = western.content();
    const bool isUtf8 = Codepage::isValidUtf8(content);
    if (isUtf8 ? wasUtf8 : IsAscii(choice.section + choice.key + written)) {
        const IniFile fresh = IniFile::fromBytes(content, Codepage::Windows1252);
        Check(ReadAll(fresh, false) == after);
    }

    // notes.cfg is read line by line (an older program's lines in its code
    // page beside ours in UTF-8): there a fresh reader always sees what the
    // writer holds.
    IniFile config = IniFile::fromBytes(bytes, Codepage::Windows1252, IniFile::LegacyScope::EachLine);
    const QStringList configBefore = ReadAll(config, true);
    QString configWritten;
    Check(WriteAndCheck(config, choice, configWritten));
    const QStringList configAfter = ReadAll(config, false);
    for (qsizetype i = 0; i < configBefore.size(); ++i)
        Check(i == writtenIndex || configBefore[i] == configAfter[i]);
    const IniFile freshConfig =
        IniFile::fromBytes(config.content(), Codepage::Windows1252, IniFile::LegacyScope::EachLine);
    Check(ReadAll(freshConfig, false) == configAfter);
    return 0;
}
