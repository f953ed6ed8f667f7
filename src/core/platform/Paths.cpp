/*
 * Builds the program's folder paths from Qt's application folder and standard locations, each
 * passed through withSlash so a file name can be appended directly. resourceDir takes the
 * executable's folder when it holds Sound or Lang, else an existing share/pinvale folder beside
 * it, else the executable's folder again.
 */
#include "platform/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString withSlash(QString path)
{
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

} // namespace

namespace Paths {

QString executableDir()
{
    return withSlash(QCoreApplication::applicationDirPath());
}

QString resourceDir()
{
    const QString local = executableDir();
    if (QFileInfo::exists(local + QStringLiteral("Sound")) || QFileInfo::exists(local + QStringLiteral("Lang")))
        return local;
    // For an executable in /usr/bin, cleanPath turns /usr/bin/../share/pinvale into
    // /usr/share/pinvale.
    const QString installed = QDir::cleanPath(local + QStringLiteral("../share/pinvale"));
    if (QFileInfo::exists(installed))
        return withSlash(installed);
    return local;
}

QString dataDir()
{
    const QString dir = withSlash(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
                        + QStringLiteral("pinvale/");
    // Runs on every call; a folder that already exists is left as it is.
    QDir().mkpath(dir);
    return dir;
}

QString autostartDir()
{
    return withSlash(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
           + QStringLiteral("autostart/");
}

} // namespace Paths
