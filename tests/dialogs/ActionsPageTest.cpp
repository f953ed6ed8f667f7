// The note dialog's Actions page inside a running program: the note's
// programs and sites shown, changed, tested, stored by OK and left alone by
// Cancel.

#include "app/NoteDialogs.h"
#include "app/PinvaleApp.h"
#include "dialogs/NoteDialog.h"
#include "notes/NoteStore.h"
#include "rules/NoteActions.h"
#include "support/AppFixture.h"
#include "texts/UiTexts.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QThread>

#include <stdexcept>

namespace {

// Looks a control up by object name among all the dialog's descendants and throws when none
// matches, so a renamed control ends the test with its name rather than a null dereference.
template <typename T>
T *Find(const QWidget *dialog, const char *name)
{
    T *control = dialog->findChild<T *>(QLatin1String(name));
    if (!control)
        throw std::runtime_error(std::string("no control ") + name);
    return control;
}

void Click(const QWidget *dialog, const char *button)
{
    Find<QAbstractButton>(dialog, button)->click();
}

void Type(const QWidget *dialog, const char *edit, const QString &text)
{
    Find<QLineEdit>(dialog, edit)->setText(text);
}

// The list's rows as shown, top to bottom, for comparing with stored values.
QStringList Entries(const QWidget *dialog, const char *list)
{
    const auto *widget = Find<QListWidget>(dialog, list);
    QStringList entries;
    for (int i = 0; i < widget->count(); ++i)
        entries << widget->item(i)->text();
    return entries;
}

// Records the addresses the page asks the desktop to open: a browser for
// every scheme, so that only the page's own refusal keeps one from it.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    // Takes every scheme in Schemes, so QDesktopServices::openUrl hands such an address to open()
    // instead of the desktop.
    UrlRecorder()
    {
        for (const QString &scheme : Schemes)
            QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    // Gives the schemes back so that later tests reach the default handlers again.
    ~UrlRecorder() override
    {
        for (const QString &scheme : Schemes)
            QDesktopServices::unsetUrlHandler(scheme);
    }
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened.append(url); }

private:
    // javascript, file and ftp are taken too: if the page let one through, it would land here and
    // fail the refusal test.
    const QStringList Schemes{QStringLiteral("http"),       QStringLiteral("https"), QStringLiteral("mailto"),
                              QStringLiteral("javascript"), QStringLiteral("file"),  QStringLiteral("ftp")};
};

// A program that appends the words it was given to a file, one per line,
// then a line "--" that ends the run.
QString ArgumentWriter(const QString &folder, const QString &output)
{
    // The script goes into the given folder; the output path is pasted inside single quotes, so it
    // must hold none.
    const QString path = folder + QStringLiteral("/write-arguments");
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly))
        throw std::runtime_error("no script");
    // Appends with >>, so each run adds its words after the last run's "--" line instead of
    // replacing them.
    script.write(QStringLiteral("#!/bin/sh\nfor word in \"$@\"; do printf '%s\\n' \"$word\"; done >> '%1'\n"
                                "echo -- >> '%1'\n")
                     .arg(output)
                     .toUtf8());
    script.close();
    // Marked executable for its owner so that it can be started as a program by its path.
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    return path;
}

// The file once a started program has finished writing it: it runs apart
// from the test, which waits for its work, not for time to pass.
QStringList LinesWhenWritten(const QString &path)
{
    // Polls every 10 ms for up to ten seconds; the file may not exist yet or may be half written,
    // so only a text ending in the "--" line counts.
    const QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired()) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            const QString text = QString::fromUtf8(file.readAll());
            // SkipEmptyParts drops the empty piece after the final newline; a word that was itself
            // empty would vanish too.
            if (text.endsWith(QStringLiteral("--\n")))
                return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        }
        QThread::msleep(10);
    }
    // On timeout an empty list, which fails any comparison with expected lines.
    return {};
}

class ActionsPageTest : public AppFixture
{
protected:
    // Opens the edit dialog, as from the editor, on a Note converted from the stored record and
    // tied to the entry's id.
    NoteDialog *OpenStored(const NoteEntry *node)
    {
        Note note;
        storedToNote(node->record, note);
        return program->noteDialogs().openEdit(NoteDialog::Mode::EditFromEditor, node->id(), note);
    }

    NoteDialog *OpenNew()
    {
        Note note;
        note.assign(notes().defaultNote());
        return program->noteDialogs().openNew(note);
    }

    // A daily note not due before the evening.
    const NoteEntry *AddNoteWith(const NoteActions &actions)
    {
        // The 23:00 alarm keeps the note from coming due during the test; the actions are stored
        // as the text NoteActionsText::write makes of them.
        return addNote(2, [&](Note &note) {
            note.alarmTime = encodeTime(23, 0, 0);
            actionsTextOf(note) = NoteActionsText::write(actions);
        });
    }

    // After the click, deferred deletions are run, so a dialog that closed itself with deleteLater
    // is destroyed before the test reads the store.
    static void Close(NoteDialog *dialog, const char *button)
    {
        Click(dialog, button);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static NoteActions Stored(const NoteEntry *node) { return NoteActionsText::read(actionsTextOf(node->record)); }

    // Whatever a due note opens goes here, not to a browser.
    UrlRecorder browser;
    // Turned on, with two sites and one program whose parameters hold a quoted phrase.
    const NoteActions m_actions{true,
                                {QStringLiteral("https://example.org/a"), QStringLiteral("mailto:me@example.org")},
                                {{QStringLiteral("/bin/true"), QStringLiteral("-v 'Time is up'")}}};
};

TEST_F(ActionsPageTest, StoredActionsShowAndOkKeepsTheChangesThroughARestart)
{
    NoteDialog *dialog = OpenStored(AddNoteWith(m_actions));
    EXPECT_TRUE(Find<QCheckBox>(dialog, "actionsEnabledCheck")->isChecked());
    EXPECT_EQ(Entries(dialog, "actionsSiteList"), m_actions.sites);
    // A program shows as its file, a space, then its parameters as typed.
    EXPECT_EQ(Entries(dialog, "actionsProgramList"), QStringList{"/bin/true -v 'Time is up'"});

    Type(dialog, "actionsFileEdit", QStringLiteral("notify-send"));
    Type(dialog, "actionsParametersEdit", QStringLiteral("\"Two words\" two"));
    Click(dialog, "actionsAddProgramButton");
    EXPECT_TRUE(Find<QLineEdit>(dialog, "actionsFileEdit")->text().isEmpty()) << "ready for the next";
    Type(dialog, "actionsSiteEdit", QStringLiteral("http://example.com/b?x=1&y=2"));
    Click(dialog, "actionsAddSiteButton");
    // Removing the first rows drops example.org/a and /bin/true, leaving mailto before the added
    // site and notify-send alone, as the expected value below lists.
    Find<QListWidget>(dialog, "actionsSiteList")->setCurrentRow(0);
    Click(dialog, "actionsRemoveSiteButton");
    Find<QListWidget>(dialog, "actionsProgramList")->setCurrentRow(0);
    Click(dialog, "actionsRemoveProgramButton");
    Find<QCheckBox>(dialog, "actionsEnabledCheck")->setChecked(false);
    EXPECT_TRUE(dialog->holdsChanges());
    Close(dialog, "okButton");
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();

    // The changes must survive a restart, so they were written to the store, not only held by the
    // dialog.
    restartProgram(encodeDateTime(2014, 12, 22, 9, 5, 0));
    const NoteActions expected{false,
                               {QStringLiteral("mailto:me@example.org"), QStringLiteral("http://example.com/b?x=1&y=2")},
                               {{QStringLiteral("notify-send"), QStringLiteral("\"Two words\" two")}}};
    EXPECT_EQ(Stored(lastNote()), expected);
}

TEST_F(ActionsPageTest, CancelLeavesTheNotesActionsAsTheyWere)
{
    const NoteEntry *node = AddNoteWith(m_actions);
    // The raw stored text is compared, so any rewrite by Cancel, even one of equal meaning, fails.
    const QString before = actionsTextOf(node->record);
    NoteDialog *dialog = OpenStored(node);
    Find<QCheckBox>(dialog, "actionsEnabledCheck")->setChecked(false);
    Type(dialog, "actionsSiteEdit", QStringLiteral("https://example.net"));
    Click(dialog, "actionsAddSiteButton");
    Close(dialog, "cancelButton");
    EXPECT_EQ(actionsTextOf(node->record), before);
}

// A new note's actions are off until the box is checked; a note without
// actions keeps an empty text through OK.
TEST_F(ActionsPageTest, ActionsRunOnlyOnceTurnedOn)
{
    NoteDialog *dialog = OpenNew();
    EXPECT_FALSE(Find<QCheckBox>(dialog, "actionsEnabledCheck")->isChecked());
    // OK on an untouched new note: with no actions at all, the stored text is empty rather than a
    // disabled, empty list.
    Close(dialog, "okButton");
    EXPECT_TRUE(actionsTextOf(lastNote()->record).isEmpty());

    dialog = OpenNew();
    Type(dialog, "actionsSiteEdit", QStringLiteral("https://example.org"));
    Click(dialog, "actionsAddSiteButton");
    Close(dialog, "okButton");
    EXPECT_FALSE(Stored(lastNote()).enabled);
    EXPECT_EQ(Stored(lastNote()).sites, QStringList{"https://example.org"});
    // A window for the note shows it came due, yet with actions off its site was not opened.
    EXPECT_NE(windowOf(lastNote()), nullptr) << "the note came due";
    EXPECT_TRUE(browser.opened.isEmpty()) << "and opened nothing";

    NoteActions off = m_actions;
    off.enabled = false;
    NoteDialog *edit = OpenStored(AddNoteWith(off));
    EXPECT_FALSE(Find<QCheckBox>(edit, "actionsEnabledCheck")->isChecked());
    // Checking the box is the only change, so the result must equal m_actions exactly.
    Find<QCheckBox>(edit, "actionsEnabledCheck")->setChecked(true);
    Close(edit, "okButton");
    EXPECT_EQ(Stored(lastNote()), m_actions);
}

// Only http, https and mailto are added or opened; the rest is refused with
// a message, even where the desktop would open it.
TEST_F(ActionsPageTest, SitesOtherThanWebAndMailAreRefused)
{
    NoteDialog *dialog = OpenNew();
    // Each is refused on Add with one message and on Test with a second; the list stays empty and
    // the recorder gets nothing. An address without a scheme and a scheme with no host are refused
    // too.
    for (const char *site : {"javascript:alert(document.cookie)", "file:///etc/passwd", "ftp://example.org/",
                             "example.org", "https://"}) {
        messages.clear();
        Type(dialog, "actionsSiteEdit", QString::fromLatin1(site));
        Click(dialog, "actionsAddSiteButton");
        EXPECT_EQ(messages.size(), 1) << site;
        EXPECT_TRUE(Entries(dialog, "actionsSiteList").isEmpty()) << site;
        Click(dialog, "actionsTestSiteButton");
        EXPECT_EQ(messages.size(), 2) << site;
        EXPECT_TRUE(browser.opened.isEmpty()) << site;
    }

    messages.clear();
    // Blank fields are ignored without a message: spaces only in the site, nothing in the file.
    Type(dialog, "actionsSiteEdit", QStringLiteral("  "));
    Click(dialog, "actionsAddSiteButton");
    Click(dialog, "actionsTestSiteButton");
    Type(dialog, "actionsFileEdit", QString());
    Click(dialog, "actionsAddProgramButton");
    Click(dialog, "actionsTestProgramButton");
    EXPECT_TRUE(messages.isEmpty()) << "empty fields do nothing";
    EXPECT_TRUE(Entries(dialog, "actionsSiteList").isEmpty());
    EXPECT_TRUE(Entries(dialog, "actionsProgramList").isEmpty());

    // A valid https address is passed on unchanged and with no message.
    Type(dialog, "actionsSiteEdit", QStringLiteral("https://example.org/today"));
    Click(dialog, "actionsTestSiteButton");
    ASSERT_EQ(browser.opened.size(), 1);
    EXPECT_EQ(browser.opened[0], QUrl(QStringLiteral("https://example.org/today")));
    EXPECT_TRUE(messages.isEmpty());
    Close(dialog, "cancelButton");
}

// The program gets each word as typed: no shell reads them. Parameters
// with an unclosed quote are not run and not kept.
TEST_F(ActionsPageTest, TestActionPassesTheParametersAsPlainText)
{
    const QString output = dataFolder.path() + QStringLiteral("/arguments");
    const QString writer = ArgumentWriter(dataFolder.path(), output);
    NoteDialog *dialog = OpenNew();
    Type(dialog, "actionsFileEdit", writer);
    // An unclosed quote: Test and Add each give a message, and nothing is added to the list.
    Type(dialog, "actionsParametersEdit", QStringLiteral("'it''s ok"));
    Click(dialog, "actionsTestProgramButton");
    Click(dialog, "actionsAddProgramButton");
    EXPECT_EQ(messages.size(), 2);
    EXPECT_TRUE(Entries(dialog, "actionsProgramList").isEmpty());

    // Quoting only groups words: the single-quoted phrase becomes one word and the double-quoted
    // one keeps its apostrophe, while $(id), backticks, $HOME and * reach the program untouched.
    Type(dialog, "actionsParametersEdit", QStringLiteral("'; rm -rf ~' $(id) \"it's\" `id` $HOME *"));
    Click(dialog, "actionsAddProgramButton");
    // Tested from the list: the boxes were emptied by Add.
    Find<QListWidget>(dialog, "actionsProgramList")->setCurrentRow(-1);
    Find<QListWidget>(dialog, "actionsProgramList")->setCurrentRow(0);
    Type(dialog, "actionsFileEdit", QString());
    Click(dialog, "actionsTestProgramButton");
    EXPECT_EQ(LinesWhenWritten(output),
              (QStringList{"; rm -rf ~", "$(id)", "it's", "`id`", "$HOME", "*", "--"}));
    // Still the two messages from the unclosed quote: a run that works adds none.
    EXPECT_EQ(messages.size(), 2);
    Close(dialog, "cancelButton");
}

TEST_F(ActionsPageTest, AProgramThatCannotStartSaysSo)
{
    NoteDialog *dialog = OpenNew();
    Type(dialog, "actionsFileEdit", QStringLiteral("/no/such/program"));
    Click(dialog, "actionsTestProgramButton");
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("/no/such/program"))) << messages[0].toStdString();
    Close(dialog, "cancelButton");
}

// The note keeps its actions in a field of fixed size: one more that would
// be cut off is refused whole.
TEST_F(ActionsPageTest, AnActionTheNoteHasNoRoomForIsRefused)
{
    NoteDialog *dialog = OpenNew();
    // Twenty characters of address plus two hundred: two fit in the field, the third would be cut
    // and is refused with one message.
    const QString longSite = QStringLiteral("https://example.org/") + QString(200, QLatin1Char('a'));
    for (int i = 0; i < 3; ++i) {
        Type(dialog, "actionsSiteEdit", longSite);
        Click(dialog, "actionsAddSiteButton");
    }
    EXPECT_EQ(Entries(dialog, "actionsSiteList").size(), 2);
    EXPECT_EQ(messages.size(), 1);
    Close(dialog, "okButton");
    EXPECT_EQ(Stored(lastNote()).sites, (QStringList{longSite, longSite}));
}

TEST_F(ActionsPageTest, EveryControlOfThePageHasAnAccessibleName)
{
    NoteDialog *dialog = OpenNew();
    // Every descendant widget of the page; unnamed ones, Qt's own qt_ parts and labels are
    // skipped.
    for (QWidget *control : Find<QWidget>(dialog, "actionsPage")->findChildren<QWidget *>()) {
        if (control->objectName().isEmpty() || control->objectName().startsWith(QLatin1String("qt_"))
            || qobject_cast<const QLabel *>(control))
            continue;
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(control);
        ASSERT_NE(face, nullptr);
        EXPECT_FALSE(face->text(QAccessible::Name).trimmed().isEmpty()) << control->objectName().toStdString();
    }
    Close(dialog, "cancelButton");
}

} // namespace

#include "ActionsPageTest.moc"
