#pragma once
// Fixed-width, zero-terminated text fields of the stored note records.
// Text is written as UTF-8, cut at a character boundary so the terminator
// always fits; old files may hold Windows-1252, which reading accepts.

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace StoredText {

enum class LineBreaks {
    Keep,
    CrLf, // stored with CR LF, held in memory with LF
};

// The bytes that go into a field of `width` bytes: at most width - 1 bytes,
// never ending inside a character (nor between the CR and LF of a break).
QByteArray encode(const QString &text, int width, LineBreaks breaks = LineBreaks::Keep);

// The text of a field: up to the first zero byte, at most width - 1 bytes.
QString decode(const uint8_t *field, int width, LineBreaks breaks = LineBreaks::Keep);

// The text as a store and a load give it back.
QString fit(const QString &text, int width, LineBreaks breaks = LineBreaks::Keep);

// Writes the encoded text and zero-fills the rest of the field.
void write(uint8_t *field, int width, const QString &text, LineBreaks breaks = LineBreaks::Keep);

} // namespace StoredText
