#pragma once
// Fades the notes the mouse has left: every frame, each fading note loses a
// step of opacity until it reaches the lowest level. Runs on the GUI thread,
// where window opacity is set, and only while a note fades: no timer runs
// while nothing fades.

#include <QList>
#include <QObject>
#include <QTimer>

class Settings;
class ShownNote;

class NoteFader : public QObject
{
    Q_OBJECT
public:
    // The frame the passes wait for: about one screen refresh.
    static constexpr int FrameMs = 16;

    NoteFader(const QList<ShownNote *> &entries, const Settings &settings, QObject *parent = nullptr);

    // Runs passes from the next frame on until nothing fades; a fader that
    // already runs goes on.
    void start();
    // Ends the passes at once (the program is ending).
    void stop();
    bool isRunning() const;

    // One pass over the notes on the desktop; returns how many still fade.
    // The passes stop by themselves when none does, or when transparency is
    // off. Tests drive passes through it directly.
    int runPass();

private:
    bool fadeOneStep(ShownNote &entry);

    const QList<ShownNote *> &m_entries;
    const Settings &m_settings;
    QTimer m_frameTimer;
};
