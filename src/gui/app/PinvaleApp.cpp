#include "app/PinvaleApp.h"

#include "app/Autostart.h"
#include "app/DesktopNotesMenu.h"
#include "app/DueNoteAnnouncer.h"
#include "app/GlobalShortcuts.h"
#include "app/NoteContextMenu.h"
#include "windows/NoteDesk.h"
#include "app/NoteDialogs.h"
#include "app/PanelGlyphs.h"
#include "app/Scheduler.h"
#include "app/ToolbarPanel.h"
#include "app/TrayIcon.h"
#include "dialogs/FindDialog.h"
#include "cli/ScriptNote.h"
#include "dialogs/NoteDialog.h"
#include "dialogs/NotesEditor.h"
#include "dialogs/OptionsDialog.h"
#include "notes/NoteStore.h"
#include "platform/Cursor.h"
#include "platform/DesktopWatcher.h"
#include "platform/HelpPage.h"
#include "platform/MessageBox.h"
#include "platform/Random.h"
#include "platform/Screen.h"
#include "platform/WindowHelper.h"
#include "rules/AlarmRules.h"
#include "rules/DefaultNoteFile.h"
#include "rules/FactoryNote.h"
#include "rules/NewNotePlacement.h"
#include "rules/ScreenPlacement.h"
#include "settings/Config.h"
#include "settings/Settings.h"
#include "texts/UiTexts.h"
#include "windows/NoteWindow.h"
#include "windows/Opacity.h"
#include "windows/ShownNote.h"

#include <QApplication>
#include <QClipboard>
#include <algorithm>
#include <optional>
#include <vector>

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
    m_noteDialogs.reset();
    m_shortcuts.reset();
    m_findDialog.reset();
    m_scheduler.reset();
    m_announcer.reset();
    m_tray.reset();
    m_desktopWatcher.reset();
    m_panel.reset();
    m_autostart.reset();
    m_noteMenu.reset();
    m_desk.reset();
    m_context.reset();
    m_texts.reset();
    m_notes.reset();
    m_settings.reset();
}

void PinvaleApp::createObjects()
{
    rng().randomize();
    m_settings = std::make_unique<Settings>(m_folders.resourceDir, m_folders.dataDir);
    m_notes = std::make_unique<NoteStore>(m_settings->notesPath,
                                          startingDefaultNote(*m_settings, Screen::workArea().size()));
    m_texts = std::make_unique<UiTexts>(m_settings->langDir);
    m_texts->loadBuiltInTexts();
    m_texts->onLanguageChanged = [this] { retranslateUi(); };
    m_context = std::make_unique<ProgramContext>(ProgramContext{*m_settings, *m_notes, *m_texts});

    m_desk = std::make_unique<NoteDesk>(*m_context);
    m_noteMenu = std::make_unique<NoteContextMenu>(*m_context, *m_desk);
    m_autostart = std::make_unique<Autostart>(m_folders.autostartDir, m_folders.programPath);
    m_panel = std::make_unique<ToolbarPanel>();
    m_noteDialogs = std::make_unique<NoteDialogs>(*m_context, *m_desk, m_panel.get());
    m_tray = std::make_unique<TrayIcon>(*m_panel, *m_texts);
    m_scheduler = std::make_unique<Scheduler>(*m_context, *m_desk);
    m_announcer = std::make_unique<DueNoteAnnouncer>(*m_context);
    m_findDialog = std::make_unique<FindDialog>(*m_context);
    // The windows of the window list carry the program's picture; notes do
    // not (the X server would get it for every note).
    m_findDialog->setWindowIcon(PanelGlyphs::trayIcon());
    m_panel->setEditorCommandEnabled(true);
    auto *desktopNotes = new DesktopNotesMenu(*m_context, *m_desk, *m_panel->menu()); // lives with the menu
    connect(desktopNotes, &DesktopNotesMenu::moreRequested, this, &PinvaleApp::openNotesEditor);
    createOptionsDialog();
    m_shortcuts = std::make_unique<GlobalShortcuts>();
    WindowHelper::flushBeforeWaiting();
    m_desktopWatcher = std::make_unique<DesktopWatcher>();
    // The tray's presence is known from the window system's events: the
    // tick's tray check then costs no request.
    m_tray->setAvailabilityCheck([watcher = m_desktopWatcher.get()] { return watcher->isTrayAvailable(); });
    setOpacityShown(m_desktopWatcher->isCompositing());
}

void PinvaleApp::connectObjects()
{
    connect(m_panel.get(), &ToolbarPanel::newNoteRequested, this, &PinvaleApp::newNote);
    connect(m_panel.get(), &ToolbarPanel::quickNoteRequested, this, [this] { quickNote(); });
    connect(m_panel.get(), &ToolbarPanel::scheduledRequested, this, &PinvaleApp::bringScheduledForward);
    connect(m_panel.get(), &ToolbarPanel::showAllRequested, this, &PinvaleApp::showAll);
    connect(m_panel.get(), &ToolbarPanel::hideAllRequested, this, &PinvaleApp::hideAll);
    connect(m_panel.get(), &ToolbarPanel::arrangeRequested, this, &PinvaleApp::arrangeNotes);
    connect(m_panel.get(), &ToolbarPanel::editorRequested, this, &PinvaleApp::openNotesEditor);
    connect(m_panel.get(), &ToolbarPanel::closeRequested, this, &PinvaleApp::closeProgram);
    connect(m_panel.get(), &ToolbarPanel::moved, this, &PinvaleApp::saveConfiguration);
    connect(m_panel.get(), &ToolbarPanel::saveRequested, this, &PinvaleApp::saveOnCloseRequest);
    connect(m_scheduler.get(), &Scheduler::tickStarted, m_tray.get(), &TrayIcon::check);
    connect(m_scheduler.get(), &Scheduler::saveFailed, this, &PinvaleApp::reportSaveFailure);
    connect(m_desk.get(), &NoteDesk::editRequested, this, &PinvaleApp::openEditDialog);
    connect(m_desk.get(), &NoteDesk::contextMenuRequested, m_noteMenu.get(), &NoteContextMenu::openFor);
    connect(m_noteDialogs.get(), &NoteDialogs::editingEnded, this, &PinvaleApp::followEndOfEditing);
    connect(m_noteDialogs.get(), &NoteDialogs::configurationChanged, this, &PinvaleApp::saveConfiguration);
    connect(m_findDialog.get(), &FindDialog::noteFound, this, [this](const NoteId &id) {
        if (m_editor)
            m_editor->selectNote(id);
    });
    connect(m_findDialog.get(), &FindDialog::selectionClearRequested, this, [this] {
        if (m_editor)
            m_editor->clearSelection();
    });
    connectOptionsDialog();
    connect(m_shortcuts.get(), &GlobalShortcuts::triggered, this, &PinvaleApp::runShortcut);
    connect(Screen::changes(), &Screen::Changes::changed, this, &PinvaleApp::keepWindowsOnScreen);
    connect(m_desktopWatcher.get(), &DesktopWatcher::compositingChanged, this, &PinvaleApp::followCompositing);
    // The scheduler sleeps while nothing is due: a tray that comes back gets
    // the icon when it appears, not at the next tick.
    connect(m_desktopWatcher.get(), &DesktopWatcher::trayAvailabilityChanged, m_tray.get(), [this] { m_tray->check(); });
    connectAnnouncer();
}

// A notification's actions do what the note's own commands do: Show brings
// it forward, Remind puts it away for that long, Put away takes it off the
// desktop as closing a repeating note does (until it comes due again).
void PinvaleApp::connectAnnouncer()
{
    DueNoteAnnouncer *announcer = m_announcer.get();
    connect(m_scheduler.get(), &Scheduler::noteCameUp, announcer, &DueNoteAnnouncer::announce);
    connect(m_scheduler.get(), &Scheduler::notesChanged, announcer, &DueNoteAnnouncer::followDesk);
    connect(m_desk.get(), &NoteDesk::changed, announcer, &DueNoteAnnouncer::followDesk);
    connect(announcer, &DueNoteAnnouncer::showRequested, this, &PinvaleApp::showNote);
    connect(announcer, &DueNoteAnnouncer::remindLaterRequested, this, [this](const NoteId &id, int minutes) {
        if (NoteWindow *window = m_desk->windowOf(id)) {
            window->remindLater(minutes);
            emit m_desk->changed();
        }
    });
    connect(announcer, &DueNoteAnnouncer::putAwayRequested, this, [this](const NoteId &id) {
        const NoteEntry *entry = m_notes->find(id);
        if (!entry || !entry->shown)
            return;
        if (NoteWindow *window = m_desk->windowOf(id)) {
            WindowHelper::hideInPlace(window);
            m_desk->closeNote(id);
        }
        m_notes->markClosed(id);
        emit m_desk->changed();
    });
}

// Opacity is sent only while a compositing manager can show it; one that
// starts gets every note's current opacity at once.
void PinvaleApp::followCompositing(bool running)
{
    setOpacityShown(running);
    if (running)
        m_desk->sendOpacity();
}

namespace {

// By the time the user hears of it, the notes brought back are in notes.lst
// already: ending the program during the message loses nothing.
QString restoredNotesMessage(const UiTexts &texts, const NoteStore::LoadReport &load, const QString &fileName)
{
    if (load.outcome == NoteStore::LoadOutcome::Salvaged)
        return texts.text(DialogText::NotesSalvaged).arg(fileName, load.setAsideAs).arg(load.restoredNotes);
    if (load.outcome != NoteStore::LoadOutcome::RestoredFromBackup)
        return QString();
    if (load.setAsideAs.isEmpty())
        return texts.text(DialogText::NotesRestoredWhenMissing).arg(fileName).arg(load.restoredNotes);
    return texts.text(DialogText::NotesRestoredFromBackup).arg(load.setAsideAs).arg(load.restoredNotes);
}

} // namespace

bool PinvaleApp::start()
{
    try {
        createObjects();
        connectObjects();
        const QString configProblem = loadConfig(*m_settings, m_settings->configPath, configTargets());
        m_panel->placeAt(m_settings->panelLeft, m_settings->panelTop);
        NotesEditor::settleStoredPlace(*m_settings);
        retranslateUi();

        const NoteStore::LoadReport notesLoad = m_notes->loadNotesOrBackup();
        if (notesLoad.result == NoteStore::Unreadable) {
            reportUnreadableNotesFile();
            return false;
        }
        if (notesLoad.outcome == NoteStore::LoadOutcome::Corrupt) {
            reportCorruptNotesFile();
            return false;
        }
        const QString restored = restoredNotesMessage(*m_texts, notesLoad, m_notes->fileName());
        if (!restored.isEmpty())
            MessageBox::show(m_panel.get(), restored, MessageBox::Icon::warning, MessageBox::Buttons::Ok);

        m_autostart->apply(m_settings->useAutoRun);
        reportUnreadableFiles(configProblem);
        m_panel->setWanted(!m_settings->trayOnStartup);
        m_scheduler->start();
        m_started = true;

        m_tray->addIcon();
        m_tray->updateIcon();
        m_scheduler->startPass();
        applyShortcuts();
    } catch (...) {
        // A failed step leaves what was built before it; the program runs on.
    }
    return true;
}

ConfigTargets PinvaleApp::configTargets()
{
    ConfigTargets targets;
    carryDefaultNote(targets, *m_notes);
    targets.texts = m_texts.get();
    targets.applyAutoRun = [this](bool enable) {
        if (m_autostart)
            m_autostart->apply(enable);
    };
    return targets;
}

QString PinvaleApp::saveConfiguration()
{
    // notes.cfg keeps where the panel stands and the language shown.
    m_settings->panelLeft = m_panel->geometry().x();
    m_settings->panelTop = m_panel->geometry().y();
    m_settings->languageName = m_texts->languageName;
    const QString failure = saveConfig(*m_settings, m_settings->configPath, configTargets());
    if (failure.isEmpty())
        return failure;
    if (m_savingForScript)
        m_scriptSaveFailure = failure;
    else
        MessageBox::show(m_panel.get(), failure, MessageBox::Icon::Error, MessageBox::Buttons::Ok);
    return failure;
}

QString PinvaleApp::helpFile() const
{
    return m_settings ? m_settings->programDir + QStringLiteral("help.html") : QString();
}

// A damaged notes file that could be neither copied aside nor replaced is
// left as it is: the program ends, and the next start tries again.
void PinvaleApp::reportCorruptNotesFile()
{
    MessageBox::show(m_panel.get(), m_texts->text(DialogText::NotesFileCannotBePutRight).arg(m_notes->fileName()),
                     MessageBox::Icon::Error, MessageBox::Buttons::Ok);
}

// Files that are there but were not read (a FIFO, a file far too large, its
// rights) are named, each with why; the program runs on without them and
// never writes over them.
void PinvaleApp::reportUnreadableFiles(const QString &configProblem)
{
    const auto report = [this](DialogText text, const QString &path, const QString &problem) {
        if (!problem.isEmpty())
            MessageBox::show(m_panel.get(), m_texts->text(text).arg(path, problem), MessageBox::Icon::warning,
                             MessageBox::Buttons::Ok);
    };
    report(DialogText::ConfigFileUnreadable, m_settings->configPath, configProblem);
    report(DialogText::DefaultNoteFileUnreadable, m_settings->dataDir + DefaultNoteFileName,
           m_notes->defaultNoteReadError());
    report(DialogText::AutostartEntryUnreadable, m_autostart->entryPath(), m_autostart->readProblem());
}

void PinvaleApp::reportSaveFailure()
{
    MessageBox::show(m_panel.get(),
                     m_texts->text(DialogText::NotesSaveFailed).arg(m_notes->fileName(), m_notes->lastSaveError()),
                     MessageBox::Icon::warning, MessageBox::Buttons::Ok);
}

// A notes file that is there but cannot be read (its rights) is neither
// replaced by an empty list nor set aside: the program ends and leaves it
// for the user to put right.
void PinvaleApp::reportUnreadableNotesFile()
{
    MessageBox::show(m_panel.get(),
                     m_texts->text(DialogText::NotesFileUnreadable).arg(m_notes->fileName(), m_notes->readError()),
                     MessageBox::Icon::Error, MessageBox::Buttons::Ok);
}

void PinvaleApp::retranslateUi()
{
    // In this order: the panel with its tray and menus, the notes on the
    // desktop, the New note dialog; then the Notes Editor, the dialogs
    // editing notes and the editor's list; then the Find dialog.
    // The program's name and version titles its message boxes.
    MessageBox::setApplicationTitle(m_texts->text(CaptionText::ProductName));
    HelpPage::setWindowTitle(m_texts->text(CaptionText::HelpWindowTitle));
    m_panel->retranslateUi(*m_texts);
    m_noteMenu->retranslateUi();
    m_tray->updateIcon();
    m_desk->retranslateUi();
    m_noteDialogs->retranslateUi();
    if (m_editor)
        m_editor->applyLanguage();
    if (m_optionsDialog)
        m_optionsDialog->applyLanguage();
    emit m_desk->changed();
    if (m_findDialog)
        m_findDialog->applyLanguage();
}

void PinvaleApp::saveOnCloseRequest()
{
    if (!m_notes)
        return;
    m_notes->collectBackgroundSave(true); // the session may end us once we return
    if (m_notes->isModified())
        m_notes->saveNotes();
}

void PinvaleApp::shutdown()
{
    if (m_shutDown || !m_started)
        return;
    m_shutDown = true;
    m_desk->storeEditsInPlace();
    m_scheduler->stop();
    m_scheduler->tick();
    m_desk->fader().stop();
    if (NoteDialog *dialog = m_noteDialogs->newNoteDialog())
        dialog->close();
    if (m_editor)
        m_editor->close();
    m_notes->collectBackgroundSave(true); // the last tick's, or one a command started
    if (m_notes->isModified()) {
        const int result = m_notes->saveNotes();
        if (result < 0)
            MessageBox::show(m_panel.get(),
                             m_texts->text(DialogText::NotesWriteError) + QLatin1Char(' ') + QString::number(result),
                             MessageBox::Icon::Error, MessageBox::Buttons::Ok);
    }
}

void PinvaleApp::saveForSessionEnd()
{
    m_desk->storeEditsInPlace();
    m_noteDialogs->storeUnstored();
    saveOnCloseRequest();
}

void PinvaleApp::closeProgram()
{
    if (settleUnstoredDialogs())
        endProgram();
}

void PinvaleApp::closeWithoutQuestions()
{
    m_noteDialogs->storeUnstored();
    endProgram();
}

QString PinvaleApp::saveBeforeScriptEnd()
{
    m_savingForScript = true;
    m_scriptSaveFailure.clear();
    m_desk->storeEditsInPlace();
    m_noteDialogs->storeUnstored();
    if (m_editor)
        m_editor->close(); // its place and columns go to notes.cfg now
    m_notes->collectBackgroundSave(true);
    if (m_notes->isModified() && m_notes->saveNotes() < 0)
        m_scriptSaveFailure =
            QStringLiteral("%1 could not be written: %2").arg(m_notes->fileName(), m_notes->lastSaveError());
    m_savingForScript = false;
    return m_scriptSaveFailure;
}

// Typed text is never lost by closing the program: the user stores it,
// discards it, or goes back to it.
bool PinvaleApp::settleUnstoredDialogs()
{
    if (m_shutDown)
        return true;
    const QList<NoteDialog *> dialogs = m_noteDialogs->unstored();
    if (dialogs.isEmpty())
        return true;
    const MessageBox::Answer answer = MessageBox::show(dialogs.constFirst(), m_texts->text(DialogText::UnstoredChangesQuestion),
                                                       MessageBox::Icon::Question, MessageBox::Buttons::YesNoCancel);
    if (m_shutDown)
        return false; // ended meanwhile, by a signal
    if (answer == MessageBox::Answer::Cancel)
        return false;
    if (answer == MessageBox::Answer::Yes)
        m_noteDialogs->storeUnstored();
    return true;
}

void PinvaleApp::endProgram()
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

void PinvaleApp::keepWindowsOnScreen()
{
    if (!m_started || m_shutDown)
        return;
    const QRect panel = m_panel->geometry();
    const QPoint place = ScreenPlacement::keepPanel(panel, Screen::workAreaFor(panel));
    if (place != panel.topLeft())
        m_panel->move(place);
    m_desk->keepNotesOnScreen();
    NotesEditor::settleStoredPlace(*m_settings);
}

// --- the panel's commands

QRect PinvaleApp::panelPlace() const
{
    return m_panel && m_panel->isVisible() ? m_panel->frameGeometry() : QRect();
}

void PinvaleApp::arrangeNotes()
{
    struct Item
    {
        NoteWindow *window;
        std::optional<DueMoment> due;
        int number;
    };
    std::vector<Item> items;
    const DateTime moment = now();
    for (ShownNote *entry : m_desk->entries()) {
        NoteWindow *window = entry->window;
        const NoteEntry *note = m_notes->find(window->noteId());
        if (!note || window->isClosed() || window->face().collapsed)
            continue;
        items.push_back({window, AlarmRules::nextDue(note->record, note->fired, moment, m_settings->dueTolerance),
                         note->number()});
    }
    // By due moment, the notes never due last; the list's order otherwise.
    std::stable_sort(items.begin(), items.end(), [](const Item &a, const Item &b) {
        if (a.due.has_value() != b.due.has_value())
            return a.due.has_value();
        if (a.due && a.due->at != b.due->at)
            return a.due->at < b.due->at;
        return a.number < b.number;
    });
    std::vector<QSize> sizes;
    for (const Item &item : items)
        sizes.push_back(item.window->noteRect().size());
    const std::vector<QPoint> places = arrangeInRows(sizes, Screen::workArea(), panelPlace());
    for (size_t i = 0; i < items.size(); ++i)
        items[i].window->moveTo(places[i]);
}

Note PinvaleApp::prepareNewNote() const
{
    Note note;
    note.assign(m_notes->defaultNote());
    if (m_settings->randomColor)
        takeRandomScheme(note, *m_settings);
    if (m_settings->randomPosition)
        takeRandomPlace(note, *m_settings, Screen::size(), Screen::workArea());
    placeNewNote(note, m_notes->entries(), *m_settings, Screen::size(), Screen::workArea(), panelPlace());
    return note;
}

void PinvaleApp::newNote()
{
    m_noteDialogs->openNew(prepareNewNote());
}

// A Now! note from the template, on the desktop at once with the caret in
// its text; the dialog stays the way to set the rest.
void PinvaleApp::quickNote(QuickNotePlace place)
{
    if (m_shutDown)
        return;
    m_desk->storeEditsInPlace(); // the new note takes the keyboard
    Note note = prepareNewNote();
    note.alarmKind = AlarmKind::Now;
    note.setModDate(now()); // its date line shows while it is typed into
    const QPoint pointer = Cursor::pos();
    if (place == QuickNotePlace::UnderPointer && pointer != QPoint(-1, -1)) {
        const QRect wanted(pointer, m_desk->shownSize(note));
        const QPoint topLeft = ScreenPlacement::keepNote(wanted, Screen::workAreaFor(wanted), false);
        note.left = topLeft.x();
        note.top = topLeft.y();
    }
    const NoteId id = storeNewNote(note);
    if (id.isNull()) {
        MessageBox::show(m_panel.get(), m_texts->text(DialogText::NotesWriteError), MessageBox::Icon::Error,
                         MessageBox::Buttons::Ok);
        return;
    }
    if (!m_desk->windowOf(id))
        m_desk->showNoteNow(id);
    if (NoteWindow *window = m_desk->windowOf(id))
        window->beginEditInPlace(NoteWindow::EditedLine::Text, true);
}

void PinvaleApp::clipboardNote()
{
    const QString text = QGuiApplication::clipboard()->text();
    if (text.trimmed().isEmpty()) {
        QApplication::beep(); // nothing to make a note of
        return;
    }
    NewNoteRequest request;
    request.text = text;
    const Note note = ScriptNote::make(request, m_notes->defaultNote(), *m_settings, m_notes->entries(),
                                       Screen::size(), Screen::workArea(), now(), panelPlace());
    QString tooLong;
    const bool fits = !ScriptRequests::normalizeText(text, tooLong).isEmpty();
    if (m_settings->editableClipboard || !fits) {
        m_noteDialogs->openNew(note);
        return;
    }
    if (storeNewNote(note).isNull())
        MessageBox::show(m_panel.get(), m_texts->text(DialogText::NotesWriteError), MessageBox::Icon::Error,
                         MessageBox::Buttons::Ok);
}

void PinvaleApp::applyShortcuts()
{
    m_shortcuts->apply(*m_settings);
}

void PinvaleApp::runShortcut(GlobalShortcuts::Action action)
{
    if (m_shutDown)
        return;
    switch (action) {
    case GlobalShortcuts::Action::NewNote:
        newNote();
        break;
    case GlobalShortcuts::Action::Editor:
        emit m_panel->editorRequested();
        break;
    case GlobalShortcuts::Action::Options:
        emit m_panel->optionsRequested();
        break;
    case GlobalShortcuts::Action::QuickNote:
        quickNote(QuickNotePlace::UnderPointer);
        break;
    case GlobalShortcuts::Action::ClipboardNote:
        clipboardNote();
        break;
    }
}

NoteId PinvaleApp::storeNewNote(Note note)
{
    note.collapsed = false;
    note.remindCountdown = -1;
    const NoteId id = m_notes->add(note);
    if (id.isNull())
        return NoteId();
    if (m_notes->saveNotes() < 0) {
        // Not on disk: the note goes again, so whoever asked for it is not
        // told of a note that a crash would lose.
        m_notes->remove(id);
        return NoteId();
    }
    emit m_desk->changed();
    if (!m_shutDown)
        m_scheduler->checkAlarms();
    return id;
}

QString PinvaleApp::storeImportedNotes(std::vector<Note> &notes)
{
    std::vector<NoteId> added;
    for (Note &note : notes) {
        placeNewNote(note, m_notes->entries(), *m_settings, Screen::size(), Screen::workArea(), panelPlace());
        note.collapsed = false;
        note.remindCountdown = -1;
        const NoteId id = m_notes->add(note);
        if (id.isNull())
            break;
        added.push_back(id);
    }
    if (added.size() == notes.size() && m_notes->saveNotes() >= 0) {
        emit m_desk->changed();
        if (!m_shutDown)
            m_scheduler->checkAlarms();
        return QString();
    }
    const QString problem = added.size() == notes.size()
                                ? QStringLiteral("the notes could not be stored: %1 could not be written: %2")
                                      .arg(m_notes->fileName(), m_notes->lastSaveError())
                                : QStringLiteral("the notes could not be added");
    for (const NoteId &id : added)
        m_notes->remove(id);
    return problem;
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

// The Notes Editor takes no input while the notes go; then it shows the
// new state and has the focus.
void PinvaleApp::hideAll()
{
    if (m_editor)
        m_editor->setEnabled(false);
    m_desk->hideAll(m_settings->classicHideAll);
    if (m_editor) {
        m_editor->refreshList();
        m_editor->setEnabled(true);
        WindowHelper::bringToFront(m_editor);
    }
}

// --- the Notes Editor and the Find dialog

void PinvaleApp::openNotesEditor()
{
    if (m_editor)
        return;
    m_panel->setEditorCommandEnabled(false);
    m_scheduler->catchUpCountdowns(); // its due column tells when a note put away really comes
    m_editor = new NotesEditor(*m_context, *m_desk);
    m_editor->setWindowIcon(PanelGlyphs::trayIcon());
    connectNotesEditor();
    m_editor->show();
}

// Every change of the notes or their flags rebuilds the list; connections
// end with the editor.
void PinvaleApp::connectNotesEditor()
{
    NotesEditor *editor = m_editor;
    connect(m_desk.get(), &NoteDesk::changed, editor, &NotesEditor::refreshList);
    connect(m_desk.get(), &NoteDesk::closeConfirmationChanged, editor, &NotesEditor::updateButtons);
    connect(m_desk.get(), &NoteDesk::topmostDropped, editor, &NotesEditor::leaveTopmostBand);
    connect(m_desk.get(), &NoteDesk::topmostRestored, editor, &NotesEditor::enterTopmostBand);
    connect(m_scheduler.get(), &Scheduler::notesChanged, editor, &NotesEditor::refreshList);
    for (auto announcement : {&NoteStore::noteAdded, &NoteStore::noteChanged, &NoteStore::noteStateChanged,
                              &NoteStore::noteRemoved})
        connect(m_notes.get(), announcement, editor, &NotesEditor::refreshList);
    connect(m_notes.get(), &NoteStore::notesReplaced, editor, &NotesEditor::refreshList);
    connect(editor, &NotesEditor::newNoteRequested, this, &PinvaleApp::newNote);
    connect(editor, &NotesEditor::editRequested, this, &PinvaleApp::editFromNotesEditor);
    connect(editor, &NotesEditor::deleteRequested, this, &PinvaleApp::deleteNote);
    connect(editor, &NotesEditor::findRequested, this, &PinvaleApp::showFindDialog);
    connect(editor, &NotesEditor::configurationChanged, this, &PinvaleApp::saveConfiguration);
    connect(editor, &NotesEditor::systemDialogOpening, m_desk.get(), &NoteDesk::dropTopmost);
    connect(editor, &NotesEditor::systemDialogClosed, m_desk.get(), &NoteDesk::restoreTopmost);
    connect(editor, &NotesEditor::closing, this, &PinvaleApp::notesEditorClosing);
}

void PinvaleApp::notesEditorClosing()
{
    m_panel->setEditorCommandEnabled(true);
    saveConfiguration();
    m_findDialog->hide();
}

void PinvaleApp::showFindDialog()
{
    m_findDialog->showBeside(m_editor);
    WindowHelper::bringToFront(m_findDialog.get());
}

// The note's window, if it is on the desktop, leaves it while the note is
// edited; the dialog works on the stored note.
void PinvaleApp::editFromNotesEditor(const NoteId &id)
{
    if (NoteWindow *window = m_desk->windowOf(id))
        window->finishEditInPlace(true); // the dialog opens on what was typed
    const NoteEntry *entry = m_notes->find(id);
    if (!entry)
        return;
    Note note;
    storedToNote(entry->record, note);
    if (entry->shown)
        m_desk->hideForEditing(id);
    m_noteDialogs->openEdit(NoteDialog::Mode::EditFromEditor, id, note);
}

bool PinvaleApp::showNote(const NoteId &id)
{
    const NoteEntry *entry = m_notes->find(id);
    if (!entry || entry->editing)
        return false;
    m_notes->cancelCountdown(id);
    if (!entry->shown) {
        m_notes->arm(id);
        m_desk->showNoteNow(id);
    }
    if (NoteWindow *window = m_desk->windowOf(id))
        WindowHelper::place(window, entry->record.onTop ? WindowHelper::Band::Topmost : WindowHelper::Band::NotTopmost,
                            window->noteRect(), WindowHelper::Visibility::Show);
    emit m_desk->changed();
    return true;
}

// The note goes with its window and with every dialog editing it, which
// close as the store announces it gone.
void PinvaleApp::deleteNote(const NoteId &id)
{
    const NoteEntry *entry = m_notes->find(id);
    if (!entry)
        return;
    if (entry->shown || entry->editing) {
        if (NoteWindow *window = m_desk->windowOf(id)) {
            WindowHelper::hideInPlace(window);
            m_desk->closeNote(id);
        }
        m_notes->markClosed(id);
    }
    m_desk->deleteNote(id);
    emit m_desk->changed();
    m_notes->saveInBackgroundIfModified();
    if (m_editor)
        WindowHelper::bringToFront(m_editor);
}

// --- note dialogs

NoteDialog *PinvaleApp::newNoteDialog() const
{
    return m_noteDialogs ? m_noteDialogs->newNoteDialog() : nullptr;
}

QList<NoteDialog *> PinvaleApp::editDialogs() const
{
    return m_noteDialogs ? m_noteDialogs->editorDialogs() : QList<NoteDialog *>();
}

void PinvaleApp::openEditDialog(const NoteId &id)
{
    if (NoteWindow *window = m_desk->windowOf(id))
        m_noteDialogs->openEdit(NoteDialog::Mode::EditFromWindow, id, window->noteToEdit());
}

// A dialog let go of its note: what lists the notes shows it, and a note
// that fell due meanwhile comes up at once.
void PinvaleApp::followEndOfEditing()
{
    emit m_desk->changed();
    if (!m_shutDown)
        m_scheduler->checkAlarms();
}

void PinvaleApp::deleteDialogs()
{
    delete m_editor;
    m_optionsDialog.reset();
    if (m_noteDialogs)
        m_noteDialogs->deleteAll();
}

// --- the Options dialog

// Made once, hidden, and kept to the end; its Options and About commands
// work from now on.
void PinvaleApp::createOptionsDialog()
{
    OptionsDialog::Services services;
    services.openDefaultNoteDialog = [this](const Note &note) { return m_noteDialogs->makeDefaultNoteDialog(note); };
    services.saveConfiguration = [this] { return saveConfiguration(); };
    m_optionsDialog = std::make_unique<OptionsDialog>(*m_context, std::move(services));
    m_optionsDialog->setWindowIcon(PanelGlyphs::trayIcon());
    m_panel->setDialogCommandsEnabled(m_panel->isEditorCommandEnabled(), true, true);
}

void PinvaleApp::connectOptionsDialog()
{
    OptionsDialog *options = m_optionsDialog.get();
    connect(m_panel.get(), &ToolbarPanel::optionsRequested, options, &OptionsDialog::showOptions);
    connect(m_panel.get(), &ToolbarPanel::aboutRequested, options, &OptionsDialog::showAbout);
    connect(options, &OptionsDialog::shownChanged, this, &PinvaleApp::followOptionsDialog);
    connect(options, &OptionsDialog::noteFontsChanged, m_desk.get(), &NoteDesk::applyNoteFonts);
    connect(options, &OptionsDialog::autoRunChanged, this, [this](bool enable) { m_autostart->apply(enable); });
    connect(options, &OptionsDialog::defaultSoundChanged, this, &PinvaleApp::followDefaultSound);
    connect(options, &OptionsDialog::notesRepaintRequested, m_desk.get(), &NoteDesk::repaintNotes);
    connect(options, &OptionsDialog::systemDialogOpening, m_desk.get(), &NoteDesk::dropTopmost);
    connect(options, &OptionsDialog::systemDialogClosed, m_desk.get(), &NoteDesk::restoreTopmost);
    connect(m_desk.get(), &NoteDesk::topmostDropped, options, &OptionsDialog::leaveTopmostBand);
    connect(m_desk.get(), &NoteDesk::topmostRestored, options, &OptionsDialog::restoreTopmostBand);
    connect(m_shortcuts.get(), &GlobalShortcuts::resultsChanged, options, [this] {
        m_optionsDialog->showShortcutResults(m_shortcuts->results(), GlobalKeyGrabber::support());
    });
}

// Options and About open the one dialog: both wait while it is shown. Its
// key fields must see every key, so the global shortcuts let go of theirs
// meanwhile; closed, the dialog leaves them grabbed as the settings now say.
void PinvaleApp::followOptionsDialog(bool shown)
{
    m_panel->setDialogCommandsEnabled(m_panel->isEditorCommandEnabled(), !shown, !shown);
    if (shown)
        m_shortcuts->release();
    else if (!m_shutDown)
        applyShortcuts();
}

// A new sound for showing a note: the notes that played the old one play
// the new one, on the desktop too. A path too long for a note's sound field
// would be cut into the name of another file: those notes keep the old
// sound, and the user is told once.
void PinvaleApp::followDefaultSound(const QString &oldPath, const QString &newPath)
{
    const SoundFileChange change = m_notes->replaceSoundFile(oldPath, newPath);
    m_notes->saveInBackgroundIfModified(); // a failure marks the list modified again; the next tick tries again
    if (change.kept > 0)
        MessageBox::show(m_optionsDialog.get(), m_texts->text(DialogText::SoundPathTooLong),
                         MessageBox::Icon::Information, MessageBox::Buttons::Ok);
    emit m_desk->changed();
}
