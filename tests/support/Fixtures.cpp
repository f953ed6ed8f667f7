#include "support/Fixtures.h"

#include "platform/Screen.h"
#include "platform/Sound.h"

TempFolder::TempFolder()
{
    folderPath = dir.path() + QLatin1Char('/');
}

FixedClock::FixedClock(TDateTime moment) : now(moment)
{
    SetClock([this] { return now; });
}

FixedClock::FixedClock(int year, int month, int day, int hour, int minute, int second)
    : FixedClock(EncodeDateTime(year, month, day, hour, minute, second))
{
}

FixedClock::~FixedClock()
{
    SetClock({});
}

void FixedClock::set(int year, int month, int day, int hour, int minute, int second)
{
    now = EncodeDateTime(year, month, day, hour, minute, second);
}

void FixedClock::advanceSeconds(int seconds)
{
    now += seconds / 86400.0;
}

FixedScreen::FixedScreen(QSize screen, QRect workArea)
{
    Screen::Fix(screen, workArea);
}

FixedScreen::~FixedScreen()
{
    Screen::Unfix();
}

SoundRecorder::SoundRecorder()
{
    Sound::SetSink([this](const QString &path) { played.append(path); });
}

SoundRecorder::~SoundRecorder()
{
    Sound::SetSink({});
}
