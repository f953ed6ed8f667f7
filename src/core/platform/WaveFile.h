#pragma once
// Whether a file is a WAV sound the sound layer can play: a RIFF WAVE file
// with a format chunk of plain samples (whole numbers or floats) and a data
// chunk. A note's sound is checked with it before it is stored, so a text
// file or a compressed sound is refused at once rather than staying silent
// when the note comes up.

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace WaveFile {

// The largest sound file read; the player keeps a sound whole in memory.
constexpr int64_t MaxBytes = 64 * 1024 * 1024;

// What is wrong with the bytes as a WAV sound; empty when they are one.
QString problemWithBytes(const QByteArray &bytes);

// The same for a file, also when it is missing, not a file, too large or
// unreadable.
QString problemWithFile(const QString &path);

} // namespace WaveFile
