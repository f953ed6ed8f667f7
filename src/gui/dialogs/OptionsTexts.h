#pragma once
// The rows of the interface texts the Options dialog shows, and how it
// fetches them: for the dialog, and for the program where it speaks for
// the dialog (the message about a sound path too long for the notes).

#include "ProgramObjects.h"
#include "texts/UiTexts.h"

#include <QString>

namespace OptionsTexts {

// "Captions" table
enum : int {
    ProductCaption = 0,
    DialogTitle = 78,
    GeneralTab = 79,
    OthersTab = 81,
    AboutTab = 84,
    ProgramGroup = 85,
    AutoRunCaption = 86,
    TrayOnStartupCaption = 87,
    WarningCaption = 88,
    RemindCaption = 89,
    MinutesCaption = 90,
    FontsGroup = 91,
    HeaderFontCaption = 92,
    TextFontCaption = 93,
    HeaderSelectCaption = 94,
    TextSelectCaption = 95,
    TransparencyCaption = 96,
    LevelsGroup = 97,
    MinLevelCaption = 98,
    MaxLevelCaption = 99,
    SpeedCaption = 100,
    PercentCaption = 101,
    LanguageCaption = 102,
    CommandsGroup = 119,
    ClassicalCaption = 120,
    NewStyleCaption = 121,
    CustomCaption = 122,
    NewShowAllCaption = 123,
    NewScheduledCaption = 124,
    NewHideAllCaption = 125,
    EventCaption = 126,
    FirstEventCaption = 127, // the four events in the order of the event sounds
    SoundPathCaption = 131,
    SetDefaultSoundCaption = 132,
    TestSoundCaption = 133,
    BrowseSoundCaption = 134,
    SloganCaption = 138,
    MoreCaption = 139,
    UpdatesCaption = 140,
    SupportCaption = 141,
    HomeCaption = 142,
    UpdatesLinkCaption = 143,
    SupportLinkCaption = 144,
    HomeLinkCaption = 145,
    OkCaption = 147,
    CancelCaption = 148,
    SoundsGroup = 266,
    DefaultNoteGroup = 269,
    ExampleCaption = 270,
    ChangeDefaultNoteLabel = 271,
    ChangeDefaultNoteCaption = 272,
    ResetDefaultNoteCaption = 273,
    RandomColorCaption = 274,
    RandomPositionCaption = 275,
    NoCompositorCaption = 390,
};

// "Texts & Hints" table
enum : int {
    BrowseSoundHint = 22,
    HeaderFontHint = 28,
    TextFontHint = 29,
    TransparencyHint = 30,
    SetDefaultSoundHint = 31,
    TestSoundHint = 32,
    TipsHint = 44,
    ExampleHeaderText = 50,
    ExampleBodyWord = 51,
};

// "Dialogs" table
enum : int {
    SoundPathTooLongText = 90,
};

constexpr int EventCount = 4;

inline QString caption(int n)
{
    return appTexts() ? appTexts()->caption(n) : QString();
}

inline QString textHint(int n)
{
    return appTexts() ? appTexts()->textHint(n) : QString();
}

inline QString dialogText(int n)
{
    return appTexts() ? appTexts()->dialog(n) : QString();
}

} // namespace OptionsTexts
