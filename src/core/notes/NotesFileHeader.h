#pragma once
// The 16-byte header that starts notes.lst: the magic "KT" and a zero byte,
// a version, a flags byte and a check word tying flags and version together.

#include <cstdint>

constexpr int NotesFileHeaderSize = 16;

namespace NotesFileHeader {

constexpr int32_t CurrentVersion = 1;
// Mixed into the check word; the same in writer and reader.
constexpr uint32_t CheckConstant = 0x50564E31;

void write(uint8_t out[NotesFileHeaderSize]);
// True when the magic, a version of 0 or more and the check word agree.
bool isValid(const uint8_t in[NotesFileHeaderSize]);

} // namespace NotesFileHeader
