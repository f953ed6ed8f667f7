#pragma once
// The note dialog: writes and sets up a new note, a note from the desktop or
// the Notes Editor, or the template for new notes.

#include "notes/One_Note.h"

#include <QDialog>

struct Note_List;

enum NoteDialogMode {
    nmNew = 0,
    nmEditWindow = 1,
    nmEditEditor = 2,
    nmDetached = 3,
    nmDefaultNote = 5,
};

class TFormNew : public QDialog
{
    Q_OBJECT
public:
    // Opening protocol: create, set Mode and ListNode, WorkNote.Assign(note),
    // then show() (exec() for nmDefaultNote). Modeless dialogs delete
    // themselves when closed.
    explicit TFormNew(QWidget *owner);
    ~TFormNew() override;

    void ApplyLanguage();

    NoteDialogMode Mode = nmNew;
    Note_List *ListNode = nullptr;
    One_Note WorkNote;
};
