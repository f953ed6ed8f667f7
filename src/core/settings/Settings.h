#pragma once
// The one settings record: every program setting, the defaults new notes
// take and a few values derived from them. Every part reads and writes its
// fields directly; the configuration file stores them. The stored fields
// take their defaults from the table of stored settings, which says where
// notes.cfg keeps each of them.

#include "platform/Color.h"
#include "platform/Font.h"
#include "settings/ColorSchemes.h"
#include "settings/StoredSetting.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

enum SoundEvent { RemindSound = 0, LateSound = 1, DefaultSound = 2, VipSound = 3 };

struct HotKeyEntry
{
    int key = 0; // virtual-key code in the high 16 bits, modifiers in the low 16
};

class Settings
{
public:
    // resourceDir holds Sound/ and Lang/; dataDir holds notes.cfg, notes.lst
    // and dnote.dat. Both end with a slash.
    Settings(const QString &resourceDir, const QString &dataDir);

    // alphaRange and alphaStep follow minAValue and maxAValue.
    void recomputeAlpha();

    // The scheduler's tick; a stored remind interval below it takes its default.
    static constexpr int tickMs = 1000;

    QString programDir;
    int charset = 1;
    std::array<ColorScheme, 8> colorSchemes = BuiltInSchemes;
    Rgb customColorBackgr{};
    Rgb customColorHead{};
    Rgb customColorText{};
    FontSpec headerFont;
    FontSpec textFont;
    std::array<int, 3> sizeDivisors{5, 4, 3};
    int optionsTab{};
    bool trayOnStartup{};
    int remindInterval{};
    // Remind Later's "Tomorrow at" choice: the full hour (0..23).
    int remindTomorrowHour{};
    bool useAutoRun{};
    std::array<QString, 4> soundFiles;
    std::array<QString, 4> defaultSoundFiles;
    bool warning{};
    QString configPath;
    bool useAlpha{};
    uint8_t minAValue{};
    uint8_t maxAValue{};
    float alphaSpeed{};
    int dueTolerance = 1;
    std::array<HotKeyEntry, 5> hotKeys;
    // The hot keys are grabbed for the whole desktop (off at first, as
    // other programs use F10 and Ctrl+Shift+V).
    bool useGlobalShortcuts{};
    // A note that comes due is also announced through the desktop's
    // notification service (off at first: the note itself is the reminder).
    bool announceDueNotes{};
    bool classicHideAll{};
    bool classicShowAll{};
    bool classicScheduled{};
    int fadeDelayTicks = 3;
    int alphaRange = 0;
    float alphaStep = 0.0f;
    float minAlphaStep = 1.0f;
    bool randomColor{};
    bool randomPosition{};
    QString langDir;
    // The interface language's display name.
    QString languageName;
    int maxTextLen{};
    bool editableClipboard{};
    // The toolbar panel's place and the Notes Editor's: not set until the
    // user has one, as the default depends on the screen; whoever places
    // the window then works it out.
    std::optional<int> panelLeft;
    std::optional<int> panelTop;
    std::optional<int> editorLeft;
    std::optional<int> editorTop;
    int editorWidth{};
    int editorHeight{};
    std::array<int, 4> editorColumns{};
    QString printerSign;
    FontSpec printerFont;
    bool useSignature{};

    // The per-user data folder and the notes list in it; not stored settings.
    QString dataDir;
    QString notesPath;
};

// The maker's web address: the default printer signature.
extern const char *const MakerWebAddress;

// Every setting notes.cfg keeps, one row each, in the order they are
// written: the Settings constructor takes the defaults from it, loadConfig
// reads and saveConfig writes by walking it. A new stored setting is one
// row here and its field in Settings.
const std::vector<StoredSetting> &storedSettings();
