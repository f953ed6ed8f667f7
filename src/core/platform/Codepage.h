#pragma once
// Text in the code pages the program meets: UTF-8, and the Windows code
// pages of old notes files and language files (1251, 1252, 936/GBK).
// Bytes a code page does not define decode to U+FFFD; no text is dropped.

#include <QByteArray>
#include <QString>
#include <optional>

namespace Codepage {

constexpr int Utf8 = 65001;
constexpr int Windows1251 = 1251;
constexpr int Windows1252 = 1252;
constexpr int Gbk = 936;

bool isValidUtf8(const char *data, qsizetype size);
inline bool isValidUtf8(const QByteArray &bytes) { return isValidUtf8(bytes.constData(), bytes.size()); }

// Decodes bytes of the given code page (one of the constants above; any
// other value reads as UTF-8). Pure ASCII takes a fast path without iconv.
QString decode(const QByteArray &bytes, int codePage);

// Encodes text in the given code page (one of the legacy ones above).
// Returns nothing when a character has no place in that code page.
std::optional<QByteArray> encode(const QString &text, int codePage);

// A stored text field: UTF-8 when the bytes are valid UTF-8, else the given
// legacy code page (Windows-1252 unless the stored language says otherwise).
QString decodeStoredText(const char *data, qsizetype size, int legacyCodePage = Windows1252);

} // namespace Codepage
