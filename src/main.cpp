#include "app/PinvaleApp.h"
#include "app/ToolbarPanel.h"
#include "platform/Paths.h"
#include "platform/SingleInstance.h"
#include "platform/TerminationSignal.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTimer>

#include <cstdio>
#include <xcb/xcb.h>

namespace {

// The guard's name; a second copy asks for the window with the panel's title.
const char *const InstanceName = "Pinvale2";

bool x11PluginInstalled()
{
    const QString plugins = QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms");
    return !QDir(plugins).entryList({QStringLiteral("libqxcb*")}).isEmpty();
}

// Notes must be placed and kept on top, which a Wayland client cannot do;
// XWayland can.
void preferX11OnWayland()
{
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        return;
    const bool wayland = qEnvironmentVariableIsSet("WAYLAND_DISPLAY")
                         || qgetenv("XDG_SESSION_TYPE") == "wayland";
    if (wayland && qEnvironmentVariableIsSet("DISPLAY") && x11PluginInstalled())
        qputenv("QT_QPA_PLATFORM", "xcb");
}

// Qt aborts with a raw message when it finds no display; say it plainly.
bool displayAvailable()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith("xcb"))
        return true; // offscreen, wayland, ... : Qt knows what it is doing
    if (qEnvironmentVariableIsSet("WAYLAND_DISPLAY") && platform.isEmpty())
        return true;
    if (!qEnvironmentVariableIsSet("DISPLAY"))
        return false;
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    const bool ok = connection && !xcb_connection_has_error(connection);
    if (connection)
        xcb_disconnect(connection);
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    preferX11OnWayland();
    if (!displayAvailable()) {
        std::fprintf(stderr, "Pinvale needs a graphical desktop, and no display was found (DISPLAY is not set "
                             "or cannot be reached); to run it without a screen, start it with "
                             "QT_QPA_PLATFORM=offscreen.\n");
        return 1;
    }

    QApplication app(argc, argv);
    // No display name: Qt would append it to every window title.
    QApplication::setApplicationName(QStringLiteral("Pinvale"));
    QApplication::setQuitOnLastWindowClosed(false);

    SingleInstance guard(QString::fromLatin1(InstanceName));
    if (!guard.acquire(QString::fromLatin1(ToolbarPanel::Title)))
        return 0;

    const ProgramFolders folders{Paths::resourceDir(), Paths::dataDir(), Paths::autostartDir(),
                                 QCoreApplication::applicationFilePath()};
    try {
        PinvaleApp program(folders);
        if (!program.start())
            return 0;
        // A second start brings the panel forward, also where no tray icon
        // could do it.
        QObject::connect(&guard, &SingleInstance::requestReceived, &program, [&program] { program.panel().restore(); });
        TerminationSignal termination;
        QObject::connect(&termination, &TerminationSignal::received, &program, &PinvaleApp::closeWithoutQuestions);
        QObject::connect(&app, &QGuiApplication::commitDataRequest, &program, &PinvaleApp::saveForSessionEnd);
        if (program.panel().isWanted())
            program.panel().restore();
        app.exec();
        program.shutdown();
    } catch (...) {
        // Whatever escapes still ends the program cleanly.
    }
    return 0;
}
