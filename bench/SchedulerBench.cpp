// bench: own main
// One scheduler tick over a large notes list of which nothing is due: the
// cost the program pays every second while it idles.

#include "app/Globals.h"
#include "app/TForm1.h"
#include "notes/TNote.h"
#include "platform/Cursor.h"
#include "platform/DateTime.h"
#include "platform/MessageBox.h"
#include "platform/Screen.h"
#include "platform/Sound.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace {

// Monday 22 December 2014, 09:00:00.
const TDateTime Moment = EncodeDateTime(2014, 12, 22, 9, 0, 0);

// A note of each kind that is not due at Moment; "Now!" and "Every Startup"
// are always due, so they stand for notes already shown and closed today.
void addQuietNote(int index)
{
    One_Note note;
    note.Assign(Notes->DefaultNote);
    const int kind = index % 8;
    note.SetAlarmKind(kind);
    note.Header = QStringLiteral("Note %1").arg(index);
    note.AlarmDate = Moment + 1 + index % 30;
    note.AlarmTime = EncodeTime(15, index % 60, 0);
    note.setCalendarSet(1);
    note.setMonths(1, 1);         // February
    note.setWeekDays(1 << 3);     // Tuesday (and so December)
    Notes->AddNote(note, 0);
    if (kind == 0 || kind == 4)
        Notes->Last()->Fired = 1;
}

class RunningForm
{
public:
    explicit RunningForm(int notes)
    {
        SetClock([] { return Moment; });
        Screen::Fix(QSize(1280, 1024), QRect(0, 0, 1280, 994));
        Sound::SetSink([](const QString &) {});
        Cursor::Fix(QPoint(-1, -1));
        MessageBox::SetResponder([](const QString &) { return int(MessageBox::No); });
        const QString folder = dir.path() + QLatin1Char('/');
        form = std::make_unique<TForm1>(ProgramFolders{folder, folder, folder, QStringLiteral("/usr/bin/pinvale")});
        form->FormCreate();
        form->Timer1->stop();
        for (int i = 0; i < notes; ++i)
            addQuietNote(i);
        form->Timer1Timer(); // writes the list once; later ticks find it unchanged
    }

    ~RunningForm()
    {
        form.reset();
        SetClock({});
    }

    QTemporaryDir dir;
    std::unique_ptr<TForm1> form;
};

void BM_IdleTick(benchmark::State &state)
{
    RunningForm running(static_cast<int>(state.range(0)));
    if (!running.form->ShownWindows.isEmpty() || Notes->Modified) {
        state.SkipWithError("a note was due or the list stayed modified");
        return;
    }
    for (auto _ : state)
        running.form->Timer1Timer();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_IdleTick)->Arg(20)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
