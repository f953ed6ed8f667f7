#include "settings/Settings.h"

#include <algorithm>

#include "platform/Screen.h"
#include "rules/NotesListRules.h"

const char *const MakerWebAddress = "https://pinvale.org";

namespace {

constexpr std::array<ColorScheme, 8> BuiltInSchemes{{
    {rgbColor(250, 250, 200), rgbColor(69, 69, 222), rgbColor(27, 27, 150)},  // Yellow
    {rgbColor(185, 220, 255), rgbColor(16, 69, 207), rgbColor(0, 0, 0)},      // Blue
    {rgbColor(219, 254, 214), rgbColor(28, 172, 6), rgbColor(7, 55, 0)},      // Green
    {rgbColor(252, 233, 228), rgbColor(251, 35, 11), rgbColor(128, 0, 0)},    // Red
    {rgbColor(255, 238, 210), rgbColor(255, 128, 0), rgbColor(125, 63, 0)},   // Orange
    {rgbColor(255, 255, 255), rgbColor(0, 0, 0), rgbColor(100, 100, 100)},    // White
    {rgbColor(216, 238, 252), rgbColor(18, 143, 226), rgbColor(12, 92, 146)}, // Sky-blue
    {rgbColor(216, 202, 244), rgbColor(113, 89, 247), rgbColor(120, 39, 112)}, // Violet
}};

const char *const SoundPaths[4] = {"Sound/Later.wav", "Sound/Late.wav", "Sound/user.wav", "Sound/VIP.wav"};

// New note, Editor, Options, Quick note, Clipboard note.
constexpr int HotKeyDefaults[5] = {7929858, 7995396, 7995394, 7929856, 5636102};

FontSpec makeFont(const char *name, int size, Rgb color, int charset)
{
    FontSpec font;
    font.color = color;
    font.charset = charset;
    font.name = QString::fromLatin1(name);
    font.size = size;
    return font;
}

} // namespace

Settings::Settings(const QString &resourceDir, const QString &dataFolder)
{
    programDir = resourceDir;
    dataDir = dataFolder;

    charset = 1;
    colorSchemes = BuiltInSchemes;
    customColorBackgr = colorSchemes[0].backgrColor;
    customColorHead = colorSchemes[0].headColor;
    customColorText = colorSchemes[0].textColor;

    headerFont = makeFont("Comic Sans MS", 12, colorSchemes[0].headColor, charset);
    textFont = makeFont("Comic Sans MS", 10, colorSchemes[0].textColor, charset);

    sizeDivisors = {5, 4, 3};
    tickMs = 1000;
    remindInterval = 900000;

    for (int i = 0; i < 4; ++i) {
        soundFiles[i] = programDir + QString::fromLatin1(SoundPaths[i]);
        defaultSoundFiles[i] = soundFiles[i];
    }

    useAutoRun = true;
    trayOnStartup = false;
    optionsTab = 0;
    warning = true;
    configPath = dataDir + QStringLiteral("notes.cfg");

    useAlpha = true;
    minAValue = 100;
    maxAValue = 255;
    alphaSpeed = 2.0f;

    dueTolerance = 1;
    for (int index = 0; index < 5; ++index) {
        defaultHotKeys[index] = HotKeyDefaults[index];
        hotKeys[index].key = HotKeyDefaults[index];
    }

    classicHideAll = classicShowAll = classicScheduled = false;
    langDir = programDir + QStringLiteral("Lang/");

    const QSize screen = Screen::size();
    screenArea = screen.height() * screen.width();
    minAlphaStep = 1.0f;
    fadeDelayTicks = 3;
    recomputeAlpha();

    randomColor = true;
    randomPosition = false;
    maxTextLen = 36;
    editableClipboard = false;

    editorWidth = 400;
    editorHeight = 300;
    const QRect workArea = Screen::workArea();
    editorLeft = workArea.x() + (workArea.width() - editorWidth) / 2;
    editorTop = workArea.y() + (workArea.height() - editorHeight) / 2;
    editorColumns = {30, 100, 100, 70};

    printerSign = QString::fromLatin1(MakerWebAddress);
    useSignature = true;
    printerFont = makeFont("Courier New", 10, 0, charset);
}

void Settings::keepEditorOnScreen()
{
    // A stored size below the editor's smallest stays as stored: the editor
    // grows itself when it shows, and notes.cfg keeps what the user had.
    const QRect editor(editorLeft, editorTop, editorWidth, editorHeight);
    const QSize minimum(std::min(editorWidth, NotesListRules::MinimumEditorSize),
                        std::min(editorHeight, NotesListRules::MinimumEditorSize));
    const QRect kept = NotesListRules::keepOnWorkArea(editor, Screen::workAreaFor(editor), minimum);
    editorLeft = kept.x();
    editorTop = kept.y();
    editorWidth = kept.width();
    editorHeight = kept.height();
}

void Settings::recomputeAlpha()
{
    alphaRange = int(maxAValue) - int(minAValue);
    alphaStep = static_cast<float>(alphaRange * 0.01);
    if (alphaStep < minAlphaStep)
        alphaStep = minAlphaStep;
}
