/*
 * Builds the fuzz targets' shared state once per process, on first use: FuzzStartingNote needs
 * FuzzSettings, which needs FuzzFolder, so the first call of any of them creates everything below
 * it.
 */
#include "FuzzSupport.h"

#include "notes/Note.h"
#include "platform/Screen.h"
#include "rules/FactoryNote.h"
#include "settings/Settings.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdlib>

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

const QString &FuzzFolder()
{
    static const QString base = QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QStringLiteral("/dev/shm")
                                                                                   : QDir::tempPath();
    // QTemporaryDir fills in the XXXXXX with a unique suffix and removes the folder when the
    // static is destroyed at exit.
    static QTemporaryDir folder(base + QStringLiteral("/pinvale-fuzz-XXXXXX"));
    static const QString path = folder.path() + QLatin1Char('/');
    // Runs on every call, so a folder that could not be created aborts each run.
    Check(folder.isValid());
    return path;
}

const Settings &FuzzSettings()
{
    static const Settings vars(FuzzFolder(), FuzzFolder());
    return vars;
}

const Note &FuzzStartingNote()
{
    static const Note note = startingDefaultNote(FuzzSettings(), Screen::workArea().size());
    return note;
}
