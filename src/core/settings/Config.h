#pragma once
// notes.cfg: the settings record between runs, together with dnote.dat
// (the template for new notes) and the interface language.

#include <QPoint>
#include <QRect>
#include <QString>
#include <functional>

class Settings;
class NoteStore;
class UiTexts;

// What the configuration reaches besides the settings record.
struct ConfigTargets
{
    // The toolbar panel: its place is stored, and put back on load.
    std::function<QRect()> panelGeometry;
    std::function<void(QPoint)> movePanel;
    NoteStore *notes = nullptr; // its default note goes to dnote.dat
    UiTexts *texts = nullptr;   // the stored language is selected on load
    std::function<void(bool)> applyAutoRun; // the start-with-the-session entry
};

// Reads every key into the settings, places the panel, reads dnote.dat from
// vars.dataDir and selects the stored language. Temporary files of a save
// that was killed are cleared first. A missing file or key, or a
// value that is no value of its type, gives the default. Returns 0.
int loadConfig(Settings &vars, const QString &path, const ConfigTargets &targets);

// Writes every key and dnote.dat (into vars.dataDir). Returns an empty
// string, or the message "Unable to write to <file>" when a key could not be
// written (also when the file is read-only); the keys after it are then not
// written. A dnote.dat that cannot be written is skipped silently. The
// caller shows the message.
QString saveConfig(const Settings &vars, const QString &path, const ConfigTargets &targets);
