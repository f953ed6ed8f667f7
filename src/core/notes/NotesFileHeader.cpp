/*
 * Writes and checks the 16-byte header of notes.lst: write zeroes the buffer, lays down the magic,
 * the current version and a flags byte of 0, then a check word; isValid recomputes that word from
 * the stored flags and version and compares it with the stored one.
 */
#include "notes/NotesFileHeader.h"

#include "notes/ByteOrder.h"

#include <cstring>

namespace {

constexpr int VersionOffset = 4;
constexpr int FlagsOffset = 8;
constexpr int CheckOffset = 12;

uint32_t checkWord(uint8_t flags, int32_t version)
{
    return static_cast<uint32_t>(flags) ^ static_cast<uint32_t>(version) ^ NotesFileHeader::CheckConstant;
}

} // namespace

namespace NotesFileHeader {

void write(uint8_t out[NotesFileHeaderSize])
{
    // Zeroing first leaves byte 2, which isValid requires to be 0, and every unused byte at zero.
    std::memset(out, 0, NotesFileHeaderSize);
    out[0] = 'K';
    out[1] = 'T';
    ByteOrder::writeInt32(out + VersionOffset, CurrentVersion);
    out[FlagsOffset] = 0;
    ByteOrder::writeUInt32(out + CheckOffset, checkWord(0, CurrentVersion));
}

bool isValid(const uint8_t in[NotesFileHeaderSize])
{
    if (in[0] != 'K' || in[1] != 'T' || in[2] != 0)
        return false;
    const int32_t version = ByteOrder::readInt32(in + VersionOffset);
    if (version < 0)
        return false;
    return ByteOrder::readUInt32(in + CheckOffset) == checkWord(in[FlagsOffset], version);
}

} // namespace NotesFileHeader
