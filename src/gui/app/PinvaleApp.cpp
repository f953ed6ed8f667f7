#include "app/PinvaleApp.h"

#include "app/Globals.h"
#include "app/Autostart.h"
#include "dialogs/NoteDialog.h"
#include "notes/NoteStore.h"
#include "platform/MessageBox.h"
#include "platform/Random.h"
#include "settings/Config.h"
#include "settings/UiTexts.h"
#include "windows/ShownNote.h"
#include "windows/NoteGlyphs.h"
#include "windows/NoteWindow.h"
#include "windows/NoteFader.h"

#include <QCloseEvent>
#include <QTimer>

PinvaleApp::PinvaleApp(const ProgramFolders &folders) : QWidget(nullptr), folders(folders)
{
    Form1 = this;
    tickTimer = new QTimer(this);
    tickTimer->setTimerType(Qt::PreciseTimer);
    connect(tickTimer, &QTimer::timeout, this, &PinvaleApp::tick);
    imageList2 = makeNoteButtonImages();
    buildPanel();
    today = 0;
    trayLost = false;
}

QString PinvaleApp::saveConfiguration()
{
    const QString failure = saveConfig(*Vars, Vars->configPath, configTargets());
    if (!failure.isEmpty())
        MessageBox::show(this, failure, MessageBox::Icon::Error, MessageBox::Buttons::Ok);
    return failure;
}

ConfigTargets PinvaleApp::configTargets()
{
    ConfigTargets targets;
    targets.panelGeometry = [this] { return geometry(); };
    targets.movePanel = [this](QPoint place) { move(place); };
    targets.notes = Notes;
    targets.texts = Language;
    targets.applyAutoRun = [this](bool enable) {
        if (regProt)
            regProt->apply(enable);
    };
    return targets;
}

bool PinvaleApp::formCreate()
{
    try {
        rng().randomize();

        ownedVars = std::make_unique<Settings>(folders.resourceDir, folders.dataDir);
        Vars = ownedVars.get();
        ownedNotes = std::make_unique<NoteStore>(*Vars);
        Notes = ownedNotes.get();
        ownedLanguage = std::make_unique<UiTexts>(Vars->langDir);
        Language = ownedLanguage.get();
        Language->loadBuiltInTexts();
        Language->applyToForms = [this] { applyTextsToForms(); };

        buildNoteMenu();
        regProt = std::make_unique<Autostart>(folders.autostartDir, folders.programPath);
        newNoteDialog = nullptr;

        today = now();
        decodeDate(today, todayYear, todayMonth, todayDay);

        loadConfig(*Vars, Vars->configPath, configTargets());
        applyHelpAndCharset();
        applyLanguage();

        const NoteStore::LoadReport notesLoad = Notes->loadNotesOrBackup();
        if (notesLoad.outcome == NoteStore::LoadOutcome::Corrupt) {
            reportCorruptNotesFile();
            return false;
        }
        if (notesLoad.outcome == NoteStore::LoadOutcome::RestoredFromBackup)
            MessageBox::show(this, Language->dialog(64).arg(notesLoad.setAsideAs).arg(notesLoad.restoredNotes),
                             MessageBox::Icon::warning, MessageBox::Buttons::Ok);

        regProt->apply(Vars->useAutoRun);
        panelVisible = !Vars->trayOnStartup;
        deletingNote = false;

        tickTimer->setInterval(1000);
        tickTimer->start();
        fadeThread = new NoteFader(shownWindows, mainLock, *Vars);

        notifyTray(NIM_ADD);
        notifyTray(NIM_MODIFY);
        checkAlarms();
        applyTaskbarRule();
    } catch (...) {
        // A failed step leaves what was built before it; the program runs on.
    }
    return true;
}

// A corrupt notes file is never deleted: it is kept under a free name beside
// the notes file, so what the user wrote can still be recovered, and the
// next start begins with an empty list.
void PinvaleApp::reportCorruptNotesFile()
{
    const QString keptAs = Notes->setCorruptFileAside();
    MessageBox::show(this, keptAs.isEmpty() ? Notes->fileName : keptAs, MessageBox::Icon::None,
                     MessageBox::Buttons::Ok);
    MessageBox::show(this, Language->dialog(14), MessageBox::Icon::Error, MessageBox::Buttons::Ok);
}

void PinvaleApp::applyTaskbarRule()
{
    // The dialogs are ordinary top-level windows here: each has its own
    // taskbar entry exactly while it is open, which is what the counter in
    // openWindows stands for. The panel and the notes never have one.
}

void PinvaleApp::applyHelpAndCharset()
{
    helpFile = Vars->programDir + QStringLiteral("help.html");
}

void PinvaleApp::applyTextsToForms()
{
    // In this order: the panel with its tray and menus, the notes on the
    // desktop, the New note dialog; then the dialogs opened from the Notes
    // Editor.
    applyLanguage();
    for (ShownNote *entry : std::as_const(shownWindows))
        entry->window->applyLanguage();
    if (newNoteDialog)
        newNoteDialog->applyLanguage();
    update();
    for (NoteDialog *dialog : std::as_const(editorDialogs))
        dialog->applyLanguage();
    refreshEditorList();
}

void PinvaleApp::saveOnCloseRequest()
{
    if (Notes && Notes->modified)
        Notes->saveNotes();
}

void PinvaleApp::formClose()
{
    if (closed)
        return;
    closed = true;
    tickTimer->stop();
    if (Vars)
        tick();
    stopFadeThread();
    if (newNoteDialog)
        newNoteDialog->close();
    if (Notes && Notes->modified) {
        const int result = Notes->saveNotes();
        if (result < 0)
            MessageBox::show(this, Language->dialog(16) + QLatin1Char(' ') + QString::number(result),
                             MessageBox::Icon::Error, MessageBox::Buttons::Ok);
    }
}

void PinvaleApp::stopFadeThread()
{
    if (!fadeThread)
        return;
    fadeThread->stop();
    delete fadeThread;
    fadeThread = nullptr;
}

void PinvaleApp::closeEvent(QCloseEvent *event)
{
    // A close request from the window system (a window manager's close
    // button, a session asking) saves the notes and leaves the program
    // running; only the program's own Close command ends it.
    if (event->spontaneous()) {
        saveOnCloseRequest();
        event->ignore();
        return;
    }
    formClose();
    event->accept();
    // exit(), not quit(): quit() would first ask every note window to close,
    // which a note takes as its own Close command.
    QCoreApplication::exit(0);
}

void PinvaleApp::destroyShownWindows()
{
    std::lock_guard<std::recursive_mutex> guard(mainLock);
    while (!shownWindows.isEmpty())
        delete shownWindows.takeFirst();
}

PinvaleApp::~PinvaleApp()
{
    if (Vars)
        notifyTray(NIM_DELETE);
    stopFadeThread();
    // Dialogs go first, while everything they release on their way out
    // still exists.
    delete newNoteDialog;
    while (!editorDialogs.isEmpty())
        delete editorDialogs.takeFirst();
    for (NoteDialog *dialog : findChildren<NoteDialog *>(Qt::FindDirectChildrenOnly))
        delete dialog;
    destroyShownWindows();
    regProt.reset();
    if (Notes) {
        while (Notes->head)
            Notes->deleteNote(Notes->head->record.number);
    }
    Notes = nullptr;
    ownedNotes.reset();
    Language = nullptr;
    ownedLanguage.reset();
    Vars = nullptr;
    ownedVars.reset();
    if (Form1 == this)
        Form1 = nullptr;
}
