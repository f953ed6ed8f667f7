#pragma once
// The notes database: the list of all notes in their stored form, the
// template for new notes and the note skins. Reads notes.lst once at start
// and writes it back whole whenever it changed. Failures are negative
// results (0 is success); it never talks to the user itself.

#include "notes/StoredNote.h"
#include "notes/NoteEntry.h"
#include "notes/Note.h"
#include "notes/NoteSkin.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

class Settings;
class QIODevice;

class NoteStore
{
public:
    explicit NoteStore(const Settings &vars);
    ~NoteStore();
    NoteStore(const NoteStore &) = delete;
    NoteStore &operator=(const NoteStore &) = delete;

    // Appends note; its new Number is written back into it. Returns 0, or
    // -1 when no node can be made.
    int addNote(Note &note, uint8_t flag);
    // Appends a stored record (kind 7 becomes kind 0; Number is assigned and
    // written back into record). Returns 0, or -1 when no node can be made.
    int addStoredNote(StoredNote &record, uint8_t flag);
    // Removes the first note with this Number and renumbers the notes after
    // it. Returns -2 when the list is empty, else 0.
    int deleteNote(int32_t number);
    // Overwrites the record of the note with this Number and clears its
    // Fired flag. Returns 0, found or not.
    int replaceNote(int32_t number, const Note &note);

    // Replaces the list by the content of fileName. 0: read (a missing file
    // is created empty); -1: cannot be opened or created, or shorter than a
    // header; -2: not a notes file; -3: truncated record at the end. Never
    // deletes or truncates a file; only the temporary files of a save that
    // was killed go.
    int loadNotes();
    // The same from any device (results as above, without the creation).
    int readNotes(QIODevice &device);
    // Writes the whole list; the previous file becomes fileName + ".bak".
    // 0: written; -1: cannot create the file; -2: a write or the final
    // replacement failed. On failure fileName keeps its previous content
    // and Modified stays set.
    int saveNotes();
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
    // how (-1 is a file that cannot be opened or created).
    LoadReport loadNotesOrBackup();

    // dnote.dat: only a whole record replaces defaultNote (fonts untouched).
    bool loadDefaultNoteFile(const QString &path);
    // Failures are silently skipped.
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
    uint8_t modified = 0;
    std::vector<NoteSkin> skins;

private:
    void buildDefaultNote(const Settings &vars);
    void deleteAllNodes();
    NoteEntry *appendNode(StoredNote &record, uint8_t flag);
    int createEmptyFile();
    int readRecords(QIODevice &device);
    bool writeNotesFile(const std::function<bool(const uint8_t *, int64_t)> &sink);

    mutable NoteEntry *tail = nullptr; // cache of Last(); checked before use
};
