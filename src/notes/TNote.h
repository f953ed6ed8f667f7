#pragma once
// The notes database: the list of all notes in their stored form, the
// template for new notes and the note skins. Reads notes.lst once at start
// and writes it back whole whenever it changed. Failures are negative
// results (0 is success); it never talks to the user itself.

#include "notes/File_Note.h"
#include "notes/Note_List.h"
#include "notes/One_Note.h"
#include "notes/TSkin.h"

#include <QString>
#include <cstdint>
#include <vector>

class MVARS;
class QFile;
class SafeFileWriter;

class TNote
{
public:
    explicit TNote(const MVARS &vars);
    ~TNote();
    TNote(const TNote &) = delete;
    TNote &operator=(const TNote &) = delete;

    // Appends note; its new Number is written back into it. Returns 0, or
    // -1 when no node can be made.
    int AddNote(One_Note &note, uint8_t flag);
    // Appends a stored record (kind 7 becomes kind 0; Number is assigned and
    // written back into record). Returns 0, or -1 when no node can be made.
    int AddFileNote(File_Note &record, uint8_t flag);
    // Removes the first note with this Number and renumbers the notes after
    // it. Returns -2 when the list is empty, else 0.
    int DeleteNote(int32_t number);
    // Overwrites the record of the note with this Number and clears its
    // Fired flag. Returns 0, found or not.
    int ReplaceNote(int32_t number, const One_Note &note);

    // Replaces the list by the content of FileName. 0: read (a missing file
    // is created empty); -1: cannot be opened or created, or shorter than a
    // header; -2: not a notes file; -3: truncated record at the end. Never
    // deletes or truncates a file.
    int LoadNotes();
    // Writes the whole list; the previous file becomes FileName + ".bak".
    // 0: written; -1: cannot create the file; -2: a write or the final
    // replacement failed. On failure FileName keeps its previous content
    // and Modified stays set.
    int SaveNotes();
    // Renames a corrupt FileName to a free name (FileName + ".corrupt",
    // ".corrupt.1", ...) so nothing is lost; returns that name, or an empty
    // string when it could not be moved.
    QString SetCorruptFileAside();

    // dnote.dat: only a whole record replaces DefaultNote (fonts untouched).
    bool LoadDefaultNoteFile(const QString &path);
    // Failures are silently skipped.
    void SaveDefaultNoteFile(const QString &path) const;

    int Count() const;
    Note_List *Last() const;
    Note_List *FindNote(int32_t number) const;

    One_Note DefaultNote;
    Note_List *Head = nullptr;
    QString FileName;
    uint8_t Modified = 0;
    std::vector<TSkin> Skins;

private:
    void buildDefaultNote(const MVARS &vars);
    void deleteAllNodes();
    Note_List *appendNode(File_Note &record, uint8_t flag);
    int createEmptyFile();
    int readRecords(QFile &file);
    int writeRecords(SafeFileWriter &writer);

    mutable Note_List *tail = nullptr; // cache of Last(); checked before use
};
