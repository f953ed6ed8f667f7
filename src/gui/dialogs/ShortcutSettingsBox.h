#pragma once
// The settings of the global shortcuts, for the Options dialog's General
// page: "Use global shortcuts", one key field per shortcut with a line
// saying whether its key works, and whether a clipboard note opens in the
// note dialog first. It reads and writes the settings record; applying
// the keys is the program's (PinvaleApp::applyShortcuts).

#include "platform/GlobalKeyGrabber.h"

#include <QGroupBox>
#include <QList>
#include <array>

class QCheckBox;
class QKeySequenceEdit;
class QLabel;
class Settings;
class UiTexts;

class ShortcutSettingsBox : public QGroupBox
{
    Q_OBJECT
public:
    static constexpr int Count = 5; // in the order of Settings::hotKeys

    explicit ShortcutSettingsBox(QWidget *parent = nullptr);

    void applyLanguage(const UiTexts &texts);
    void load(const Settings &vars);
    void store(Settings &vars) const;
    // What became of each key at the program's last grab, and whether keys
    // can be grabbed here at all.
    void showResults(const QList<KeyGrab> &results, GlobalKeyGrabber::Support support);

    // The stored form of what a key field holds; 0 for none.
    int key(int index) const { return m_keys[index]; }

signals:
    void changed();

private:
    // What a key field's status line says: what the last grab made of its
    // key, or a key typed there that cannot be a shortcut.
    struct KeyStatus
    {
        KeyGrab result = KeyGrab::Off;
        QString refusedKey;
    };

    void keyEdited(int index);
    void updateEnabled();
    void setStatus(int index, const KeyStatus &status);
    void showStatus(int index);
    void showSupport();

    QCheckBox *m_useCheck = nullptr;
    QLabel *m_supportLabel = nullptr;
    std::array<QLabel *, Count> m_keyLabels{};
    std::array<QKeySequenceEdit *, Count> m_keyEdits{};
    std::array<QLabel *, Count> m_statusLabels{};
    QCheckBox *m_editableClipboardCheck = nullptr;
    std::array<int, Count> m_keys{};
    std::array<KeyStatus, Count> m_statuses{};
    GlobalKeyGrabber::Support m_support = GlobalKeyGrabber::Support::Full;
    const UiTexts *m_texts = nullptr; // the language applied last
};
