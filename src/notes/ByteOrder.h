#pragma once
// Little-endian, unaligned reads and writes of the stored records. Values are
// assembled byte by byte, so the layout never depends on the host's byte
// order, alignment or struct packing.

#include <cstdint>

namespace ByteOrder {

int32_t ReadInt32(const uint8_t *at);
uint32_t ReadUInt32(const uint8_t *at);
double ReadDouble(const uint8_t *at);

void WriteInt32(uint8_t *at, int32_t value);
void WriteUInt32(uint8_t *at, uint32_t value);
void WriteDouble(uint8_t *at, double value);

} // namespace ByteOrder
