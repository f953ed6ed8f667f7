#pragma once
// The one settings record: every program setting, the defaults new notes
// take and a few values derived from them. Every part reads and writes its
// fields directly; the configuration file stores them.

#include "platform/Color.h"
#include "platform/Font.h"

#include <QString>
#include <array>
#include <cstdint>


struct ColorScheme
{
    Rgb backgrColor;
    Rgb headColor;
    Rgb textColor;
};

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
    // The Notes Editor's stored place, brought onto the work area of the
    // screen it is on (or the nearest, when its screen is gone), as the
    // editor itself keeps it when it opens.
    void keepEditorOnScreen();

    QString programDir;
    int charset = 1;
    std::array<ColorScheme, 8> colorSchemes{};
    Rgb customColorBackgr = 0;
    Rgb customColorHead = 0;
    Rgb customColorText = 0;
    FontSpec headerFont;
    FontSpec textFont;
    std::array<int, 3> sizeDivisors{};
    int optionsTab = 0;
    bool trayOnStartup = false;
    int tickMs = 1000;
    int remindInterval = 900000;
    bool useAutoRun = true;
    std::array<QString, 4> soundFiles;
    std::array<QString, 4> defaultSoundFiles;
    bool warning = true;
    QString configPath;
    bool useAlpha = true;
    uint8_t minAValue = 100;
    uint8_t maxAValue = 255;
    float alphaSpeed = 2.0f;
    int dueTolerance = 1;
    std::array<HotKeyEntry, 5> hotKeys;
    std::array<int, 5> defaultHotKeys{};
    // The hot keys are grabbed for the whole desktop; off at first, as
    // other programs use F10 and Ctrl+Shift+V.
    bool useGlobalShortcuts = false;
    bool classicHideAll = false;
    bool classicShowAll = false;
    bool classicScheduled = false;
    int fadeDelayTicks = 3;
    int screenArea = 0;
    int alphaRange = 155;
    float alphaStep = 1.55f;
    float minAlphaStep = 1.0f;
    bool randomColor = true;
    bool randomPosition = false;
    QString langDir;
    int maxTextLen = 36;
    bool editableClipboard = false;
    int editorLeft = 0;
    int editorTop = 0;
    int editorWidth = 400;
    int editorHeight = 300;
    std::array<int, 4> editorColumns{};
    QString printerSign;
    FontSpec printerFont;
    bool useSignature = true;

    // The per-user data folder; not a stored setting.
    QString dataDir;
};

// The maker's web address: the default printer signature.
extern const char *const MakerWebAddress;
