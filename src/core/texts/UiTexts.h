#pragma once
// The interface texts: three tables ("Dialogs", "Captions", "Texts & Hints")
// whose rows are fetched by name, filled with the built-in English texts or
// from a language file in the Lang folder.

#include "texts/CaptionTexts.h"
#include "texts/DialogTexts.h"
#include "texts/HintTexts.h"

#include <QString>
#include <QStringList>
#include <functional>

class IniFile;

class UiTexts
{
public:
    // langDir is the folder of the language files, ending with a slash.
    // The tables start empty.
    explicit UiTexts(QString langDir);

    // Fills the tables with the built-in English texts.
    void loadBuiltInTexts();

    // What kept a language file from giving every text: nothing, some rows
    // missing (shown in English), or the whole file (English throughout).
    struct FileIssue
    {
        enum class Kind { None, Incomplete, Unusable };
        Kind kind = Kind::None;
        QString path;
        int missingTexts = 0; // Incomplete: the rows taken from English
        QString reason;       // Unusable: why, in a few English words

        // One line for standard error, empty for None.
        QString describe() const;
    };

    // Reads langDir + fileName. Returns 0 when the tables were replaced and
    // -1 when the file was refused (missing, unreadable, or a header that is
    // not ours); a refused file leaves the tables and languageName as they
    // were. A row the file lacks, or leaves empty where English has a text,
    // takes the English text, so no button goes blank. fileIssue() tells
    // how it went.
    int loadLanguageFile(const QString &fileName);
    // The same for a language file already read.
    int loadLanguage(const IniFile &file);

    // Makes storedName the current language: its file, or the English
    // texts when it is "English", unknown or its file is refused (the name
    // is kept all the same, so it is stored and tried again next time).
    // Runs onLanguageChanged after any change, and reportIssue once with
    // the file's issue when its file was refused or incomplete. Returns 0.
    int selectLanguage(const QString &storedName);

    // The issue of the file last loaded for the current language; None for
    // the built-in texts.
    const FileIssue &fileIssue() const { return m_fileIssue; }

    // A row of its table; a row past the end (a language file may bring
    // shorter tables) reads as empty.
    QString text(DialogText row) const;
    QString text(CaptionText row) const;
    QString text(HintText row) const;
    // The row `offset` rows after `first`, in a run of consecutive rows (the
    // tips, the months, the alarm kinds, ...).
    QString text(DialogText first, int offset) const;
    QString text(CaptionText first, int offset) const;

    // A language file may claim any row count; no table grows beyond this.
    static constexpr int maxRowsPerTable = 4096;

    QString languageName;
    QStringList dialogs;
    QStringList captions;
    QStringList textsHints;

    // Run after the language changed, to put the new texts on every window;
    // the program sets it.
    std::function<void()> onLanguageChanged;
    // Tells the user of a file issue; writes the line to standard error
    // unless the program or a test sets another.
    std::function<void(const QString &)> reportIssue;

private:
    QString langDir;
    FileIssue m_fileIssue;
};
