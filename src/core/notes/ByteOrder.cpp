/*
 * Reads and writes little-endian integers and doubles at any address, one byte at a time. The
 * signed and double forms move their bit pattern through memcpy to and from the unsigned forms,
 * which do the byte work.
 */
#include "notes/ByteOrder.h"

#include <cstring>

namespace {

uint64_t readUInt64(const uint8_t *at)
{
    uint64_t value = 0;
    // Starting from the highest byte, at[7], leaves at[0] as the lowest: bytes 01 02 then six zero
    // bytes give 0x0201.
    for (int i = 7; i >= 0; --i)
        value = value << 8 | at[i];
    return value;
}

void writeUInt64(uint8_t *at, uint64_t value)
{
    for (int i = 0; i < 8; ++i)
        at[i] = static_cast<uint8_t>(value >> (8 * i));
}

} // namespace

namespace ByteOrder {

uint32_t readUInt32(const uint8_t *at)
{
    // Each byte is widened before it is shifted, so at[3] << 24 cannot overflow an int.
    return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 | static_cast<uint32_t>(at[2]) << 16 |
           static_cast<uint32_t>(at[3]) << 24;
}

int32_t readInt32(const uint8_t *at)
{
    const uint32_t bits = readUInt32(at);
    int32_t value;
    // memcpy reinterprets the bits without an undefined cast: 0xFFFFFFFF reads as -1.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

double readDouble(const uint8_t *at)
{
    const uint64_t bits = readUInt64(at);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void writeUInt32(uint8_t *at, uint32_t value)
{
    // Byte i gets bits 8i..8i+7: 0x0201 is written as 01 02 00 00.
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<uint8_t>(value >> (8 * i));
}

void writeInt32(uint8_t *at, int32_t value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    writeUInt32(at, bits);
}

void writeDouble(uint8_t *at, double value)
{
    uint64_t bits;
    // The double's bit pattern goes through unchanged, so readDouble gives back exactly the same
    // value.
    std::memcpy(&bits, &value, sizeof bits);
    writeUInt64(at, bits);
}

} // namespace ByteOrder
