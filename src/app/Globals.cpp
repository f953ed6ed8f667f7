#include "app/Globals.h"

MVARS *Vars = nullptr;
TNote *Notes = nullptr;
MLanguage *Language = nullptr;
TForm1 *Form1 = nullptr;
TEditF *EditF = nullptr;

// The Notes Editor is not part of the program yet; until it is, it is never
// open and there is nothing to refresh.
void RefreshEditorList() {}
void UpdateEditorButtons(QObject *) {}
