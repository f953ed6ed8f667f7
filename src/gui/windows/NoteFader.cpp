#include "windows/NoteFader.h"

#include "settings/Settings.h"
#include "windows/NoteWindow.h"
#include "windows/Opacity.h"
#include "windows/ShownNote.h"

#include <cmath>

NoteFader::NoteFader(const QList<ShownNote *> &entries, const Settings &settings, QObject *parent)
    : QObject(parent), m_entries(entries), m_settings(settings)
{
    m_frameTimer.setInterval(FrameMs);
    connect(&m_frameTimer, &QTimer::timeout, this, &NoteFader::runPass);
}

void NoteFader::start()
{
    if (!m_frameTimer.isActive())
        m_frameTimer.start();
}

void NoteFader::stop()
{
    m_frameTimer.stop();
}

bool NoteFader::isRunning() const
{
    return m_frameTimer.isActive();
}

int NoteFader::runPass()
{
    // Transparency was turned off in the middle of a fade: the fading notes
    // come back solid instead of fading on to the lowest level for good.
    if (!m_settings.useAlpha) {
        for (ShownNote *entry : m_entries) {
            if (entry->fadeState == FadeState::Fading)
                entry->window->makeSolid();
        }
        m_frameTimer.stop();
        return 0;
    }
    int fading = 0;
    for (ShownNote *entry : m_entries) {
        if (entry->fadeState == FadeState::Fading && fadeOneStep(*entry))
            ++fading;
    }
    if (fading == 0)
        m_frameTimer.stop();
    return fading;
}

// One step of a fading note; true while it has not reached the lowest level.
bool NoteFader::fadeOneStep(ShownNote &entry)
{
    NoteWindow &window = *entry.window;
    const float minimum = static_cast<float>(m_settings.minAValue);
    window.setOpaque(false);
    float alpha = window.alpha() - entry.fadeStep;
    if (minimum > alpha)
        alpha = minimum;
    window.setAlpha(alpha);
    const int shown = static_cast<int>(std::ceil(alpha));
    window.showOpacity(shown);
    if (shown <= m_settings.minAValue) {
        entry.fadeState = FadeState::FadedOut;
        window.setFadedOut(true);
        return false;
    }
    return true;
}
