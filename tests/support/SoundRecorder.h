#pragma once
// Records every sound the program asks for instead of playing it, for the
// lifetime of the object.

#include <QStringList>

class SoundRecorder
{
public:
    SoundRecorder();
    ~SoundRecorder();
    QStringList played;
};
