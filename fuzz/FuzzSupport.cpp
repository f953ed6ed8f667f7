#include "FuzzSupport.h"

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
    static QTemporaryDir folder(base + QStringLiteral("/pinvale-fuzz-XXXXXX"));
    static const QString path = folder.path() + QLatin1Char('/');
    Check(folder.isValid());
    return path;
}

const Settings &FuzzSettings()
{
    static const Settings vars(FuzzFolder(), FuzzFolder());
    return vars;
}
