#pragma once
// The five stored shortcuts made real: grabbed for the whole desktop while
// the settings turn them on, each reporting whether it works. A pressed
// shortcut is announced by its action; PinvaleApp carries it out.

#include "platform/GlobalKeyGrabber.h"

#include <QList>
#include <QObject>

class Settings;

class GlobalShortcuts : public QObject
{
    Q_OBJECT
public:
    // In the order of the settings' hot keys.
    enum class Action { NewNote = 0, Editor = 1, Options = 2, QuickNote = 3, ClipboardNote = 4 };
    static constexpr int Count = 5;

    explicit GlobalShortcuts(QObject *parent = nullptr);

    // Grabs the settings' keys when the shortcuts are on, else lets go of all.
    void apply(const Settings &vars);
    // What became of each key at the last apply().
    const QList<KeyGrab> &results() const { return m_results; }

signals:
    void triggered(GlobalShortcuts::Action action);
    void resultsChanged();

private:
    GlobalKeyGrabber m_grabber;
    QList<KeyGrab> m_results;
};
