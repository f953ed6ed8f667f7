// Writes a notes file for start-up measurements through the program's own
// notes store: pinvale_seed_notes <data folder> <count> [<width>x<height>]
// makes <count> notes of the alarm kind "Now!" (due at every start), each
// <width> x <height> pixels (250 x 160 unless given), spread over the upper
// left of a 1280 x 1024 screen so that the lower right corner stays free for
// the mouse pointer.

#include "notes/NoteStore.h"
#include "rules/FactoryNote.h"
#include "platform/DateTime.h"
#include "platform/Screen.h"
#include "settings/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QString>

#include <cstdio>

namespace {

int fail(const char *message)
{
    std::fprintf(stderr, "pinvale_seed_notes: %s\n", message);
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3)
        return fail("usage: pinvale_seed_notes <data folder> <count> [<width>x<height>]");
    const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath() + QLatin1Char('/');
    const int count = QString::fromLatin1(argv[2]).toInt();
    int width = 250;
    int height = 160;
    if (argc > 3 && std::sscanf(argv[3], "%dx%d", &width, &height) != 2)
        return fail("the size is <width>x<height>, for example 250x160");
    if (count < 0 || width < 150 || height < 120)
        return fail("a count of 0 or more, notes of at least 150 x 120");
    if (!QDir().mkpath(folder))
        return fail("cannot make the data folder");

    Screen::fix(QSize(1280, 1024), QRect(0, 0, 1280, 1024));
    Settings settings(folder, folder);
    NoteStore notes(folder + QStringLiteral("notes.lst"), startingDefaultNote(settings, Screen::workArea().size()));
    for (int i = 0; i < count; ++i) {
        Note note;
        note.assign(notes.defaultNote());
        note.alarmKind = AlarmKind::Now;
        note.header = QStringLiteral("Note %1").arg(i + 1);
        note.text = QStringLiteral("Something to remember, number %1.").arg(i + 1);
        note.width = width;
        note.height = height;
        note.left = (i * 37) % qMax(1, 1000 - width + 250);
        note.top = (i * 53) % qMax(1, 800 - height + 160);
        note.setModDate(now());
        if (notes.add(note).isNull())
            return fail("cannot add a note");
    }
    if (notes.saveNotes() != 0)
        return fail("cannot write notes.lst");
    return 0;
}
