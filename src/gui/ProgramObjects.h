#pragma once
// The program-wide data: the settings, the notes store and the interface
// texts. PinvaleApp owns them and publishes them here for the note windows
// and dialogs, which read them everywhere; each is null before the program
// has started and after it has ended.

class Settings;
class NoteStore;
class UiTexts;

Settings *appSettings();
NoteStore *appNotes();
UiTexts *appTexts();

namespace ProgramObjects {
void publish(Settings *settings, NoteStore *notes, UiTexts *texts);
void withdraw();
} // namespace ProgramObjects
