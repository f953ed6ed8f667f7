#pragma once
// The folders the program works with; the program takes them from Paths,
// tests give their own.

#include <QString>

struct ProgramFolders
{
    QString ResourceDir;  // Sound/, Lang/, help page; ends with '/'
    QString DataDir;      // notes.cfg, notes.lst, dnote.dat; ends with '/'
    QString AutostartDir; // where the autostart entry goes; ends with '/'
    QString ProgramPath;  // the running program, for the autostart entry
};
