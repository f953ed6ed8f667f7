#pragma once
// Little-endian, unaligned reads and writes of the stored records. Values are
// assembled byte by byte, so the layout never depends on the host's byte
// order, alignment or struct packing.

#include <cstdint>

namespace ByteOrder {

int32_t readInt32(const uint8_t *at);
uint32_t readUInt32(const uint8_t *at);
double readDouble(const uint8_t *at);

void writeInt32(uint8_t *at, int32_t value);
void writeUInt32(uint8_t *at, uint32_t value);
void writeDouble(uint8_t *at, double value);

} // namespace ByteOrder
