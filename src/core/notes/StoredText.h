#pragma once
// Fixed-width, zero-terminated text fields of the stored note records.
// Text is written as UTF-8, cut at a character boundary so the terminator
// always fits. Older files hold texts in a legacy code page: such a text is
// read in the code page of the stored interface language and, while it is
// unchanged, written back as the very bytes it came from; once edited it
// goes out as UTF-8, or in its old code page when only that still fits.

#include "notes/LegacyTexts.h"
#include "platform/Codepage.h"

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
// `legacy` is what an older file held in the field, if anything.
QByteArray encode(const QString &text, int width, LineBreaks breaks = LineBreaks::Keep,
                  const LegacyText *legacy = nullptr);

// The bytes the text needs in its field, uncut: more than width - 1 means
// it does not fit.
qsizetype storedSize(const QString &text, LineBreaks breaks = LineBreaks::Keep, const LegacyText *legacy = nullptr);

// The text of a field: up to the first zero byte, at most width - 1 bytes.
// Bytes that are not UTF-8 are read in legacyCodePage; then `legacy`, if
// given, receives the text with its bytes (its bytes stay empty otherwise).
QString decode(const uint8_t *field, int width, LineBreaks breaks = LineBreaks::Keep,
               int legacyCodePage = Codepage::Windows1252, LegacyText *legacy = nullptr);

// The text as a store and a load give it back.
QString fit(const QString &text, int width, LineBreaks breaks = LineBreaks::Keep, const LegacyText *legacy = nullptr);

// Writes the encoded text and zero-fills the rest of the field.
void write(uint8_t *field, int width, const QString &text, LineBreaks breaks = LineBreaks::Keep,
           const LegacyText *legacy = nullptr);

} // namespace StoredText
