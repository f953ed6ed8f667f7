#include "settings/Settings.h"

#include "settings/SettingsTable.h"

const char *const MakerWebAddress = "https://pinvale.org";

Settings::Settings(const QString &resourceDir, const QString &dataFolder)
{
    programDir = resourceDir;
    dataDir = dataFolder;
    configPath = dataDir + QStringLiteral("notes.cfg");
    notesPath = dataDir + QStringLiteral("notes.lst");
    langDir = programDir + QStringLiteral("Lang/");

    for (const StoredSetting &row : storedSettings())
        row.set(*this, row.defaultFor(programDir));
    defaultSoundFiles = soundFiles;
    // The note fonts' colours are not stored: they are the first scheme's.
    headerFont.color = colorSchemes[0].headColor;
    textFont.color = colorSchemes[0].textColor;
    recomputeAlpha();
}

void Settings::recomputeAlpha()
{
    alphaRange = int(maxAValue) - int(minAValue);
    alphaStep = static_cast<float>(alphaRange * 0.01);
    if (alphaStep < minAlphaStep)
        alphaStep = minAlphaStep;
}
