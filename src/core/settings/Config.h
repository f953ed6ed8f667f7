#pragma once
// notes.cfg: the settings record between runs, together with dnote.dat
// (the template for new notes) and the interface language.

#include <QString>
#include <functional>

class Settings;
class UiTexts;

// The template for new notes lives next to notes.cfg in the data folder.
inline const QString DefaultNoteFileName = QStringLiteral("dnote.dat");

// What the configuration reaches besides the settings record.
struct ConfigTargets
{
    // dnote.dat, beside notes.cfg: read once the keys are, with the code
    // page of texts that are not UTF-8 in it and in notes.lst (that of the
    // stored language); written between the two batches of keys, and not
    // when the first batch failed.
    std::function<void(const QString &path, int legacyCodePage)> readDefaultNote;
    std::function<void(const QString &path)> writeDefaultNote;
    // The stored language is selected on load; its first caption is the
    // signature of a file that stores none.
    UiTexts *texts = nullptr;
    std::function<void(bool)> applyAutoRun; // the start-with-the-session entry
};

// Reads every key into the settings, reads dnote.dat from vars.dataDir and
// selects the stored language. Temporary files of a save that was killed
// are cleared first. A missing file or key, or a value that is no value of
// its type, gives the default. Returns why a file that is there could not
// be read (no regular file, larger than a configuration file can be, its
// rights): every setting is then its default and the file is never written
// over. Empty when it was read or is missing.
QString loadConfig(Settings &vars, const QString &path, const ConfigTargets &targets);

// Writes every key and dnote.dat (into vars.dataDir). Returns an empty
// string, or the message "Unable to write to <file>" when a key could not be
// written (also when the file is read-only); the keys after it are then not
// written. A dnote.dat that cannot be written is skipped silently. The
// caller shows the message.
QString saveConfig(const Settings &vars, const QString &path, const ConfigTargets &targets);
