#pragma once
// The one settings record: every program setting, the defaults new notes
// take, a few derived values and the run-time flags shared by the scheduler,
// the fade thread and the dialogs. Every part reads and writes its fields
// directly.

#include "platform/Color.h"
#include "platform/Font.h"

#include <QString>
#include <array>
#include <atomic>
#include <cstdint>

class QWidget;

struct ColorScheme
{
    TColor BackgrColor;
    TColor HeadColor;
    TColor TextColor;
};

enum SoundEvent { seRemind = 0, seLate = 1, seDefault = 2, seVIP = 3 };

struct HotKeyEntry
{
    int Key = 0; // virtual-key code in the high 16 bits, modifiers in the low 16
    int Atom = 0;
    QString AtomName;
};

// Sets a window's opacity (0..255); null where the window system has none.
using LayeredWindowProc = void (*)(QWidget *window, int alpha);

class MVARS
{
public:
    // resourceDir holds Sound/ and Lang/; dataDir holds notes.cfg, notes.lst
    // and dnote.dat. Both end with a slash.
    MVARS(const QString &resourceDir, const QString &dataDir);

    // AlphaRange and AlphaStep follow MinAValue and MaxAValue.
    void RecomputeAlpha();

    QString ProgramDir;
    int Charset = 1;
    std::array<ColorScheme, 8> ColorSchemes{};
    TColor CustomColorBackgr = 0;
    TColor CustomColorHead = 0;
    TColor CustomColorText = 0;
    TFont HeaderFont;
    TFont TextFont;
    std::array<int, 3> SizeDivisors{};
    int OptionsTab = 0;
    bool TrayOnStartup = false;
    int TickMs = 1000;
    int RemindInterval = 900000;
    bool UseAutoRun = true;
    std::array<QString, 4> SoundFiles;
    std::array<QString, 4> DefaultSoundFiles;
    bool Warning = true;
    QString ConfigPath;
    LayeredWindowProc SetLayeredWindowAttributesProc = nullptr;
    bool UseAlpha = true;
    uint8_t MinAValue = 100;
    uint8_t MaxAValue = 255;
    float AlphaSpeed = 2.0f;
    int DueTolerance = 1;
    std::array<HotKeyEntry, 5> HotKeys;
    std::array<int, 5> DefaultHotKeys{};
    bool ClassicHideAll = false;
    bool ClassicShowAll = false;
    bool ClassicScheduled = false;
    std::atomic<bool> FadePending{false};
    int FadeDelayTicks = 3;
    int ScreenArea = 0;
    int AlphaRange = 155;
    float AlphaStep = 1.55f;
    float MinAlphaStep = 1.0f;
    std::atomic<bool> Terminating{false};
    bool RandomColor = true;
    bool RandomPosition = false;
    QString LangDir;
    int MaxTextLen = 36;
    bool EditableClipboard = false;
    int EditorLeft = 0;
    int EditorTop = 0;
    int EditorWidth = 400;
    int EditorHeight = 300;
    std::array<int, 4> EditorColumns{};
    QString PrinterSign;
    TFont PrinterFont;
    bool UseSignature = true;
    int OpenWindows = 0;

    // The per-user data folder; not a stored setting.
    QString DataDir;
};

// The maker's web address: the default printer signature and the About links.
extern const char *const MakerWebAddress;
