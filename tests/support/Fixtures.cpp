/*
 * Test helpers that replace global platform state for as long as an object lives: a clock that
 * returns a settable moment, a fixed screen, and a file made unreadable. Each constructor installs
 * its state and each destructor restores it, so an object has to outlive any code that reads that
 * state.
 */
#include "support/Fixtures.h"

#include "platform/Screen.h"

#include <QFile>
#include <QFileInfo>

#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

TempFolder::TempFolder()
{
    // The trailing slash lets file() append a bare name.
    folderPath = dir.path() + QLatin1Char('/');
}

FixedClock::FixedClock(DateTime moment) : now(moment)
{
    // The lambda reads `now` on every call, so set and advanceSeconds take effect at once.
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
    // DateTime counts days, so one second is 1/86400 of a day; advanceSeconds(60) adds about
    // 0.000694.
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

UnreadableFile::UnreadableFile(const QString &path) : m_path(QFile::encodeName(path))
{
    // Only the effective uid is checked; for anyone else, chmod 0 alone is enough.
    const bool root = ::geteuid() == 0;
    if (root)
        m_previousUser = ::setfsuid(0); // another such file may have changed it already
    ::chmod(m_path.constData(), 0);
    // The parent folder is opened to traversal first, because the fsuid that follows loses root's
    // right to enter it.
    if (root) {
        ::chmod(QFile::encodeName(QFileInfo(path).path()).constData(), 0711);
        ::setfsuid(65534);
    }
}

UnreadableFile::~UnreadableFile()
{
    // Returns to fsuid 0 so the chmod back to 0600 is allowed, then restores the fsuid that was in
    // force before.
    if (m_previousUser >= 0)
        ::setfsuid(0);
    ::chmod(m_path.constData(), 0600);
    if (m_previousUser >= 0)
        ::setfsuid(static_cast<uid_t>(m_previousUser));
}
