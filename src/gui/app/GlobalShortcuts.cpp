/*
 * Wraps one key grabber. apply grabs the settings' hot keys in Action order, or lets go of all of
 * them, and stores what became of each key. The index of a pressed key is emitted as its Action.
 */
#include "app/GlobalShortcuts.h"

#include "settings/Settings.h"

GlobalShortcuts::GlobalShortcuts(QObject *parent) : QObject(parent), m_results(Count, KeyGrab::Off)
{
    connect(&m_grabber, &GlobalKeyGrabber::activated, this,
            [this](int index) { emit triggered(static_cast<Action>(index)); });
}

void GlobalShortcuts::apply(const Settings &vars)
{
    if (!vars.useGlobalShortcuts) {
        m_grabber.releaseAll();
        // Off: every key reports Off.
        m_results = QList<KeyGrab>(Count, KeyGrab::Off);
    } else {
        QList<int> keys;
        for (const HotKeyEntry &entry : vars.hotKeys)
            keys.append(entry.key);
        m_results = m_grabber.grab(keys);
    }
    emit resultsChanged();
}
