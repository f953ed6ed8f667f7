#pragma once
// The notes database: every note in its stored form with its run-time
// state, the template for new notes and the note skins. It is the one owner
// of the notes: every change of a note, stored or run-time, goes through
// its operations, which announce what changed by the note's identity.
// Reads notes.lst once at start and writes it back whole whenever it
// changed. Failures are negative results (0 is success); it never talks to
// the user itself.

#include "notes/BackgroundWriter.h"
#include "notes/Note.h"
#include "notes/NoteEntry.h"
#include "notes/NoteRange.h"
#include "notes/NoteSkin.h"
#include "notes/StoredNote.h"
#include "platform/Codepage.h"
#include "platform/DateTime.h"

#include <QHash>
#include <QObject>
#include <QRect>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

class QIODevice;

// The colours of a note, as a scheme gives them.
struct NoteColors
{
    Rgb backgr = 0;
    Rgb head = 0;
    Rgb text = 0;
};

// What a new default sound did to the notes that played the old one.
struct SoundFileChange
{
    int changed = 0; // notes that now play the new sound
    int kept = 0;    // notes that keep the old one, as the new path does not fit
};

class NoteStore : public QObject
{
    Q_OBJECT
public:
    // fileName: notes.lst. defaultNote: the template for new notes until
    // dnote.dat replaces it.
    NoteStore(QString fileName, const Note &defaultNote, QObject *parent = nullptr);
    ~NoteStore() override;
    NoteStore(const NoteStore &) = delete;
    NoteStore &operator=(const NoteStore &) = delete;

    // --- reading
    int count() const { return static_cast<int>(m_entries.size()); }
    NoteRange entries() const { return NoteRange(m_entries); }
    // The identities in the order of the list: to walk the notes while
    // changing them.
    QList<NoteId> ids() const;
    // The note with this identity, or null when there is none (any more).
    const NoteEntry *find(const NoteId &id) const;
    // The note at this place of the list (from 1), or null.
    const NoteEntry *findNumber(int number) const;
    bool contains(const NoteId &id) const { return find(id) != nullptr; }
    const Note &defaultNote() const { return m_defaultNote; }
    const std::vector<NoteSkin> &skins() const { return m_skins; }
    const QString &fileName() const { return m_fileName; }
    // A change since the last save (or load) that notes.lst does not hold yet.
    bool isModified() const { return m_modified; }

    // --- the notes themselves; each change marks the list modified
    // Appends a copy of note under a new identity; returns it (null when
    // no room can be made for it).
    NoteId add(const Note &note);
    // What the user stored in a note dialog: every field but the identity,
    // the place in the list and the countdown. The note is armed again.
    bool replace(const NoteId &id, const Note &note);
    // Removes the note; the notes after it move up a place.
    bool remove(const NoteId &id);
    // Place and size as stored (a size code where the note has one).
    void setGeometry(const NoteId &id, const QRect &geometry);
    void setPosition(const NoteId &id, QPoint topLeft);
    void setCollapsed(const NoteId &id, bool collapsed);
    void setOnTop(const NoteId &id, bool onTop);
    // The colours of a scheme; a skin no longer applies.
    void setColors(const NoteId &id, const NoteColors &colors);
    // What was typed into the note where it stands: its header and text as
    // they are (the caller keeps them within the room of the note). A note
    // that shows its date of change gets `changedAt`.
    void setTexts(const NoteId &id, const QString &header, const QString &text, DateTime changedAt);
    // The one-off reminder has come: it is off from now on.
    void spendReminder(const NoteId &id);
    // An Alarm Wizard note has come up for its occurrences up to `moment`;
    // a moment earlier than the one it keeps changes nothing.
    void seeOccurrencesThrough(const NoteId &id, DateTime moment);

    // Put off to a moment of the user's choice: a one-off reminder, kept in
    // the record (so it outlives a restart), and off the desktop until then.
    void remindAt(const NoteId &id, DateTime moment);
    // Every note that plays exactly oldPath plays newPath, unless newPath
    // does not fit a note's sound field: then they all keep oldPath.
    SoundFileChange replaceSoundFile(const QString &oldPath, const QString &newPath);
    void setDefaultNote(const Note &note);

    // --- run-time state, never stored
    // A window shows the note on the desktop.
    void markShown(const NoteId &id);
    // Its window left the desktop without the note being closed.
    void markOffDesktop(const NoteId &id);
    // Closed by the user (or hidden for good): off the desktop and skipped
    // until it is armed again.
    void markClosed(const NoteId &id);
    // A note dialog edits the note; it is not on the desktop meanwhile.
    void beginEditing(const NoteId &id);
    // The dialog let go of the note: it may come due again at once.
    void endEditing(const NoteId &id);
    // Its window on the desktop is being typed into, and no longer is; the
    // note stays on the desktop either way.
    void beginEditingInPlace(const NoteId &id);
    void endEditingInPlace(const NoteId &id);
    // Due again for its current occurrence.
    void arm(const NoteId &id);
    // Off the desktop until its next due moment comes, which brings it back
    // as an alarm would (nothing is fired, no countdown runs).
    void putAwayUntilDue(const NoteId &id);
    // Put away for `ticks` ticks of the scheduler; skipped meanwhile.
    void startCountdown(const NoteId &id, int ticks);
    void cancelCountdown(const NoteId &id);
    // One tick of a running countdown; returns what is left (-1: none runs).
    int countDown(const NoteId &id);

    // --- notes.lst
    // Replaces the list by the content of fileName. 0: read (a missing file
    // is created empty, unless a backup lies beside it: the first save must
    // not turn an empty list into the backup); -1: cannot be created, or
    // shorter than a header; -2: not a notes file; -3: truncated record at
    // the end (the whole records before it are in the list); Unreadable: the
    // file is there but cannot be read, or is no regular file (readError
    // says why). Only a regular file is opened, without waiting, so a FIFO
    // in its place cannot hold the program. Never deletes or truncates a
    // file; only the temporary files of a save that was killed go. The list
    // read is modified only when a save would write it differently (a kind 7
    // or a running countdown put right, a note given an identity, numbers
    // out of order).
    static constexpr int Unreadable = -4;
    int loadNotes();
    // The same from any device (results as above, without the creation).
    int readNotes(QIODevice &device);
    // Writes the whole list; the previous file becomes fileName + ".bak".
    // 0: written; -1: cannot create the file, or the user made it read-only
    // (lastSaveError says so); -2: a write or the final replacement failed.
    // On failure fileName keeps its previous content and the list stays
    // modified. A background save under way ends first.
    int saveNotes();
    // The same on a thread of its own, from a copy of the records taken now,
    // so that the interface does not wait for the disk: the list counts as
    // saved at once and as modified again if the write fails. A save
    // started while one is under way follows it; notes.lst is written by
    // one thread at a time, in the order the copies were taken.
    void startBackgroundSave();
    // The same, when the list holds changes: for a change the user made
    // that is to be on disk at once rather than at the next tick.
    void saveInBackgroundIfModified();
    // Takes the result of the background saves once all have ended (waiting
    // for them when wait is set); false while one is under way or when there
    // was none to take.
    bool collectBackgroundSave(bool wait);
    bool isSavingInBackground() const;
    // The result of the last save that ended, in the background or not, and
    // the system's words for its failure.
    int lastSaveResult() const { return m_lastSaveResult; }
    QString lastSaveError() const { return m_lastSaveError; }
    // Why the last load found the file unreadable, in the system's words.
    const QString &readError() const { return m_readError; }
    // Keeps a copy of a corrupt fileName under a free name (fileName +
    // ".corrupt", ".corrupt.1", ...), which no earlier copy loses; fileName
    // stays until something whole replaces it. Returns that name, or an
    // empty string when no copy could be made.
    QString keepCorruptCopy();

    enum class LoadOutcome {
        Loaded,             // as loadNotes(); result says how
        RestoredFromBackup, // the backup's notes came back (setAsideAs empty: the file was missing)
        Salvaged,           // no whole backup: the whole records of the damaged file came back
        Corrupt,            // damaged, and nothing could be put in its place; list empty
    };
    struct LoadReport
    {
        LoadOutcome outcome = LoadOutcome::Loaded;
        int result = 0;      // of loadNotes() on fileName
        QString setAsideAs;  // the copy of the damaged file
        int restoredNotes = 0;
    };
    // The start-up load. When fileName is damaged (not a notes file, or a
    // truncated record), a copy of it is kept (keepCorruptCopy) and the
    // notes of fileName + ".bak", the previous generation, replace it if
    // the backup loads whole; otherwise the whole records read before the
    // damage do. A missing fileName next to a whole backup gets the
    // backup's notes as well. Either way the notes are written to fileName
    // before this returns, without touching the backup, so a process ended
    // at any moment (during the message that follows, say) leaves every note
    // on disk, and the backup is only ever replaced by a generation that
    // loaded whole. Corrupt: no copy could be kept or nothing written; the
    // files stay as they were and the list is empty. Loaded: as
    // loadNotes(), result says how (-1: no file and none can be created, or
    // a file too short for a header, which starts an empty list;
    // Unreadable: a file that is there but cannot be read, left alone).
    LoadReport loadNotesOrBackup();

    // The moments of that recovery at which the process may end; tests make
    // it end there.
    enum class RecoveryStep { ListChosen, DamagedFileKept, NotesWritten };
    static void setRecoveryStepHook(std::function<void(RecoveryStep)> hook);

    // The bytes saveNotes() writes, with the same clean-up of the records
    // (the list stays as modified as it was).
    QByteArray notesFileContent();

    // --- dnote.dat
    // Only a whole record replaces the default note (fonts untouched). Only
    // a regular file of sane size is read, without waiting.
    bool loadDefaultNoteFile(const QString &path);
    // Why the last load could not read a file that is there (not a regular
    // file, too large, its rights); empty when it was read or is missing.
    const QString &defaultNoteReadError() const { return m_defaultNoteReadError; }
    // A file a little larger than one record is still read; beyond this it
    // is no default note file.
    static constexpr int64_t MaxDefaultNoteFileBytes = 1024 * 1024;
    // Failures are silently skipped; a file that was there but could not be
    // read at the last load is not replaced.
    void saveDefaultNoteFile(const QString &path) const;
    // The same on the bytes of dnote.dat.
    bool readDefaultNote(const QByteArray &bytes);
    QByteArray defaultNoteContent() const;

    // The code page of texts that are not UTF-8 in notes.lst and dnote.dat:
    // that of the interface language stored in notes.cfg.
    int legacyCodePage() const { return m_legacyCodePage; }
    void setLegacyCodePage(int codePage) { m_legacyCodePage = codePage; }

signals:
    void noteAdded(const NoteId &id);
    // Something of the note that is stored changed.
    void noteChanged(const NoteId &id);
    // Its run-time state changed: on the desktop, edited, fired, put away.
    void noteStateChanged(const NoteId &id);
    void noteRemoved(const NoteId &id);
    // The whole list was read anew.
    void notesReplaced();

private:
    NoteEntry *entryOf(const NoteId &id);
    void clear();
    bool append(StoredNote record);
    void reindex();
    void changeRecord(const NoteId &id, const std::function<bool(StoredNote &)> &change);
    void changeState(const NoteId &id, const std::function<void(NoteEntry &)> &change);
    int createEmptyFile();
    int readRecords(QIODevice &device);
    QString backupName() const { return m_fileName + QStringLiteral(".bak"); }
    bool readBackup();
    void dropList();
    LoadReport putListInPlace(LoadReport report, bool keepDamaged);
    static BackgroundWriter::Outcome writeNotesFile(const QString &fileName, const std::vector<StoredNote> &records);
    static BackgroundWriter::Outcome writeNotes(const QString &fileName, const std::vector<StoredNote> &records,
                                                const QString &backupPath);
    std::vector<StoredNote> snapshot();
    void takeSaveResult(const BackgroundWriter::Outcome &outcome);

    NoteRange::Nodes m_entries;
    QHash<NoteId, size_t> m_index; // identity -> place in m_entries
    Note m_defaultNote;
    std::vector<NoteSkin> m_skins;
    QString m_fileName;
    QString m_readError;
    int m_legacyCodePage = Codepage::Windows1252;
    bool m_modified = false;
    bool m_defaultNoteFileUnreadable = false;
    QString m_defaultNoteReadError;
    int m_lastSaveResult = 0;
    QString m_lastSaveError;
    BackgroundWriter m_writer{&NoteStore::writeNotesFile}; // last: it waits for its thread first
};
