#include "platform/Sound.h"

#include <QFileInfo>
#include <QHash>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

namespace {

Sound::Sink &sink()
{
    static Sound::Sink s;
    return s;
}

std::optional<bool> &fixedDevice()
{
    static std::optional<bool> fixed;
    return fixed;
}

// Decoded sounds are kept, so a VIP note flashing every second does not
// decode its file each time. The cache is small: a handful of event sounds
// and the notes' own sounds.
class Player
{
public:
    void play(const QString &path)
    {
        if (current)
            current->stop();
        current = nullptr;
        const QFileInfo file(path);
        if (path.isEmpty() || !file.isFile())
            return;
        QSoundEffect *effect = effectFor(file.absoluteFilePath());
        effect->play();
        current = effect;
    }

private:
    QSoundEffect *effectFor(const QString &path)
    {
        if (QSoundEffect *known = effects.value(path))
            return known;
        if (effects.size() >= 32) {
            qDeleteAll(effects);
            effects.clear();
        }
        auto *effect = new QSoundEffect;
        effect->setSource(QUrl::fromLocalFile(path));
        effects.insert(path, effect);
        return effect;
    }

    QHash<QString, QSoundEffect *> effects;
    QSoundEffect *current = nullptr;
};

Player &player()
{
    static Player *p = new Player; // lives to the end of the process
    return *p;
}

} // namespace

namespace Sound {

void playAsync(const QString &path)
{
    if (sink()) {
        sink()(path);
        return;
    }
    player().play(path);
}

void setSink(Sink s)
{
    sink() = std::move(s);
}

bool deviceAvailable()
{
    if (fixedDevice())
        return *fixedDevice();
    return !QMediaDevices::audioOutputs().isEmpty();
}

void fixDeviceAvailable(std::optional<bool> available)
{
    fixedDevice() = available;
}

} // namespace Sound
