#include "app/Globals.h"

Settings *Vars = nullptr;
NoteStore *Notes = nullptr;
UiTexts *Language = nullptr;
PinvaleApp *Form1 = nullptr;
NotesEditor *EditF = nullptr;

// The Notes Editor is not part of the program yet; until it is, it is never
// open and there is nothing to refresh.
void refreshEditorList() {}
void updateEditorButtons(QObject *) {}
