#pragma once
// Asynchronous WAV playback: returns at once, never blocks the caller, and
// is silent when the file is missing or there is no audio device. Playing a
// sound stops the one before it.

#include <QString>
#include <functional>

namespace Sound {

void playAsync(const QString &path);

// Tests route every request here instead of to the audio device; an empty
// function restores real playback.
using Sink = std::function<void(const QString &path)>;
void setSink(Sink sink);

} // namespace Sound
