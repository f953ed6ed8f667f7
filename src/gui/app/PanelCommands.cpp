// The panel's commands: texts, dragging, new note, the show and hide
// commands, hiding and restoring the panel, closing, and the services the
// dialogs ask of the main form around the shown notes.

#include "app/Globals.h"
#include "rules/NewNotePlacement.h"
#include "app/PanelBackground.h"
#include "app/PanelGlyphs.h"
#include "app/PinvaleApp.h"
#include "dialogs/NoteDialog.h"
#include "notes/NoteStore.h"
#include "platform/Screen.h"
#include "platform/WindowHelper.h"
#include "settings/UiTexts.h"
#include "windows/ShownNote.h"
#include "windows/NoteWindow.h"
#include "windows/Opacity.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <cmath>

namespace {

using WindowHelper::Band;

QRect settingsRect(const NoteWindow *window)
{
    const Note &s = window->note;
    return QRect(s.left, s.top, s.width, s.height);
}

// A window whose note is on the desktop and which no command has closed.
bool onDesktop(const NoteWindow *window)
{
    return window->listNode && window->listNode->shown && window->closeState == -1;
}

ShownNote *entryOf(const QList<ShownNote *> &entries, const NoteEntry *node)
{
    for (ShownNote *entry : entries) {
        if (entry->window->listNode == node)
            return entry;
    }
    return nullptr;
}

// Brings a note's window to the front. A window that was put away for later
// is hidden while it still counts as shown; once the commands have cancelled
// its countdown nothing else would ever show it again, so it is shown here.
void bringForward(ShownNote *entry)
{
    if (!entry)
        return;
    NoteWindow *window = entry->window;
    const NoteEntry *node = window->listNode;
    if (node && node->shown && !node->editing && window->closeState == -1 && !window->isVisible())
        WindowHelper::setWindowPos(window, window->note.onTop ? Band::Topmost : Band::NotTopmost,
                                   settingsRect(window), WindowHelper::ShowWindow);
    WindowHelper::bringToFront(window);
}

void cancelCountdown(NoteEntry *node)
{
    if (node->record.remindCountdown != -1)
        node->record.remindCountdown = -1;
}

// A rolled-up note on the desktop is solid again, as the hover check would
// make it, so it does not stay faded at the screen edge.
void makeSolidForRollUp(ShownNote *entry)
{
    NoteWindow *window = entry->window;
    if (!opacityApplier() || !Vars->useAlpha)
        return;
    if (entry->fadeState == 1 && window->opaque && window->fadedOut)
        return;
    entry->fadeState = 1;
    entry->offTicks = 0;
    window->alpha = Vars->maxAValue;
    setAlpha(window, int(std::ceil(window->alpha)));
    window->opaque = true;
    window->fadedOut = false;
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

void PinvaleApp::applyLanguage()
{
    setWindowTitle(Language->caption(capProduct));
    if (auto *background = dynamic_cast<PanelBackground *>(image1))
        background->setPicture(PanelGlyphs::background(size(), windowTitle()));

    const struct
    {
        QAction *action;
        int caption;
        int hint; // -1: none
    } texts[] = {
        {newNote, capNewNote, hintNewNote},       {scheduled, capScheduled, hintScheduled},
        {showAll, capShowAll, hintShowAll},       {hideAll, capHideAll, hintHideAll},
        {editor, capEditor, hintEditor},          {options, capOptions, hintOptions},
        {about, capAbout, hintAbout},             {pMinimize, -1, hintMinimize},
        {pClose, capClose, hintClose},            {pRestore, capRestore, -1},
    };
    for (const auto &t : texts) {
        if (t.caption >= 0)
            t.action->setText(Language->caption(t.caption));
        t.action->setToolTip(t.hint >= 0 ? Language->textHint(t.hint) : t.action->text());
    }
    action1->setTitle(Language->caption(capNotes));
    applyNoteMenuLanguage();
}

// The Notes Editor and the Options dialog are not part of the program yet.
// Their commands keep their places on the panel and in the tray menu, with
// their hints, but stay disabled so nothing pretends to open them. When a
// dialog arrives, enable its actions here and open it in its handler below.
void PinvaleApp::wireDialogCommands()
{
    editor->setEnabled(false);
    options->setEnabled(false);
    about->setEnabled(false);
}

void PinvaleApp::editorExecute()
{
    if (!editor->isEnabled())
        return;
}

void PinvaleApp::optionsExecute()
{
    if (!options->isEnabled())
        return;
}

void PinvaleApp::aboutExecute()
{
    if (!about->isEnabled())
        return;
}

void PinvaleApp::panelDragStart(QPoint globalPos)
{
    panelDragging = true;
    panelDragOffset = globalPos - pos();
}

void PinvaleApp::panelDragMove(QPoint globalPos)
{
    if (panelDragging)
        move(globalPos - panelDragOffset);
}

void PinvaleApp::panelDragEnd()
{
    if (!panelDragging)
        return;
    panelDragging = false;
    label1MouseDown();
}

// The end of a drag of the panel by its background: the new place is
// stored at once ("Panel X", "Panel Y").
void PinvaleApp::label1MouseDown()
{
    saveConfiguration();
}

void PinvaleApp::newNoteExecute()
{
    auto *dialog = new NoteDialog(this);
    dialog->mode = NoteDialog::Mode::New;
    dialog->listNode = nullptr;
    newNoteDialog = dialog;
    dialog->workNote.assign(Notes->defaultNote);
    if (Vars->randomColor)
        takeRandomScheme(dialog->workNote, *Vars);
    if (Vars->randomPosition)
        takeRandomPlace(dialog->workNote, *Vars, Screen::size(), Screen::workArea().size());
    {
        std::lock_guard<std::recursive_mutex> guard(mainLock);
        cascadeNewNote(dialog->workNote, Notes->head, Screen::workArea().size());
    }
    dialog->show();
}

void PinvaleApp::scheduledExecute()
{
    std::lock_guard<std::recursive_mutex> guard(mainLock);
    for (NoteEntry *node = Notes->head; node; node = node->next) {
        cancelCountdown(node);
        if (!node->shown && !node->editing && node->fired)
            node->fired = 0;
        if (!node->shown || node->editing)
            continue;
        ShownNote *entry = entryOf(shownWindows, node);
        if (!Vars->classicScheduled && entry && entry->window->note.collapsed)
            rollOutNote(entry);
        bringForward(entry);
    }
    checkAlarms();
}

void PinvaleApp::showAllExecute()
{
    std::lock_guard<std::recursive_mutex> guard(mainLock);
    for (NoteEntry *node = Notes->head; node; node = node->next) {
        cancelCountdown(node);
        if (!node->shown && !node->editing) {
            node->fired = 0;
            if (!Vars->classicShowAll)
                node->record.collapsed = 0;
            showNoteWindow(showAll, node);
            if (!Vars->classicShowAll)
                continue;
        }
        if (Vars->classicShowAll && (!node->shown || node->editing))
            continue;
        ShownNote *entry = entryOf(shownWindows, node);
        if (!Vars->classicShowAll && entry && entry->window->note.collapsed)
            rollOutNote(entry);
        bringForward(entry);
    }
}

void PinvaleApp::hideAllExecute()
{
    std::lock_guard<std::recursive_mutex> guard(mainLock);
    if (Notes->modified)
        Notes->saveNotes();
    // The Notes Editor, once it exists, is disabled here and refreshed,
    // enabled and focused at the end.
    if (Vars->classicHideAll) {
        for (int i = 0; i < shownWindows.size(); ++i) {
            NoteWindow *window = shownWindows[i]->window;
            NoteEntry *node = window->listNode;
            if (!node || !node->shown || node->editing)
                continue;
            WindowHelper::setWindowPos(window, Band::NotTopmost, settingsRect(window), WindowHelper::HideWindow);
            node->editing = 0;
            node->shown = 0;
            node->fired = 1;
            delete shownWindows.takeAt(i);
            i = -1; // from the first entry again
        }
    } else {
        for (ShownNote *entry : std::as_const(shownWindows)) {
            NoteWindow *window = entry->window;
            NoteEntry *node = window->listNode;
            if (!node || !node->shown || node->editing || window->note.collapsed)
                continue;
            window->note.collapsed = 1;
            node->record.collapsed = 1;
            Notes->modified = 1;
            makeSolidForRollUp(entry);
            window->applyLayout();
        }
    }
    refreshEditorList();
}

void PinvaleApp::rollOutNote(ShownNote *entry)
{
    NoteWindow *window = entry->window;
    window->rollOut();
    window->applyLayout();
    if (window->panel)
        window->panel->update();
}

void PinvaleApp::pMinimizeExecute()
{
    panelVisible = false;
    hidePanel();
    keepPanelReachable();
}

void PinvaleApp::pCloseExecute()
{
    // The close steps, then the end of the program at once. Not through a
    // quit request: Qt would first ask every note window to close, and a
    // note answers that as its own Close command, with its questions.
    try {
        formClose();
    } catch (...) {
        // The program ends all the same.
    }
    hide();
    QCoreApplication::exit(0);
}

void PinvaleApp::dropTopmost()
{
    for (ShownNote *entry : std::as_const(shownWindows)) {
        NoteWindow *window = entry->window;
        if (!onDesktop(window))
            continue;
        // A window put away for later stays hidden; only its band changes.
        WindowHelper::setWindowPos(window, Band::NotTopmost, settingsRect(window),
                                   window->isVisible() ? unsigned(WindowHelper::ShowWindow) : 0u);
    }
}

void PinvaleApp::restoreTopmost()
{
    for (ShownNote *entry : std::as_const(shownWindows)) {
        NoteWindow *window = entry->window;
        if (!onDesktop(window))
            continue;
        WindowHelper::setWindowPos(window, window->note.onTop ? Band::Topmost : Band::NotTopmost,
                                   settingsRect(window), window->isVisible() ? unsigned(WindowHelper::ShowWindow) : 0u);
    }
}

void PinvaleApp::applyNoteFonts()
{
    for (ShownNote *entry : std::as_const(shownWindows)) {
        NoteWindow *window = entry->window;
        if (!onDesktop(window))
            continue;
        window->note.headerFont.assignNameSizeStyle(Vars->headerFont);
        window->note.textFont.assignNameSizeStyle(Vars->textFont);
        window->applyLayout();
    }
}

void PinvaleApp::repaintNotes()
{
    for (ShownNote *entry : std::as_const(shownWindows))
        entry->window->applyLayout();
}
