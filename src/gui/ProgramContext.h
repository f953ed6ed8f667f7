#pragma once
// What the windows, the dialogs and the scheduler work with: the settings,
// the notes store and the interface texts. PinvaleApp owns them and gives
// this to each window and dialog it makes; tests give their own.

class NoteStore;
class Settings;
class UiTexts;

struct ProgramContext
{
    Settings &settings;
    NoteStore &notes;
    UiTexts &texts;
};
