#pragma once
// The program-wide single instances. The main form creates them at start and
// frees them at the end; every part reaches them here. Tests set them up
// through the main form as the program does.

class QObject;
class MVARS;
class TNote;
class MLanguage;
class TForm1;
class TEditF;

extern MVARS *Vars;        // the settings
extern TNote *Notes;       // the notes database
extern MLanguage *Language; // the interface texts
extern TForm1 *Form1;      // the main form: panel, scheduler, shown windows
extern TEditF *EditF;      // the Notes Editor while it is open, else null

// What every part asks of the Notes Editor when it is open; nothing when it
// is not.
void RefreshEditorList();
void UpdateEditorButtons(QObject *sender);
