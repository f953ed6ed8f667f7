#pragma once
// The folders the program works with; the program takes them from Paths,
// tests give their own.

#include <QString>

struct ProgramFolders
{
    QString resourceDir;  // Sound/, Lang/, help page; ends with '/'
    QString dataDir;      // notes.cfg, notes.lst, dnote.dat; ends with '/'
    QString autostartDir; // where the autostart entry goes; ends with '/'
    QString programPath;  // the running program, for the autostart entry
};
