// bench: widgets
// One scheduler tick over a large notes list of which nothing is due: the
// cost the program pays every second while it idles.

#include "windows/NoteDesk.h"
#include "app/PinvaleApp.h"
#include "app/Scheduler.h"
#include "notes/NoteStore.h"
#include "platform/Cursor.h"
#include "platform/DateTime.h"
#include "platform/MessageBox.h"
#include "platform/Screen.h"
#include "platform/Sound.h"

#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace {

// Monday 22 December 2014, 09:00:00.
const DateTime Moment = encodeDateTime(2014, 12, 22, 9, 0, 0);

// A note of each kind that is not due at Moment; "Now!" and "Every Startup"
// are always due, so they stand for notes already shown and closed today.
void addQuietNote(NoteStore &notes, int index)
{
    Note note;
    note.assign(notes.defaultNote());
    const int kind = index % 8;
    note.alarmKind = AlarmKinds::fromCode(kind);
    note.header = QStringLiteral("Note %1").arg(index);
    note.alarmDate = Moment + 1 + index % 30;
    note.alarmTime = encodeTime(15, index % 60, 0);
    note.setCalendarSet(1);
    note.setMonths(1, 1);         // February
    note.setWeekDays(1 << 3);     // Tuesday (and so December)
    const NoteId id = notes.add(note);
    if (kind == 0 || kind == 4)
        notes.markClosed(id);
}

class RunningForm
{
public:
    explicit RunningForm(int notes)
    {
        setClock([] { return Moment; });
        Screen::fix(QSize(1280, 1024), QRect(0, 0, 1280, 994));
        Sound::setSink([](const QString &) {});
        Cursor::fix(QPoint(-1, -1));
        MessageBox::setResponder([](const QString &) { return MessageBox::Answer::No; });
        const QString folder = dir.path() + QLatin1Char('/');
        program = std::make_unique<PinvaleApp>(ProgramFolders{folder, folder, folder, QStringLiteral("/usr/bin/pinvale")});
        program->start();
        program->scheduler().stop();
        for (int i = 0; i < notes; ++i)
            addQuietNote(program->notes(), i);
        program->scheduler().tick(); // writes the list once; later ticks find it unchanged
        program->notes().collectBackgroundSave(true);
    }

    ~RunningForm()
    {
        program.reset();
        setClock({});
    }

    QTemporaryDir dir;
    std::unique_ptr<PinvaleApp> program;
};

void BM_IdleTick(benchmark::State &state)
{
    RunningForm running(static_cast<int>(state.range(0)));
    if (!running.program->desk().entries().isEmpty() || running.program->notes().isModified()) {
        state.SkipWithError("a note was due or the list stayed modified");
        return;
    }
    for (auto _ : state)
        running.program->scheduler().tick();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_IdleTick)->Arg(20)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
