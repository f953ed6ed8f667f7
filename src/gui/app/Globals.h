#pragma once
// The program-wide single instances. The main form creates them at start and
// frees them at the end; every part reaches them here. Tests set them up
// through the main form as the program does.

class QObject;
class Settings;
class NoteStore;
class UiTexts;
class PinvaleApp;
class NotesEditor;

extern Settings *Vars;        // the settings
extern NoteStore *Notes;       // the notes database
extern UiTexts *Language; // the interface texts
extern PinvaleApp *Form1;      // the main form: panel, scheduler, shown windows
extern NotesEditor *EditF;      // the Notes Editor while it is open, else null

// What every part asks of the Notes Editor when it is open; nothing when it
// is not.
void refreshEditorList();
void updateEditorButtons(QObject *sender);
