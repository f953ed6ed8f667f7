/*
 * Fills the settings record with the program's defaults: colours, fonts, sound files,
 * transparency, hot keys, editor geometry and printer options. Paths come from the two folders
 * given, and the screen area and editor position come from the screen. The constructor also
 * registers one global atom per hot key. It sets MinAValue, MaxAValue and MinAlphaStep before
 * calling RecomputeAlpha, so the derived alpha fields match them.
 */
#include "settings/MVARS.h"

#include "platform/Atoms.h"
#include "platform/Screen.h"
#include "platform/WindowHelper.h"

const char *const MakerWebAddress = "https://pinvale.org";

namespace {

// Each entry gives background, header and text colour in the order of ColorScheme's fields. Entry
// 0 supplies the custom colours and the default font colours below.
constexpr std::array<ColorScheme, 8> BuiltInSchemes{{
    {RGBColor(250, 250, 200), RGBColor(69, 69, 222), RGBColor(27, 27, 150)},  // Yellow
    {RGBColor(185, 220, 255), RGBColor(16, 69, 207), RGBColor(0, 0, 0)},      // Blue
    {RGBColor(219, 254, 214), RGBColor(28, 172, 6), RGBColor(7, 55, 0)},      // Green
    {RGBColor(252, 233, 228), RGBColor(251, 35, 11), RGBColor(128, 0, 0)},    // Red
    {RGBColor(255, 238, 210), RGBColor(255, 128, 0), RGBColor(125, 63, 0)},   // Orange
    {RGBColor(255, 255, 255), RGBColor(0, 0, 0), RGBColor(100, 100, 100)},    // White
    {RGBColor(216, 238, 252), RGBColor(18, 143, 226), RGBColor(12, 92, 146)}, // Sky-blue
    {RGBColor(216, 202, 244), RGBColor(113, 89, 247), RGBColor(120, 39, 112)}, // Violet
}};

// Indexed by SoundEvent (seRemind, seLate, seDefault, seVIP) and joined to ProgramDir.
const char *const SoundPaths[4] = {"Sound/Later.wav", "Sound/Late.wav", "Sound/user.wav", "Sound/VIP.wav"};

// index is the slot in HotKeys and DefaultHotKeys, independent of the entry's place in the table.
struct HotKeyDefault
{
    int index;
    int key;
    const char *atomName;
};

// In the order the atoms are taken: New note, Quick note, Options, Editor,
// Clipboard note.
constexpr HotKeyDefault HotKeyDefaults[5] = {
    {0, 7929858, "KTR 3 New note HotKey"},     {3, 7929856, "KTR 3 Quick note HotKey"},
    {2, 7995394, "KTR 3 Option note HotKey"},  {1, 7995396, "KTR 3 Edit note HotKey"},
    {4, 5636102, "KT 3 New clip note HotKey"},
};

// Only colour, charset, name and size are set; the style keeps TFont's defaults.
TFont makeFont(const char *name, int size, TColor color, int charset)
{
    TFont font;
    font.Color = color;
    font.Charset = charset;
    font.Name = QString::fromLatin1(name);
    font.Size = size;
    return font;
}

} // namespace

MVARS::MVARS(const QString &resourceDir, const QString &dataDir)
{
    ProgramDir = resourceDir;
    DataDir = dataDir;

    // Set before the fonts, since makeFont copies Charset into each of them.
    Charset = 1;
    ColorSchemes = BuiltInSchemes;
    CustomColorBackgr = ColorSchemes[0].BackgrColor;
    CustomColorHead = ColorSchemes[0].HeadColor;
    CustomColorText = ColorSchemes[0].TextColor;

    HeaderFont = makeFont("Comic Sans MS", 12, ColorSchemes[0].HeadColor, Charset);
    TextFont = makeFont("Comic Sans MS", 10, ColorSchemes[0].TextColor, Charset);

    SizeDivisors = {5, 4, 3};
    TickMs = 1000;
    RemindInterval = 900000;

    // DefaultSoundFiles keeps these first paths apart from SoundFiles, which settings may change.
    for (int i = 0; i < 4; ++i) {
        SoundFiles[i] = ProgramDir + QString::fromLatin1(SoundPaths[i]);
        DefaultSoundFiles[i] = SoundFiles[i];
    }

    UseAutoRun = true;
    TrayOnStartup = false;
    OptionsTab = 0;
    Warning = true;
    ConfigPath = DataDir + QStringLiteral("notes.cfg");

    UseAlpha = true;
    MinAValue = 100;
    MaxAValue = 255;
    SetLayeredWindowAttributesProc = WindowHelper::OpacitySupported() ? &WindowHelper::SetOpacity : nullptr;
    AlphaSpeed = 2.0f;

    DueTolerance = 1;
    // Atoms are added in table order, while each entry lands in the slot named by its index.
    for (const HotKeyDefault &entry : HotKeyDefaults) {
        DefaultHotKeys[entry.index] = entry.key;
        HotKeys[entry.index].Key = entry.key;
        HotKeys[entry.index].AtomName = QString::fromLatin1(entry.atomName);
        HotKeys[entry.index].Atom = GlobalAddAtom(HotKeys[entry.index].AtomName);
    }

    ClassicHideAll = ClassicShowAll = ClassicScheduled = false;
    LangDir = ProgramDir + QStringLiteral("//Lang//");

    const QSize screen = Screen::Size();
    // The whole screen in pixels: 1920 by 1080 gives 2073600.
    ScreenArea = screen.height() * screen.width();
    MinAlphaStep = 1.0f;
    FadeDelayTicks = 3;
    // Reads MinAValue, MaxAValue and MinAlphaStep, so it has to come after all three are set.
    RecomputeAlpha();

    Terminating = false;
    RandomColor = true;
    RandomPosition = false;
    FadePending = false;
    MaxTextLen = 36;
    EditableClipboard = false;

    EditorWidth = 400;
    EditorHeight = 300;
    // Centred in the work area: a work width of 1600 gives (1600 - 400) / 2 = 600.
    EditorLeft = (Screen::WorkWidth() - EditorWidth) / 2;
    EditorTop = (Screen::WorkHeight() - EditorHeight) / 2;
    EditorColumns = {30, 100, 100, 70};

    PrinterSign = QString::fromLatin1(MakerWebAddress);
    UseSignature = true;
    PrinterFont = makeFont("Courier New", 10, 0, Charset);
    OpenWindows = 0;
}

// The defaults 100 and 255 give a range of 155 and a step of 1.55, which is kept. With 100 and 150
// the step of 0.5 is raised to MinAlphaStep, 1.0. The int casts let the range go negative instead
// of wrapping when Min exceeds Max; that step is then raised to MinAlphaStep too.
void MVARS::RecomputeAlpha()
{
    AlphaRange = int(MaxAValue) - int(MinAValue);
    AlphaStep = static_cast<float>(AlphaRange * 0.01);
    if (AlphaStep < MinAlphaStep)
        AlphaStep = MinAlphaStep;
}
