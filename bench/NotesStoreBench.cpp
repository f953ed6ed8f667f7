// Loading and saving notes.lst with 100, 1,000 and 10,000 notes in a
// temporary folder of the system's temp path (a real disk on our machines,
// so the flush to disk costs what it costs for the user's file).
// Target: saving 1,000 notes takes under 50 ms. A save of 10,000 notes
// takes longer than a frame, so the program writes on a thread of its own:
// BM_StartBackgroundSave is what the GUI thread spends on such a save (the
// copy of the list), which must stay well under a frame (16 ms).

#include "notes/NoteStore.h"
#include "platform/Screen.h"
#include "rules/FactoryNote.h"
#include "settings/Settings.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Notes shaped like real ones: a header, a few lines of text, a sound.
void fillNotes(NoteStore &notes, int count)
{
    for (int i = 0; i < count; ++i) {
        Note note;
        note.assign(notes.defaultNote());
        note.header = QStringLiteral("Note %1: call the dentist").arg(i);
        note.text = QStringLiteral("Line one of the note\nline two, with a date 17.05.\nand a third line");
        note.playSound = true;
        note.soundFile = QStringLiteral("/usr/share/pinvale/Sound/user.wav");
        notes.add(note);
    }
}

struct store
{
    explicit store(int count)
        : vars(folder.path() + QLatin1Char('/'), folder.path() + QLatin1Char('/')),
          notes(std::make_unique<NoteStore>(vars.notesPath,
                                            startingDefaultNote(vars, Screen::workArea().size())))
    {
        fillNotes(*notes, count);
    }
    QTemporaryDir folder;
    Settings vars;
    std::unique_ptr<NoteStore> notes;
};

void BM_SaveNotes(benchmark::State &state)
{
    Screen::fix(QSize(1280, 1024), QRect(0, 0, 1280, 994));
    store store(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        if (store.notes->saveNotes() != 0) // saveNotes writes whether or not anything changed
            state.SkipWithError("SaveNotes failed");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(state.iterations() * state.range(0) * StoredNoteSize);
}

void BM_StartBackgroundSave(benchmark::State &state)
{
    Screen::fix(QSize(1280, 1024), QRect(0, 0, 1280, 994));
    store store(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        store.notes->startBackgroundSave();
        state.PauseTiming();
        store.notes->collectBackgroundSave(true);
        if (store.notes->lastSaveResult() != 0)
            state.SkipWithError("the save failed");
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_LoadNotes(benchmark::State &state)
{
    Screen::fix(QSize(1280, 1024), QRect(0, 0, 1280, 994));
    store store(static_cast<int>(state.range(0)));
    if (store.notes->saveNotes() != 0)
        state.SkipWithError("SaveNotes failed");
    for (auto _ : state) {
        if (store.notes->loadNotes() != 0)
            state.SkipWithError("LoadNotes failed");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(state.iterations() * state.range(0) * StoredNoteSize);
}

BENCHMARK(BM_SaveNotes)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StartBackgroundSave)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadNotes)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
