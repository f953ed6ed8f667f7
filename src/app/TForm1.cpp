#include "app/TForm1.h"

#include "app/Globals.h"
#include "app/TRegProt.h"
#include "dialogs/TFormNew.h"
#include "notes/TNote.h"
#include "platform/MessageBox.h"
#include "platform/Random.h"
#include "settings/Config.h"
#include "settings/MLanguage.h"
#include "windows/AList.h"
#include "windows/NoteGlyphs.h"
#include "windows/NoteWindow.h"
#include "windows/mHideS.h"

#include <QCloseEvent>
#include <QTimer>

TForm1::TForm1(const ProgramFolders &folders) : QWidget(nullptr), Folders(folders)
{
    Form1 = this;
    Timer1 = new QTimer(this);
    Timer1->setTimerType(Qt::PreciseTimer);
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    ImageList2 = MakeNoteButtonImages();
    BuildPanel();
    Today = 0;
    TrayLost = false;
}

QString TForm1::SaveConfiguration()
{
    const QString failure = SaveConfig(*Vars, Vars->ConfigPath, configTargets());
    if (!failure.isEmpty())
        MessageBox::Show(this, failure, MessageBox::Icon::Error, MessageBox::Buttons::Ok);
    return failure;
}

ConfigTargets TForm1::configTargets()
{
    ConfigTargets targets;
    targets.Panel = this;
    targets.Notes = Notes;
    targets.Language = Language;
    targets.ApplyAutoRun = [this](bool enable) {
        if (RegProt)
            RegProt->Apply(enable);
    };
    return targets;
}

bool TForm1::FormCreate()
{
    try {
        Rng().Randomize();

        OwnedVars = std::make_unique<MVARS>(Folders.ResourceDir, Folders.DataDir);
        Vars = OwnedVars.get();
        OwnedNotes = std::make_unique<TNote>(*Vars);
        Notes = OwnedNotes.get();
        OwnedLanguage = std::make_unique<MLanguage>(Vars->LangDir);
        Language = OwnedLanguage.get();
        Language->LoadBuiltInTexts();
        Language->ApplyToForms = [this] { ApplyTextsToForms(); };

        BuildNoteMenu();
        RegProt = std::make_unique<TRegProt>(Folders.AutostartDir, Folders.ProgramPath);
        NewNoteDialog = nullptr;

        Today = Now();
        DecodeDate(Today, TodayYear, TodayMonth, TodayDay);

        LoadConfig(*Vars, Vars->ConfigPath, configTargets());
        ApplyHelpAndCharset();
        ApplyLanguage();

        if (Notes->LoadNotes() < -1) {
            reportCorruptNotesFile();
            return false;
        }

        RegProt->Apply(Vars->UseAutoRun);
        PanelVisible = !Vars->TrayOnStartup;
        DeletingNote = false;

        Timer1->setInterval(1000);
        Timer1->start();
        FadeThread = new mHideS(ShownWindows, MainLock, *Vars);

        NotifyTray(NIM_ADD);
        NotifyTray(NIM_MODIFY);
        CheckAlarms();
        ApplyTaskbarRule();
    } catch (...) {
        // A failed step leaves what was built before it; the program runs on.
    }
    return true;
}

// A corrupt notes file is never deleted: it is kept under a free name beside
// the notes file, so what the user wrote can still be recovered, and the
// next start begins with an empty list.
void TForm1::reportCorruptNotesFile()
{
    const QString keptAs = Notes->SetCorruptFileAside();
    MessageBox::Show(this, keptAs.isEmpty() ? Notes->FileName : keptAs, MessageBox::Icon::None,
                     MessageBox::Buttons::Ok);
    MessageBox::Show(this, Language->Dialog(14), MessageBox::Icon::Error, MessageBox::Buttons::Ok);
}

void TForm1::ApplyTaskbarRule()
{
    // The dialogs are ordinary top-level windows here: each has its own
    // taskbar entry exactly while it is open, which is what the counter in
    // OpenWindows stands for. The panel and the notes never have one.
}

void TForm1::ApplyHelpAndCharset()
{
    HelpFile = Vars->ProgramDir + QStringLiteral("help.html");
}

void TForm1::ApplyTextsToForms()
{
    // In this order: the panel with its tray and menus, the notes on the
    // desktop, the New note dialog; then the dialogs opened from the Notes
    // Editor.
    ApplyLanguage();
    for (AList *entry : std::as_const(ShownWindows))
        entry->Window->ApplyLanguage();
    if (NewNoteDialog)
        NewNoteDialog->ApplyLanguage();
    update();
    for (TFormNew *dialog : std::as_const(EditorDialogs))
        dialog->ApplyLanguage();
    RefreshEditorList();
}

void TForm1::SaveOnCloseRequest()
{
    if (Notes && Notes->Modified)
        Notes->SaveNotes();
}

void TForm1::FormClose()
{
    if (closed)
        return;
    closed = true;
    Timer1->stop();
    if (Vars)
        Timer1Timer();
    stopFadeThread();
    if (NewNoteDialog)
        NewNoteDialog->close();
    if (Notes && Notes->Modified) {
        const int result = Notes->SaveNotes();
        if (result < 0)
            MessageBox::Show(this, Language->Dialog(16) + QLatin1Char(' ') + QString::number(result),
                             MessageBox::Icon::Error, MessageBox::Buttons::Ok);
    }
}

void TForm1::stopFadeThread()
{
    if (!FadeThread)
        return;
    FadeThread->Stop();
    delete FadeThread;
    FadeThread = nullptr;
}

void TForm1::closeEvent(QCloseEvent *event)
{
    // A close request from the window system (a window manager's close
    // button, a session asking) saves the notes and leaves the program
    // running; only the program's own Close command ends it.
    if (event->spontaneous()) {
        SaveOnCloseRequest();
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
    // exit(), not quit(): quit() would first ask every note window to close,
    // which a note takes as its own Close command.
    QCoreApplication::exit(0);
}

void TForm1::DestroyShownWindows()
{
    std::lock_guard<std::recursive_mutex> guard(MainLock);
    while (!ShownWindows.isEmpty())
        delete ShownWindows.takeFirst();
}

TForm1::~TForm1()
{
    if (Vars)
        NotifyTray(NIM_DELETE);
    stopFadeThread();
    // Dialogs go first, while everything they release on their way out
    // still exists.
    delete NewNoteDialog;
    while (!EditorDialogs.isEmpty())
        delete EditorDialogs.takeFirst();
    for (TFormNew *dialog : findChildren<TFormNew *>(Qt::FindDirectChildrenOnly))
        delete dialog;
    DestroyShownWindows();
    RegProt.reset();
    if (Notes) {
        while (Notes->Head)
            Notes->DeleteNote(Notes->Head->Note.Number);
    }
    Notes = nullptr;
    OwnedNotes.reset();
    Language = nullptr;
    OwnedLanguage.reset();
    Vars = nullptr;
    OwnedVars.reset();
    if (Form1 == this)
        Form1 = nullptr;
}
