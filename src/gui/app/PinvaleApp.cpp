#include "app/PinvaleApp.h"

#include "app/Autostart.h"
#include "app/NoteContextMenu.h"
#include "app/NoteDesk.h"
#include "ProgramObjects.h"
#include "app/Scheduler.h"
#include "app/ToolbarPanel.h"
#include "app/TrayIcon.h"
#include "dialogs/NoteDialog.h"
#include "notes/NoteStore.h"
#include "platform/DesktopWatcher.h"
#include "platform/MessageBox.h"
#include "platform/Random.h"
#include "platform/Screen.h"
#include "rules/NewNotePlacement.h"
#include "settings/Config.h"
#include "settings/Settings.h"
#include "settings/UiTexts.h"
#include "windows/NoteWindow.h"
#include "windows/Opacity.h"
#include "windows/ShownNote.h"

#include <QCoreApplication>

PinvaleApp::PinvaleApp(const ProgramFolders &folders) : m_folders(folders)
{
}

PinvaleApp::~PinvaleApp()
{
    m_shutDown = true; // nothing comes onto the desktop while it is taken down
    if (m_tray)
        m_tray->removeIcon();
    if (m_scheduler)
        m_scheduler->stop();
    // Dialogs go first, while everything they release on their way out
    // still exists.
    deleteDialogs();
    m_scheduler.reset();
    m_tray.reset();
    m_desktopWatcher.reset();
    m_panel.reset();
    m_autostart.reset();
    m_noteMenu.reset();
    m_desk.reset();
    if (m_notes) {
        while (m_notes->head)
            m_notes->deleteNote(m_notes->head->record.number);
    }
    ProgramObjects::withdraw();
    m_texts.reset();
    m_notes.reset();
    m_settings.reset();
}

void PinvaleApp::createObjects()
{
    rng().randomize();
    m_settings = std::make_unique<Settings>(m_folders.resourceDir, m_folders.dataDir);
    m_notes = std::make_unique<NoteStore>(*m_settings);
    m_texts = std::make_unique<UiTexts>(m_settings->langDir);
    m_texts->loadBuiltInTexts();
    m_texts->onLanguageChanged = [this] { retranslateUi(); };
    ProgramObjects::publish(m_settings.get(), m_notes.get(), m_texts.get());

    m_desk = std::make_unique<NoteDesk>();
    m_noteMenu = std::make_unique<NoteContextMenu>(*m_desk);
    m_autostart = std::make_unique<Autostart>(m_folders.autostartDir, m_folders.programPath);
    m_panel = std::make_unique<ToolbarPanel>();
    m_tray = std::make_unique<TrayIcon>(*m_panel, *m_texts);
    m_scheduler = std::make_unique<Scheduler>(*m_desk);
    m_desktopWatcher = std::make_unique<DesktopWatcher>();
    // The tray's presence is known from the window system's events: the
    // tick's tray check then costs no request.
    m_tray->setAvailabilityCheck([watcher = m_desktopWatcher.get()] { return watcher->isTrayAvailable(); });
    setOpacityShown(m_desktopWatcher->isCompositing());
}

void PinvaleApp::connectObjects()
{
    connect(m_panel.get(), &ToolbarPanel::newNoteRequested, this, &PinvaleApp::newNote);
    connect(m_panel.get(), &ToolbarPanel::scheduledRequested, this, &PinvaleApp::bringScheduledForward);
    connect(m_panel.get(), &ToolbarPanel::showAllRequested, this, &PinvaleApp::showAll);
    connect(m_panel.get(), &ToolbarPanel::hideAllRequested, this, &PinvaleApp::hideAll);
    connect(m_panel.get(), &ToolbarPanel::closeRequested, this, &PinvaleApp::closeProgram);
    connect(m_panel.get(), &ToolbarPanel::moved, this, &PinvaleApp::saveConfiguration);
    connect(m_panel.get(), &ToolbarPanel::saveRequested, this, &PinvaleApp::saveOnCloseRequest);
    connect(m_scheduler.get(), &Scheduler::tickStarted, m_tray.get(), &TrayIcon::check);
    connect(m_desk.get(), &NoteDesk::editRequested, this, &PinvaleApp::openEditDialog);
    connect(m_desk.get(), &NoteDesk::contextMenuRequested, m_noteMenu.get(), &NoteContextMenu::openFor);
    connect(m_desktopWatcher.get(), &DesktopWatcher::compositingChanged, this, &PinvaleApp::followCompositing);
}

// Opacity is sent only while a compositing manager can show it; one that
// starts gets every note's current opacity at once.
void PinvaleApp::followCompositing(bool running)
{
    setOpacityShown(running);
    if (running)
        m_desk->sendOpacity();
}

bool PinvaleApp::start()
{
    try {
        createObjects();
        connectObjects();
        loadConfig(*m_settings, m_settings->configPath, configTargets());
        retranslateUi();

        if (m_notes->loadNotes() < -1) {
            reportCorruptNotesFile();
            return false;
        }

        m_autostart->apply(m_settings->useAutoRun);
        m_panel->setWanted(!m_settings->trayOnStartup);
        m_scheduler->start();
        m_started = true;

        m_tray->addIcon();
        m_tray->updateIcon();
        m_scheduler->checkAlarms();
    } catch (...) {
        // A failed step leaves what was built before it; the program runs on.
    }
    return true;
}

ConfigTargets PinvaleApp::configTargets()
{
    ConfigTargets targets;
    targets.panelGeometry = [this] { return m_panel->geometry(); };
    targets.movePanel = [this](QPoint place) { m_panel->move(place); };
    targets.notes = m_notes.get();
    targets.texts = m_texts.get();
    targets.applyAutoRun = [this](bool enable) {
        if (m_autostart)
            m_autostart->apply(enable);
    };
    return targets;
}

QString PinvaleApp::saveConfiguration()
{
    const QString failure = saveConfig(*m_settings, m_settings->configPath, configTargets());
    if (!failure.isEmpty())
        MessageBox::show(m_panel.get(), failure, MessageBox::Icon::Error, MessageBox::Buttons::Ok);
    return failure;
}

QString PinvaleApp::helpFile() const
{
    return m_settings ? m_settings->programDir + QStringLiteral("help.html") : QString();
}

// A corrupt notes file is never deleted: it is kept under a free name beside
// the notes file, so what the user wrote can still be recovered, and the
// next start begins with an empty list.
void PinvaleApp::reportCorruptNotesFile()
{
    const QString keptAs = m_notes->setCorruptFileAside();
    MessageBox::show(m_panel.get(), keptAs.isEmpty() ? m_notes->fileName : keptAs, MessageBox::Icon::None,
                     MessageBox::Buttons::Ok);
    MessageBox::show(m_panel.get(), m_texts->dialog(14), MessageBox::Icon::Error, MessageBox::Buttons::Ok);
}

void PinvaleApp::retranslateUi()
{
    // In this order: the panel with its tray and menus, the notes on the
    // desktop, the New note dialog; then the dialogs editing notes.
    m_panel->retranslateUi(*m_texts);
    m_noteMenu->retranslateUi();
    m_tray->updateIcon();
    m_desk->retranslateUi();
    if (m_newNoteDialog)
        m_newNoteDialog->applyLanguage();
    for (NoteDialog *dialog : std::as_const(m_editDialogs))
        dialog->applyLanguage();
    emit m_desk->changed();
}

void PinvaleApp::saveOnCloseRequest()
{
    if (m_notes && m_notes->modified)
        m_notes->saveNotes();
}

void PinvaleApp::shutdown()
{
    if (m_shutDown || !m_started)
        return;
    m_shutDown = true;
    m_scheduler->stop();
    m_scheduler->tick();
    m_desk->fader().stop();
    if (m_newNoteDialog)
        m_newNoteDialog->close();
    if (m_notes->modified) {
        const int result = m_notes->saveNotes();
        if (result < 0)
            MessageBox::show(m_panel.get(), m_texts->dialog(16) + QLatin1Char(' ') + QString::number(result),
                             MessageBox::Icon::Error, MessageBox::Buttons::Ok);
    }
}

void PinvaleApp::closeProgram()
{
    // The end steps, then the end of the program at once. Not through a
    // quit request: Qt would first ask every note window to close, and a
    // note answers that as its own Close command, with its questions.
    try {
        shutdown();
    } catch (...) {
        // The program ends all the same.
    }
    m_panel->hide();
    QCoreApplication::exit(0);
}

// --- the panel's commands

void PinvaleApp::newNote()
{
    Note note;
    note.assign(m_notes->defaultNote);
    if (m_settings->randomColor)
        takeRandomScheme(note, *m_settings);
    if (m_settings->randomPosition)
        takeRandomPlace(note, *m_settings, Screen::size(), Screen::workArea().size());
    cascadeNewNote(note, m_notes->head, Screen::workArea().size());
    openNoteDialog(NoteDialog::Mode::New, note);
}

void PinvaleApp::bringScheduledForward()
{
    m_desk->bringScheduledForward(m_settings->classicScheduled);
    m_scheduler->checkAlarms();
}

void PinvaleApp::showAll()
{
    m_desk->showAll(m_settings->classicShowAll);
}

void PinvaleApp::hideAll()
{
    m_desk->hideAll(m_settings->classicHideAll);
}

// --- note dialogs

NoteDialog *PinvaleApp::openNoteDialog(NoteDialog::Mode mode, const Note &note, NoteEntry *node)
{
    auto *dialog = new NoteDialog(m_panel.get());
    dialog->mode = mode;
    dialog->listNode = node;
    dialog->workNote.assign(note);
    if (dialog->mode == NoteDialog::Mode::New)
        m_newNoteDialog = dialog;
    else if (dialog->mode == NoteDialog::Mode::EditFromEditor)
        m_editDialogs.append(dialog);
    connect(dialog, &NoteDialog::aboutToBeDestroyed, this, &PinvaleApp::forgetDialog);
    connect(dialog, &NoteDialog::editingEnded, this, [this] {
        emit m_desk->changed();
        if (!m_shutDown)
            m_scheduler->checkAlarms();
    });
    connect(dialog, &NoteDialog::listChanged, m_desk.get(), &NoteDesk::changed);
    connect(dialog, &NoteDialog::systemDialogOpening, m_desk.get(), &NoteDesk::dropTopmost);
    connect(dialog, &NoteDialog::systemDialogClosed, m_desk.get(), &NoteDesk::restoreTopmost);
    connect(dialog, &NoteDialog::configurationChanged, this, &PinvaleApp::saveConfiguration);
    if (dialog->mode != NoteDialog::Mode::DefaultNote)
        dialog->show();
    return dialog;
}

void PinvaleApp::openEditDialog(NoteWindow *window)
{
    NoteDialog *dialog = openNoteDialog(NoteDialog::Mode::EditFromWindow, window->note(), window->listNode());
    window->setEditDialog(dialog);
}

void PinvaleApp::forgetDialog(NoteDialog *dialog)
{
    m_editDialogs.removeAll(dialog);
    if (m_newNoteDialog == dialog)
        m_newNoteDialog = nullptr;
    // Whatever number the window's note has now: renumbering may have moved
    // it since the dialog was opened.
    for (ShownNote *entry : m_desk->entries()) {
        if (entry->window->editDialog() == dialog)
            entry->window->setEditDialog(nullptr);
    }
}

void PinvaleApp::deleteDialogs()
{
    delete m_newNoteDialog;
    while (!m_editDialogs.isEmpty())
        delete m_editDialogs.takeFirst();
    if (m_panel) {
        for (NoteDialog *dialog : m_panel->findChildren<NoteDialog *>(Qt::FindDirectChildrenOnly))
            delete dialog;
    }
}
