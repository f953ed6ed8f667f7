#pragma once
// notes.cfg: the settings record between runs, together with dnote.dat
// (the template for new notes) and the interface language.

#include <QString>
#include <functional>

class MVARS;
class TNote;
class MLanguage;
class QWidget;

// What the configuration reaches besides the settings record.
struct ConfigTargets
{
    QWidget *Panel = nullptr;     // the toolbar panel: its place is stored
    TNote *Notes = nullptr;       // its default note goes to dnote.dat
    MLanguage *Language = nullptr; // the stored language is selected on load
    std::function<void(bool)> ApplyAutoRun; // the start-with-the-session entry
};

// Reads every key into the settings, places the panel, reads dnote.dat from
// vars.DataDir and selects the stored language. A missing file or key, or a
// value that is no value of its type, gives the default. Returns 0.
int LoadConfig(MVARS &vars, const QString &path, const ConfigTargets &targets);

// Writes every key and dnote.dat (into vars.DataDir). Returns an empty
// string, or the message "Unable to write to <file>" when a key could not be
// written (also when the file is read-only); the keys after it are then not
// written. A dnote.dat that cannot be written is skipped silently. The
// caller shows the message.
QString SaveConfig(const MVARS &vars, const QString &path, const ConfigTargets &targets);
