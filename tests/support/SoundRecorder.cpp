/*
 * Installs a sound sink that appends each requested path to `played`.
 */
#include "support/SoundRecorder.h"

#include "platform/Sound.h"

SoundRecorder::SoundRecorder()
{
    Sound::setSink([this](const QString &path) { played.append(path); });
}

SoundRecorder::~SoundRecorder()
{
    Sound::setSink({});
}
