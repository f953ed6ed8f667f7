#include "support/Fixtures.h"

#include "platform/Screen.h"
#include "platform/Sound.h"

TempFolder::TempFolder()
{
    folderPath = dir.path() + QLatin1Char('/');
}

FixedClock::FixedClock(DateTime moment) : now(moment)
{
    setClock([this] { return now; });
}

FixedClock::FixedClock(int year, int month, int day, int hour, int minute, int second)
    : FixedClock(encodeDateTime(year, month, day, hour, minute, second))
{
}

FixedClock::~FixedClock()
{
    setClock({});
}

void FixedClock::set(int year, int month, int day, int hour, int minute, int second)
{
    now = encodeDateTime(year, month, day, hour, minute, second);
}

void FixedClock::advanceSeconds(int seconds)
{
    now += seconds / 86400.0;
}

FixedScreen::FixedScreen(QSize screen, QRect workArea)
{
    Screen::fix(screen, workArea);
}

FixedScreen::~FixedScreen()
{
    Screen::unfix();
}

SoundRecorder::SoundRecorder()
{
    Sound::setSink([this](const QString &path) { played.append(path); });
}

SoundRecorder::~SoundRecorder()
{
    Sound::setSink({});
}
