// The panel's commands: texts, dragging, new note, the show and hide
// commands, hiding and restoring the panel, closing, and the services the
// dialogs ask of the main form around the shown notes.

#include "app/Globals.h"
#include "app/NewNotePlacement.h"
#include "app/PanelBackground.h"
#include "app/PanelGlyphs.h"
#include "app/TForm1.h"
#include "dialogs/TFormNew.h"
#include "notes/TNote.h"
#include "platform/Screen.h"
#include "platform/WindowHelper.h"
#include "settings/MLanguage.h"
#include "windows/AList.h"
#include "windows/NoteWindow.h"
#include "windows/Opacity.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <cmath>

namespace {

using WindowHelper::Band;

QRect SettingsRect(const NoteWindow *window)
{
    const One_Note &s = window->Settings;
    return QRect(s.Left, s.Top, s.Width, s.Height);
}

// A window whose note is on the desktop and which no command has closed.
bool OnDesktop(const NoteWindow *window)
{
    return window->ListNode && window->ListNode->Shown && window->CloseState == -1;
}

AList *EntryOf(const QList<AList *> &entries, const Note_List *node)
{
    for (AList *entry : entries) {
        if (entry->Window->ListNode == node)
            return entry;
    }
    return nullptr;
}

// Brings a note's window to the front. A window that was put away for later
// is hidden while it still counts as shown; once the commands have cancelled
// its countdown nothing else would ever show it again, so it is shown here.
void BringForward(AList *entry)
{
    if (!entry)
        return;
    NoteWindow *window = entry->Window;
    const Note_List *node = window->ListNode;
    if (node && node->Shown && !node->Editing && window->CloseState == -1 && !window->isVisible())
        WindowHelper::SetWindowPos(window, window->Settings.OnTop ? Band::Topmost : Band::NotTopmost,
                                   SettingsRect(window), WindowHelper::ShowWindow);
    WindowHelper::BringToFront(window);
}

void CancelCountdown(Note_List *node)
{
    if (node->Note.RemindCountdown != -1)
        node->Note.RemindCountdown = -1;
}

// A rolled-up note on the desktop is solid again, as the hover check would
// make it, so it does not stay faded at the screen edge.
void MakeSolidForRollUp(AList *entry)
{
    NoteWindow *window = entry->Window;
    if (!Vars->SetLayeredWindowAttributesProc || !Vars->UseAlpha)
        return;
    if (entry->FadeState == 1 && window->Opaque && window->FadedOut)
        return;
    entry->FadeState = 1;
    entry->OffTicks = 0;
    window->Alpha = Vars->MaxAValue;
    SetAlpha(window, int(std::ceil(window->Alpha)));
    window->Opaque = true;
    window->FadedOut = false;
}

// The Texts & Hints rows of the action hints, and the Captions rows of the
// panel menu.
enum : int {
    hintNewNote = 12, hintEditor = 13, hintScheduled = 14, hintShowAll = 15, hintHideAll = 16,
    hintOptions = 17, hintAbout = 18, hintMinimize = 19, hintClose = 20,
};
enum : int {
    capProduct = 0, capNewNote = 56, capEditor = 57, capNotes = 58, capScheduled = 59, capShowAll = 60,
    capHideAll = 61, capOptions = 62, capAbout = 63, capRestore = 64, capClose = 65,
};

} // namespace

void TForm1::ApplyLanguage()
{
    setWindowTitle(Language->Caption(capProduct));
    if (auto *background = dynamic_cast<PanelBackground *>(Image1))
        background->setPicture(PanelGlyphs::Background(size(), windowTitle()));

    const struct
    {
        QAction *action;
        int caption;
        int hint; // -1: none
    } texts[] = {
        {NewNote, capNewNote, hintNewNote},       {Scheduled, capScheduled, hintScheduled},
        {ShowAll, capShowAll, hintShowAll},       {HideAll, capHideAll, hintHideAll},
        {Editor, capEditor, hintEditor},          {Options, capOptions, hintOptions},
        {About, capAbout, hintAbout},             {pMinimize, -1, hintMinimize},
        {pClose, capClose, hintClose},            {pRestore, capRestore, -1},
    };
    for (const auto &t : texts) {
        if (t.caption >= 0)
            t.action->setText(Language->Caption(t.caption));
        t.action->setToolTip(t.hint >= 0 ? Language->TextHint(t.hint) : t.action->text());
    }
    Action1->setTitle(Language->Caption(capNotes));
    ApplyNoteMenuLanguage();
}

// The Notes Editor and the Options dialog are not part of the program yet.
// Their commands keep their places on the panel and in the tray menu, with
// their hints, but stay disabled so nothing pretends to open them. When a
// dialog arrives, enable its actions here and open it in its handler below.
void TForm1::WireDialogCommands()
{
    Editor->setEnabled(false);
    Options->setEnabled(false);
    About->setEnabled(false);
}

void TForm1::EditorExecute()
{
    if (!Editor->isEnabled())
        return;
}

void TForm1::OptionsExecute()
{
    if (!Options->isEnabled())
        return;
}

void TForm1::AboutExecute()
{
    if (!About->isEnabled())
        return;
}

void TForm1::PanelDragStart(QPoint globalPos)
{
    PanelDragging = true;
    PanelDragOffset = globalPos - pos();
}

void TForm1::PanelDragMove(QPoint globalPos)
{
    if (PanelDragging)
        move(globalPos - PanelDragOffset);
}

void TForm1::PanelDragEnd()
{
    if (!PanelDragging)
        return;
    PanelDragging = false;
    Label1MouseDown();
}

// The end of a drag of the panel by its background: the new place is
// stored at once ("Panel X", "Panel Y").
void TForm1::Label1MouseDown()
{
    SaveConfiguration();
}

void TForm1::NewNoteExecute()
{
    auto *dialog = new TFormNew(this);
    dialog->Mode = nmNew;
    dialog->ListNode = nullptr;
    NewNoteDialog = dialog;
    dialog->WorkNote.Assign(Notes->DefaultNote);
    if (Vars->RandomColor)
        TakeRandomScheme(dialog->WorkNote, *Vars);
    if (Vars->RandomPosition)
        TakeRandomPlace(dialog->WorkNote, *Vars, Screen::Size(), Screen::WorkArea().size());
    {
        std::lock_guard<std::recursive_mutex> guard(MainLock);
        CascadeNewNote(dialog->WorkNote, Notes->Head, Screen::WorkArea().size());
    }
    dialog->show();
}

void TForm1::ScheduledExecute()
{
    std::lock_guard<std::recursive_mutex> guard(MainLock);
    for (Note_List *node = Notes->Head; node; node = node->Next) {
        CancelCountdown(node);
        if (!node->Shown && !node->Editing && node->Fired)
            node->Fired = 0;
        if (!node->Shown || node->Editing)
            continue;
        AList *entry = EntryOf(ShownWindows, node);
        if (!Vars->ClassicScheduled && entry && entry->Window->Settings.Collapsed)
            RollOutNote(entry);
        BringForward(entry);
    }
    CheckAlarms();
}

void TForm1::ShowAllExecute()
{
    std::lock_guard<std::recursive_mutex> guard(MainLock);
    for (Note_List *node = Notes->Head; node; node = node->Next) {
        CancelCountdown(node);
        if (!node->Shown && !node->Editing) {
            node->Fired = 0;
            if (!Vars->ClassicShowAll)
                node->Note.Collapsed = 0;
            ShowNoteWindow(ShowAll, node);
            if (!Vars->ClassicShowAll)
                continue;
        }
        if (Vars->ClassicShowAll && (!node->Shown || node->Editing))
            continue;
        AList *entry = EntryOf(ShownWindows, node);
        if (!Vars->ClassicShowAll && entry && entry->Window->Settings.Collapsed)
            RollOutNote(entry);
        BringForward(entry);
    }
}

void TForm1::HideAllExecute()
{
    std::lock_guard<std::recursive_mutex> guard(MainLock);
    if (Notes->Modified)
        Notes->SaveNotes();
    // The Notes Editor, once it exists, is disabled here and refreshed,
    // enabled and focused at the end.
    if (Vars->ClassicHideAll) {
        for (int i = 0; i < ShownWindows.size(); ++i) {
            NoteWindow *window = ShownWindows[i]->Window;
            Note_List *node = window->ListNode;
            if (!node || !node->Shown || node->Editing)
                continue;
            WindowHelper::SetWindowPos(window, Band::NotTopmost, SettingsRect(window), WindowHelper::HideWindow);
            node->Editing = 0;
            node->Shown = 0;
            node->Fired = 1;
            delete ShownWindows.takeAt(i);
            i = -1; // from the first entry again
        }
    } else {
        for (AList *entry : std::as_const(ShownWindows)) {
            NoteWindow *window = entry->Window;
            Note_List *node = window->ListNode;
            if (!node || !node->Shown || node->Editing || window->Settings.Collapsed)
                continue;
            window->Settings.Collapsed = 1;
            node->Note.Collapsed = 1;
            Notes->Modified = 1;
            MakeSolidForRollUp(entry);
            window->ApplyLayout();
        }
    }
    RefreshEditorList();
}

void TForm1::RollOutNote(AList *entry)
{
    NoteWindow *window = entry->Window;
    window->RollOut();
    window->ApplyLayout();
    if (window->Panel)
        window->Panel->update();
}

void TForm1::pMinimizeExecute()
{
    PanelVisible = false;
    HidePanel();
    KeepPanelReachable();
}

void TForm1::pCloseExecute()
{
    // The close steps, then the end of the program at once. Not through a
    // quit request: Qt would first ask every note window to close, and a
    // note answers that as its own Close command, with its questions.
    try {
        FormClose();
    } catch (...) {
        // The program ends all the same.
    }
    hide();
    QCoreApplication::exit(0);
}

void TForm1::DropTopmost()
{
    for (AList *entry : std::as_const(ShownWindows)) {
        NoteWindow *window = entry->Window;
        if (!OnDesktop(window))
            continue;
        // A window put away for later stays hidden; only its band changes.
        WindowHelper::SetWindowPos(window, Band::NotTopmost, SettingsRect(window),
                                   window->isVisible() ? unsigned(WindowHelper::ShowWindow) : 0u);
    }
}

void TForm1::RestoreTopmost()
{
    for (AList *entry : std::as_const(ShownWindows)) {
        NoteWindow *window = entry->Window;
        if (!OnDesktop(window))
            continue;
        WindowHelper::SetWindowPos(window, window->Settings.OnTop ? Band::Topmost : Band::NotTopmost,
                                   SettingsRect(window), window->isVisible() ? unsigned(WindowHelper::ShowWindow) : 0u);
    }
}

void TForm1::ApplyNoteFonts()
{
    for (AList *entry : std::as_const(ShownWindows)) {
        NoteWindow *window = entry->Window;
        if (!OnDesktop(window))
            continue;
        window->Settings.HeaderFont.AssignNameSizeStyle(Vars->HeaderFont);
        window->Settings.TextFont.AssignNameSizeStyle(Vars->TextFont);
        window->ApplyLayout();
    }
}

void TForm1::RepaintNotes()
{
    for (AList *entry : std::as_const(ShownWindows))
        entry->Window->ApplyLayout();
}
