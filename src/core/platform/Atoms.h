#pragma once
// A process-wide atom table: each distinct name gets its own 16-bit number
// from 0xC000 up; asking again for a name gives the same number.

#include <QString>
#include <cstdint>

uint16_t atomFor(const QString &name);
