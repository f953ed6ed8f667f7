// bench: widgets
// The Notes Editor and the Find dialog over a large notes list: rebuilding
// the list after a change (with the repaint of the rows in view), typing a
// letter into the filter above the list, and Find over every note, both
// when nothing matches and when the last note does and its row is selected
// and scrolled into view. Each must stay well under 20 ms with 10,000 notes
// (typing, within one frame: 16 ms).

#include "app/PinvaleApp.h"
#include "app/Scheduler.h"
#include "app/ToolbarPanel.h"
#include "dialogs/FindDialog.h"
#include "dialogs/NotesEditor.h"
#include "notes/NoteStore.h"
#include "platform/Cursor.h"
#include "platform/DateTime.h"
#include "platform/MessageBox.h"
#include "platform/Screen.h"
#include "platform/Sound.h"
#include "rules/NoteFinder.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const DateTime Moment = encodeDateTime(2014, 12, 22, 9, 0, 0);

const QStringList Words{"milk",    "bread",   "call",   "Anna",    "meeting", "report", "dentist", "Tuesday",
                        "garden",  "invoice", "pay",    "rent",    "book",    "train",  "tickets", "birthday",
                        "present", "project", "review", "monday",  "plants",  "water",  "car",     "service",
                        "Привет",  "Straße",  "café",   "déjeuner"};

// A header of four words and a text of about 40 (some 250 characters), as
// notes are written; none holds the word "zebra".
QString wordsFrom(int seed, int count)
{
    QStringList picked;
    for (int i = 0; i < count; ++i)
        picked << Words[(seed * 7 + i * 13) % Words.size()];
    return picked.join(QLatin1Char(' '));
}

class RunningProgram
{
public:
    explicit RunningProgram(int notes)
    {
        setClock([] { return Moment; });
        Screen::fix(QSize(1280, 1024), QRect(0, 0, 1280, 994));
        Sound::setSink([](const QString &) {});
        Cursor::fix(QPoint(-1, -1));
        MessageBox::setResponder([](const QString &) { return MessageBox::Answer::Ok; });
        const QString folder = dir.path() + QLatin1Char('/');
        program = std::make_unique<PinvaleApp>(ProgramFolders{folder, folder, folder, QStringLiteral("/usr/bin/pinvale")});
        program->start();
        program->scheduler().stop();
        for (int i = 0; i < notes; ++i) {
            Note note;
            note.assign(program->notes().defaultNote());
            note.alarmKind = AlarmKind::Wizard;
            note.header = wordsFrom(i, 4);
            note.text = wordsFrom(i + 1, 40);
            program->notes().add(note);
        }
        program->panel().findChild<QAction *>(QStringLiteral("editorAction"))->trigger();
        QCoreApplication::processEvents();
    }

    ~RunningProgram()
    {
        program.reset();
        setClock({});
    }

    NotesEditor &editor() const { return *program->notesEditor(); }

    QTemporaryDir dir;
    std::unique_ptr<PinvaleApp> program;
};

void BM_RefreshList(benchmark::State &state)
{
    RunningProgram running(static_cast<int>(state.range(0)));
    auto *view = running.editor().findChild<QTableView *>(QStringLiteral("notesView"));
    view->selectRow(static_cast<int>(state.range(0)) / 2);
    for (auto _ : state) {
        running.editor().refreshList();
        view->viewport()->repaint();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RefreshList)->Arg(20)->Arg(10000)->Unit(benchmark::kMillisecond);

// One letter more in the filter ("ca" after "c"): every note is matched
// again and the rows in view are painted.
void BM_FilterTypeALetter(benchmark::State &state)
{
    RunningProgram running(static_cast<int>(state.range(0)));
    auto *view = running.editor().findChild<QTableView *>(QStringLiteral("notesView"));
    auto *filter = running.editor().findChild<QLineEdit *>(QStringLiteral("filterEdit"));
    for (auto _ : state) {
        state.PauseTiming();
        filter->setText(QStringLiteral("c"));
        view->viewport()->repaint();
        state.ResumeTiming();
        filter->setText(QStringLiteral("ca"));
        view->viewport()->repaint();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FilterTypeALetter)->Arg(20)->Arg(10000)->Unit(benchmark::kMillisecond);

// Nothing matches: every note's header and text are searched.
void BM_FindNothing(benchmark::State &state)
{
    RunningProgram running(static_cast<int>(state.range(0)));
    NoteFinder finder;
    finder.setQuery(QStringLiteral("zebra giraffe"));
    for (auto _ : state)
        benchmark::DoNotOptimize(finder.find(running.program->notes().entries(), false));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FindNothing)->Arg(20)->Arg(10000)->Unit(benchmark::kMillisecond);

// The last note matches: the Find button, the walk and the row selected and
// scrolled into view in the editor.
void BM_FindSelectsTheLastNote(benchmark::State &state)
{
    RunningProgram running(static_cast<int>(state.range(0)));
    NoteStore &notes = running.program->notes();
    const NoteEntry *last = notes.findNumber(notes.count());
    Note withZebra;
    storedToNote(last->record, withZebra);
    withZebra.text += QStringLiteral(" zebra");
    notes.replace(last->id(), withZebra);
    running.editor().refreshList();
    running.editor().findChild<QAbstractButton *>(QStringLiteral("searchButton"))->click();
    FindDialog &find = running.program->findDialog();
    find.findChild<QLineEdit *>(QStringLiteral("queryEdit"))->setText(QStringLiteral("giraffe ZEBRA"));
    auto *findButton = find.findChild<QAbstractButton *>(QStringLiteral("findButton"));
    for (auto _ : state)
        findButton->click();
    if (running.editor().selectedRow() != static_cast<int>(state.range(0)) - 1)
        state.SkipWithError("the last note was not selected");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FindSelectsTheLastNote)->Arg(20)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
