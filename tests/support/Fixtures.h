#pragma once
// Helpers every test may use: its own temporary folder, a clock it sets and
// a screen of a known size. They need nothing but the core library.

#include "platform/DateTime.h"

#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class TempFolder
{
public:
    TempFolder();
    // The folder, ending with a slash.
    QString path() const { return folderPath; }
    QString file(const QString &name) const { return folderPath + name; }

private:
    QTemporaryDir dir;
    QString folderPath;
};

// Sets Now() for the lifetime of the object.
class FixedClock
{
public:
    explicit FixedClock(DateTime moment);
    FixedClock(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    ~FixedClock();
    void set(DateTime moment) { now = moment; }
    void set(int year, int month, int day, int hour, int minute, int second);
    void advanceSeconds(int seconds);
    DateTime moment() const { return now; }

private:
    DateTime now;
};

// Fixes the screen and work area for the lifetime of the object
// (by default 1280 x 1024 with a 30-pixel panel at the bottom).
class FixedScreen
{
public:
    explicit FixedScreen(QSize screen = QSize(1280, 1024), QRect workArea = QRect(0, 0, 1280, 994));
    ~FixedScreen();
};

// Makes a file nobody may read, for the lifetime of the object. Root reads
// every file all the same, so where the tests run as root this thread works
// on files as an ordinary user meanwhile (the file's folder stays open to
// that user).
class UnreadableFile
{
public:
    explicit UnreadableFile(const QString &path);
    ~UnreadableFile();

private:
    QByteArray m_path;
    int m_previousUser = -1; // the thread's file user before, where it was changed
};
