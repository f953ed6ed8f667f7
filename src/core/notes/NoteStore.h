#pragma once
// The notes database: the list of all notes in their stored form, the
// template for new notes and the note skins. Reads notes.lst once at start
// and writes it back whole whenever it changed. Failures are negative
// results (0 is success); it never talks to the user itself.

#include "notes/BackgroundWriter.h"
#include "notes/StoredNote.h"
#include "notes/NoteEntry.h"
#include "notes/Note.h"
#include "notes/NoteSkin.h"
#include "platform/Codepage.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

class QIODevice;

class NoteStore
{
public:
    // The list is kept in fileName; new notes start from startingNote until
    // dnote.dat gives another template.
    NoteStore(QString fileName, const Note &startingNote);
    ~NoteStore();
    NoteStore(const NoteStore &) = delete;
    NoteStore &operator=(const NoteStore &) = delete;

    // Appends note; its new Number is written back into it. Returns 0, or
    // -1 when no node can be made.
    int addNote(Note &note, bool flag);
    // Appends a stored record (kind 7 becomes kind 0; Number is assigned and
    // written back into record). Returns 0, or -1 when no node can be made.
    int addStoredNote(StoredNote &record, bool flag);
    // Removes the first note with this Number and renumbers the notes after
    // it. Returns -2 when the list is empty, else 0.
    int deleteNote(int32_t number);
    // Overwrites the record of the note with this Number and clears its
    // Fired flag. Returns 0, found or not.
    int replaceNote(int32_t number, const Note &note);

    // Replaces the list by the content of fileName. 0: read (a missing file
    // is created empty); -1: cannot be created, or shorter than a header;
    // -2: not a notes file; -3: truncated record at the end; Unreadable: the
    // file is there but cannot be read (readError says why). Never deletes
    // or truncates a file; only the temporary files of a save that was
    // killed go. The list read is modified only when a save would write it
    // differently (a kind 7 or a running countdown put right, numbers out of
    // order).
    static constexpr int Unreadable = -4;
    int loadNotes();
    // The same from any device (results as above, without the creation).
    int readNotes(QIODevice &device);
    // Writes the whole list; the previous file becomes fileName + ".bak".
    // 0: written; -1: cannot create the file; -2: a write or the final
    // replacement failed. On failure fileName keeps its previous content
    // and Modified stays set. A background save under way ends first.
    int saveNotes();
    // The same on a thread of its own, from a copy of the records taken now,
    // so that the interface does not wait for the disk: Modified is cleared
    // at once and set again if the write fails. A save started while one is
    // under way follows it; notes.lst is written by one thread at a time, in
    // the order the copies were taken.
    void startBackgroundSave();
    // Takes the result of the background saves once all have ended (waiting
    // for them when wait is set); false while one is under way or when there
    // was none to take.
    bool collectBackgroundSave(bool wait);
    bool isSavingInBackground() const;
    // The result of the last save that ended, in the background or not, and
    // the system's words for its failure.
    int lastSaveResult() const { return m_lastSaveResult; }
    QString lastSaveError() const { return m_lastSaveError; }
    // Renames a corrupt fileName to a free name (fileName + ".corrupt",
    // ".corrupt.1", ...) so nothing is lost; returns that name, or an empty
    // string when it could not be moved.
    QString setCorruptFileAside();

    enum class LoadOutcome { Loaded, RestoredFromBackup, Corrupt };
    struct LoadReport
    {
        LoadOutcome outcome = LoadOutcome::Loaded;
        int result = 0;      // of loadNotes() on fileName
        QString setAsideAs;  // where the damaged file went (RestoredFromBackup)
        int restoredNotes = 0;
    };
    // The start-up load. When fileName is damaged (not a notes file, a
    // truncated record, or shorter than a header) and fileName + ".bak", the
    // previous generation, loads whole, the damaged file is set aside and the
    // backup's notes become the list, marked modified so they are written
    // back at once. Corrupt: the damaged file could not be replaced by its
    // backup; the list is then empty. Loaded: as loadNotes(), result says
    // how (-1: no file and none can be created; Unreadable: a file that is
    // there but cannot be read, left alone and no backup taken).
    LoadReport loadNotesOrBackup();

    // dnote.dat: only a whole record replaces defaultNote (fonts untouched).
    bool loadDefaultNoteFile(const QString &path);
    // Failures are silently skipped; a file that was there but could not be
    // read at the last load is not replaced.
    void saveDefaultNoteFile(const QString &path) const;
    // The same on the bytes of dnote.dat.
    bool readDefaultNote(const QByteArray &bytes);
    QByteArray defaultNoteContent() const;

    // The bytes saveNotes() writes, with the same clean-up of the records
    // (Modified is left as it is).
    QByteArray notesFileContent();

    int count() const;
    NoteEntry *last() const;
    NoteEntry *findNote(int32_t number) const;

    Note defaultNote;
    NoteEntry *head = nullptr;
    QString fileName;
    bool modified = false;
    std::vector<NoteSkin> skins;
    // Why the last load found the file unreadable, in the system's words.
    QString readError;
    // The code page of texts that are not UTF-8 in notes.lst and dnote.dat:
    // that of the interface language stored in notes.cfg.
    int legacyCodePage = Codepage::Windows1252;

private:
    void deleteAllNodes();
    NoteEntry *appendNode(StoredNote &record, bool flag);
    int createEmptyFile();
    int readRecords(QIODevice &device);
    static BackgroundWriter::Outcome writeNotesFile(const QString &fileName, const std::vector<StoredNote> &records);
    std::vector<StoredNote> snapshot();
    void takeSaveResult(const BackgroundWriter::Outcome &outcome);

    mutable NoteEntry *tail = nullptr; // cache of Last(); checked before use
    bool m_defaultNoteFileUnreadable = false;
    int m_lastSaveResult = 0;
    QString m_lastSaveError;
    BackgroundWriter m_writer{&NoteStore::writeNotesFile}; // last: it waits for its thread first
};
