#pragma once
// Asynchronous WAV playback: returns at once, never blocks the caller, and
// is silent when the file is missing or there is no audio device. Playing a
// sound stops the one before it.

#include <QString>
#include <functional>
#include <optional>

namespace Sound {

void playAsync(const QString &path);

// Whether the system has a device to play sounds on; without one every
// sound is silent.
bool deviceAvailable();

// Tests route every request here instead of to the audio device; an empty
// function restores real playback.
using Sink = std::function<void(const QString &path)>;
void setSink(Sink sink);
// Tests decide whether a device is there; an empty value asks the system.
void fixDeviceAvailable(std::optional<bool> available);

} // namespace Sound
