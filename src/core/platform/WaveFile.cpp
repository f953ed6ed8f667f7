/*
 * Checks WAV bytes by walking the RIFF chunks from offset 12. Each chunk has a four-byte id and a
 * little-endian 32-bit size, and the walk stops at the first data chunk, which must come after a
 * playable fmt chunk. checkFormat() reads the format tag, channels, rate and bits from fixed
 * offsets in the fmt chunk, following an extensible tag to its sub-format. problemWithFile() reads
 * the file whole, up to MaxBytes, and either checks its bytes or returns the reader's message.
 */
#include "platform/WaveFile.h"

#include "platform/FileRead.h"

#include <QtEndian>

namespace {

constexpr int RiffHeaderSize = 12;
constexpr int ChunkHeaderSize = 8;
constexpr int PcmFormatSize = 16;

constexpr quint16 PcmFormat = 1;
constexpr quint16 FloatFormat = 3;
constexpr quint16 ExtensibleFormat = 0xFFFE;

// Offset of the sub-format's first two bytes in an extensible format chunk.
constexpr int SubFormatOffset = 24;

struct Chunk
{
    QByteArray id;
    // The content starts 8 bytes after the chunk's header offset.
    qsizetype start = 0; // of its content
    quint32 size = 0;
};

quint16 word(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

QString checkFormat(const QByteArray &bytes, const Chunk &chunk)
{
    // The size is tested before any read; the caller has already checked that the chunk lies
    // within the bytes, so every read below stays in range.
    if (chunk.size < PcmFormatSize)
        return QStringLiteral("its format chunk is too short");
    const qsizetype at = chunk.start;
    quint16 format = word(bytes, at);
    if (format == ExtensibleFormat) {
        if (chunk.size < SubFormatOffset + 2)
            return QStringLiteral("its format chunk is too short");
        // With the extensible tag, the first two bytes of the sub-format hold the PCM or float
        // code, and only that code is tested below.
        format = word(bytes, at + SubFormatOffset);
    }
    const quint16 channels = word(bytes, at + 2);
    const quint32 rate = qFromLittleEndian<quint32>(bytes.constData() + at + 4);
    // Offsets 2, 4 and 14 hold channels, sample rate and bits per sample in the standard format
    // layout.
    const quint16 bits = word(bytes, at + 14);
    if (format != PcmFormat && format != FloatFormat)
        return QStringLiteral("its samples are compressed (format %1); only plain samples can be played").arg(format);
    if (channels == 0 || rate == 0)
        return QStringLiteral("it has no channels or no sample rate");
    // Float samples pass only at 32 bits; whole-number samples pass at 8, 16, 24 or 32 bits.
    const bool bitsPlayable = format == FloatFormat ? bits == 32 : bits == 8 || bits == 16 || bits == 24 || bits == 32;
    if (!bitsPlayable)
        return QStringLiteral("its samples of %1 bits cannot be played").arg(bits);
    return QString();
}

} // namespace

namespace WaveFile {

QString problemWithBytes(const QByteArray &bytes)
{
    // Bytes 0 to 3 must read RIFF and bytes 8 to 11 WAVE; the RIFF size in bytes 4 to 7 is not
    // checked.
    if (bytes.size() < RiffHeaderSize || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return QStringLiteral("it is not a RIFF WAVE file");
    bool formatSeen = false;
    qsizetype at = RiffHeaderSize;
    // A full 8-byte header is needed; fewer trailing bytes end the walk.
    while (at + ChunkHeaderSize <= bytes.size()) {
        // Example: the first header at 12 with size 16 puts the content at 20 and the next header
        // at 36; an odd size 17 adds one pad byte, so the next header is at 38.
        Chunk chunk{bytes.mid(at, 4), at + ChunkHeaderSize, qFromLittleEndian<quint32>(bytes.constData() + at + 4)};
        // The data chunk ends the check before its size is compared with the bytes, so its
        // declared size may run past the end.
        if (chunk.id == "data") {
            if (!formatSeen)
                return QStringLiteral("its sound data comes before its format");
            return QString();
        }
        // Any other chunk that runs past the end stops the walk, and the result then depends only
        // on whether a format was seen.
        if (chunk.start + static_cast<qsizetype>(chunk.size) > bytes.size())
            break;
        if (chunk.id == "fmt ") {
            const QString problem = checkFormat(bytes, chunk);
            if (!problem.isEmpty())
                return problem;
            formatSeen = true;
        }
        // Chunks are padded to an even length.
        at = chunk.start + static_cast<qsizetype>(chunk.size) + (chunk.size & 1);
    }
    // Reached when the headers run out or a chunk overruns the bytes before any data chunk.
    return formatSeen ? QStringLiteral("it holds no sound data") : QStringLiteral("it has no format chunk");
}

QString problemWithFile(const QString &path)
{
    const FileReadResult file = FileRead::readWhole(path, MaxBytes);
    // A missing file gets its own message; the other failures return the reader's error text.
    switch (file.status) {
    case FileReadResult::Status::Read:
        return problemWithBytes(file.bytes);
    case FileReadResult::Status::Missing:
        return QStringLiteral("there is no such file");
    case FileReadResult::Status::NotRegular:
    case FileReadResult::Status::TooLarge:
    case FileReadResult::Status::Unreadable:
        break;
    }
    return file.error;
}

} // namespace WaveFile
