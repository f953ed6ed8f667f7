// Ending the program while note dialogs are open: the Close command asks
// about typed text, a signal or the session's end stores it; nothing typed is
// lost either way.

#include "windows/NoteDesk.h"
#include "app/PinvaleApp.h"
#include "dialogs/NoteDialog.h"
#include "dialogs/NoteTextBox.h"
#include "notes/NoteStore.h"
#include "platform/MessageBox.h"
#include "platform/TerminationSignal.h"
#include "support/AppFixture.h"
#include "texts/UiTexts.h"
#include "windows/NoteInPlaceEditor.h"
#include "windows/NoteWindow.h"

#include <QCoreApplication>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <csignal>

namespace {

class CloseProgramTest : public AppFixture
{
protected:
    // A new note dialog with text typed into it, as the panel's command opens it.
    NoteDialog *TypeNewNote(const QString &text)
    {
        program->newNote();
        NoteDialog *dialog = program->newNoteDialog();
        EXPECT_NE(dialog, nullptr);
        if (dialog)
            dialog->findChild<NoteTextBox *>(QStringLiteral("textBox"))->setPlainText(text);
        return dialog;
    }

    // A "Time:" note (due later today) opened for editing from its window,
    // with its text changed.
    NoteDialog *EditFromWindow(const NoteEntry *node, const QString &text)
    {
        program->desk().showNote(node->id());
        NoteWindow *window = windowOf(node);
        EXPECT_NE(window, nullptr);
        if (!window)
            return nullptr;
        window->editNote();
        NoteDialog *dialog = dialogEditing(noteOf(window));
        EXPECT_NE(dialog, nullptr);
        if (dialog)
            dialog->findChild<NoteTextBox *>(QStringLiteral("textBox"))->setPlainText(text);
        return dialog;
    }

    // Runs the step inside the program's event loop, as the program runs its
    // commands; true when the step ended the program's loop.
    static bool EndsTheLoop(const std::function<void()> &step)
    {
        QTimer::singleShot(0, step);
        QTimer guard; // only for a failing test: the step would end the loop at once
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(2); });
        guard.start(5000);
        return QCoreApplication::exec() == 0;
    }

    // The headers of the notes in notes.lst, read anew from the disk.
    QStringList HeadersOnDisk() const
    {
        NoteStore reread(notes().fileName(), notes().defaultNote());
        QStringList headers;
        if (reread.loadNotes() != 0)
            return headers;
        for (const NoteEntry &node : reread.entries())
            headers.append(node.record.header);
        return headers;
    }
};

TEST_F(CloseProgramTest, CloseWithUntouchedDialogsEndsWithoutAQuestion)
{
    program->newNote();
    ASSERT_NE(program->newNoteDialog(), nullptr);
    EXPECT_TRUE(EndsTheLoop([this] { program->closeProgram(); }));
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(HeadersOnDisk().isEmpty()) << "an untouched new note is not stored";
}

TEST_F(CloseProgramTest, CloseAsksAboutTypedTextAndGoingBackKeepsEverythingOpen)
{
    QPointer<NoteDialog> dialog = TypeNewNote(QStringLiteral("Call the plumber"));
    messageAnswer = MessageBox::Answer::Cancel;
    program->closeProgram();
    ASSERT_EQ(messages, QStringList{texts().text(DialogText::UnstoredChangesQuestion)});
    ASSERT_FALSE(dialog.isNull());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->findChild<NoteTextBox *>(QStringLiteral("textBox"))->wholeText(), QStringLiteral("Call the plumber"));

    // The program runs on: the user's OK stores the note, which comes onto
    // the desktop.
    dialog->findChild<QPushButton *>(QStringLiteral("okButton"))->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(notes().count(), 1);
    EXPECT_NE(windowOf(lastNote()), nullptr);
}

TEST_F(CloseProgramTest, CloseStoresTypedTextWhenTheUserSaysSo)
{
    const NoteEntry *node = addTimeNote(23, 0, 0);
    EditFromWindow(node, QStringLiteral("Edited header"));
    TypeNewNote(QStringLiteral("Call the plumber\nabout the sink"));
    messageAnswer = MessageBox::Answer::Yes;
    EXPECT_TRUE(EndsTheLoop([this] { program->closeProgram(); }));
    EXPECT_EQ(messages.size(), 1) << "one question for all dialogs";
    EXPECT_EQ(HeadersOnDisk(), (QStringList{QStringLiteral("Edited header"), QStringLiteral("Call the plumber")}));
}

TEST_F(CloseProgramTest, CloseDiscardsTypedTextWhenTheUserSaysSo)
{
    const NoteEntry *node = addTimeNote(23, 0, 0);
    EditFromWindow(node, QStringLiteral("Edited header"));
    TypeNewNote(QStringLiteral("Call the plumber"));
    messageAnswer = MessageBox::Answer::No;
    EXPECT_TRUE(EndsTheLoop([this] { program->closeProgram(); }));
    EXPECT_EQ(HeadersOnDisk(), QStringList{QStringLiteral("Note 1")});
}

// A signal cannot be answered: the dialogs are stored as their OK would,
// without the messages OK may show. The edited note came back onto the
// desktop meanwhile, which OK would refuse with a message; it is stored as
// typed.
TEST_F(CloseProgramTest, SigtermWithNoteDialogsOpenStoresWhatTheyHold)
{
    const NoteEntry *node = addTimeNote(23, 0, 0);
    EditFromWindow(node, QStringLiteral("Edited header"));
    notes().markShown(node->id());
    TypeNewNote(QStringLiteral("Call the plumber"));
    TerminationSignal termination;
    QObject::connect(&termination, &TerminationSignal::received, program.get(), &PinvaleApp::closeWithoutQuestions);
    termination.startDelivering();
    EXPECT_TRUE(EndsTheLoop([] { std::raise(SIGTERM); }));
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(HeadersOnDisk(), (QStringList{QStringLiteral("Edited header"), QStringLiteral("Call the plumber")}));
}

// What is typed into a note where it stands is stored by every end that
// cannot ask.
TEST_F(CloseProgramTest, SigtermAndSessionEndStoreWhatIsTypedIntoANote)
{
    const NoteEntry *node = addTimeNote(23, 0, 0);
    program->desk().showNote(node->id());
    NoteWindow *window = windowOf(node);
    ASSERT_NE(window, nullptr);
    const auto typeHeader = [window](const QString &header) {
        window->beginEditInPlace(NoteWindow::EditedLine::Header);
        ASSERT_NE(window->inPlaceEditor(), nullptr);
        window->inPlaceEditor()->setPlainText(header);
    };

    typeHeader(QStringLiteral("Typed before the session ended"));
    program->saveForSessionEnd();
    EXPECT_EQ(HeadersOnDisk(), QStringList{QStringLiteral("Typed before the session ended")});

    typeHeader(QStringLiteral("Typed before SIGTERM"));
    TerminationSignal termination;
    QObject::connect(&termination, &TerminationSignal::received, program.get(), &PinvaleApp::closeWithoutQuestions);
    termination.startDelivering();
    EXPECT_TRUE(EndsTheLoop([] { std::raise(SIGTERM); }));
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(HeadersOnDisk(), QStringList{QStringLiteral("Typed before SIGTERM")});
}

TEST_F(CloseProgramTest, SessionEndStoresTheDialogsAndSavesTheNotesAtOnce)
{
    QPointer<NoteDialog> dialog = TypeNewNote(QStringLiteral("Call the plumber"));
    program->saveForSessionEnd();
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(HeadersOnDisk(), QStringList{QStringLiteral("Call the plumber")});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull()) << "stored as by OK, so a later OK cannot store it twice";
}

// The program catches the signal from before its start, which already shows
// late notes and may show a message box: a signal then neither kills it
// before it can save nor ends it half-started, and is not lost either.
TEST(TerminationSignalTest, SignalBeforeTheProgramIsReadyIsHeldUntilDeliveryStarts)
{
    TerminationSignal termination;
    int received = 0;
    QObject::connect(&termination, &TerminationSignal::received, [&received] { ++received; });
    const auto runEvents = [] {
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
    };
    std::raise(SIGTERM); // still running: the handler is in place
    runEvents();
    EXPECT_EQ(received, 0) << "acted on while the program was still starting";
    termination.startDelivering();
    runEvents();
    EXPECT_EQ(received, 1);
}

} // namespace
