// bench: widgets
// The program's start with 10,000 notes of which none is due: from nothing
// to the panel on the screen, notes.cfg, dnote.dat and notes.lst read and
// the first alarm pass done. Target: under 300 ms.

#include "app/PinvaleApp.h"
#include "app/ToolbarPanel.h"
#include "notes/NoteStore.h"
#include "rules/FactoryNote.h"
#include "platform/Cursor.h"
#include "platform/DateTime.h"
#include "platform/MessageBox.h"
#include "platform/Screen.h"
#include "platform/Sound.h"
#include "rules/FactoryNote.h"
#include "settings/Settings.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Monday 22 December 2014, 09:00:00.
const DateTime Moment = encodeDateTime(2014, 12, 22, 9, 0, 0);

// Notes of every kind that can wait, none due at Moment: a date and time,
// a time of day, a date, and week days with and without a time.
bool writeQuietNotes(const QString &folder, int count)
{
    const Settings settings(folder, folder);
    NoteStore notes(settings.notesPath, startingDefaultNote(settings, Screen::workArea().size()));
    constexpr AlarmKind Kinds[] = {AlarmKind::DateAndTime, AlarmKind::Daily, AlarmKind::Date, AlarmKind::WeeklyAtTime,
                                   AlarmKind::Weekly};
    for (int i = 0; i < count; ++i) {
        Note note;
        note.assign(notes.defaultNote());
        note.alarmKind = Kinds[i % 5];
        note.header = QStringLiteral("Note %1: call the dentist").arg(i);
        note.text = QStringLiteral("Line one of the note\nline two\nand a third line");
        note.alarmDate = Moment + 1 + i % 30;
        note.alarmTime = encodeTime(15, i % 60, 0);
        note.setCalendarSet(1);
        note.setMonths(1, 1);     // February
        note.setWeekDays(1 << 3); // Tuesday (and so December)
        if (notes.add(note).isNull())
            return false;
    }
    return notes.saveNotes() == 0;
}

void BM_StartWithQuietNotes(benchmark::State &state)
{
    setClock([] { return Moment; });
    Screen::fix(QSize(1280, 1024), QRect(0, 0, 1280, 994));
    Sound::setSink([](const QString &) {});
    Cursor::fix(QPoint(-1, -1));
    int messages = 0;
    MessageBox::setResponder([&messages](const QString &) {
        ++messages;
        return MessageBox::Answer::No;
    });
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    if (!writeQuietNotes(folder, static_cast<int>(state.range(0)))) {
        state.SkipWithError("the notes could not be written");
        return;
    }
    const ProgramFolders folders{QStringLiteral(PINVALE_BENCH_RESOURCE_DIR "/"), folder, folder,
                                 QStringLiteral("/usr/bin/pinvale")};
    for (auto _ : state) {
        auto program = std::make_unique<PinvaleApp>(folders);
        const bool started = program->start() && program->notes().count() == state.range(0);
        if (started && program->panel().isWanted())
            program->panel().restore(); // as main() does
        QCoreApplication::processEvents();
        if (!started || !program->panel().isVisible()) {
            state.SkipWithError(started ? "no panel" : "the start failed");
            break;
        }
        state.PauseTiming();
        program.reset();
        state.ResumeTiming();
    }
    if (messages > 0)
        state.SkipWithError("the start showed a message");
    MessageBox::setResponder({});
    setClock({});
}
BENCHMARK(BM_StartWithQuietNotes)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
