#include "app/PinvaleApp.h"
#include "app/ScriptClient.h"
#include "app/ScriptCommands.h"
#include "app/ToolbarPanel.h"
#include "cli/CommandLine.h"
#include "platform/Paths.h"
#include "platform/SingleInstance.h"
#include "platform/TerminationSignal.h"
#include "settings/Config.h"
#include "settings/Settings.h"
#include "texts/UiTexts.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <optional>
#include <xcb/xcb.h>

namespace {

// The guard's name: its lock and socket are named after it.
const char *const InstanceName = "Pinvale2";

bool platformPluginInstalled(const char *pattern)
{
    const QString plugins = QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms");
    return !QDir(plugins).entryList({QString::fromLatin1(pattern)}).isEmpty();
}

bool x11DisplayOpens()
{
    if (!qEnvironmentVariableIsSet("DISPLAY"))
        return false;
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    const bool ok = connection && !xcb_connection_has_error(connection);
    if (connection)
        xcb_disconnect(connection);
    return ok;
}

// The Wayland display's socket, as a Wayland client finds it: an absolute
// WAYLAND_DISPLAY, or a name (wayland-0 by default) in XDG_RUNTIME_DIR.
bool waylandDisplayOpens()
{
    QByteArray name = qgetenv("WAYLAND_DISPLAY");
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (name.isEmpty())
        name = "wayland-0";
    if (!name.startsWith('/')) {
        if (runtime.isEmpty())
            return false;
        name = runtime + '/' + name;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (size_t(name.size()) >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const int socketFd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socketFd < 0)
        return false;
    const bool ok = ::connect(socketFd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) == 0;
    ::close(socketFd);
    return ok;
}

// Notes must be placed and kept on top, which a Wayland client cannot do:
// X11 (XWayland on a Wayland desktop) comes first. Where no X display
// opens (no XWayland, or its authority missing) but a Wayland one does,
// the program runs on Wayland with what Wayland allows, and says once
// what it lacks. Returns false when no display opens at all.
bool choosePlatform()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith("xcb"))
        return true; // offscreen, wayland, ... : Qt knows what it is doing
    if (x11DisplayOpens()) {
        const bool waylandSession = qEnvironmentVariableIsSet("WAYLAND_DISPLAY")
                                    || qgetenv("XDG_SESSION_TYPE") == "wayland";
        if (waylandSession && platform.isEmpty() && platformPluginInstalled("libqxcb*"))
            qputenv("QT_QPA_PLATFORM", "xcb");
        return true;
    }
    if (!platform.isEmpty() || !waylandDisplayOpens() || !platformPluginInstalled("libqwayland*"))
        return false;
    qputenv("QT_QPA_PLATFORM", "wayland");
    std::fprintf(stderr, "pinvale: no X display could be opened, so Pinvale runs on Wayland: exact note places, "
                         "\"On Top\" and global shortcuts need X11 or XWayland.\n");
    return true;
}

QByteArray readStandardInput(qsizetype limit)
{
    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly))
        return QByteArray();
    QByteArray bytes;
    while (bytes.size() <= limit) {
        const QByteArray chunk = input.read(limit + 1 - bytes.size());
        if (chunk.isEmpty())
            break;
        bytes += chunk;
    }
    return bytes;
}

void print(FILE *stream, const QByteArray &bytes)
{
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
    std::fflush(stream);
}

// A command line with options: the scripts' commands. They need no
// display, so cron jobs and ssh sessions can use them. Nothing when the
// options ask for nothing but the start of the program.
std::optional<int> runCommandLine(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Pinvale"));
    const QString resourceDir = Paths::resourceDir();
    const QString dataDir = Paths::dataDir();

    // Colour names may be given in the user's language.
    Settings vars(resourceDir, dataDir);
    UiTexts texts(vars.langDir);
    texts.loadBuiltInTexts();
    ConfigTargets targets;
    targets.texts = &texts;
    loadConfig(vars, vars.configPath, targets);

    CommandLineContext context;
    context.now = now();
    context.texts = &texts;
    context.workingDir = QDir::currentPath();
    context.readStandardInput = readStandardInput;
    QList<QByteArray> arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QByteArray(argv[i]));
    const CommandLineOutcome outcome = CommandLine::parse(arguments, context);
    switch (outcome.action) {
    case CommandLineOutcome::Action::ShowHelp:
    case CommandLineOutcome::Action::ShowVersion:
        print(stdout, outcome.message.toUtf8());
        return 0;
    case CommandLineOutcome::Action::Refuse:
        print(stderr, outcome.message.toUtf8() + '\n');
        return CommandLine::RefusedExitCode;
    case CommandLineOutcome::Action::Run:
        break;
    }
    if (outcome.request.command == ScriptCommand::Start)
        return std::nullopt;
    if (!outcome.warning.isEmpty())
        print(stderr, outcome.warning.toUtf8() + '\n');

    SingleInstance guard(QString::fromLatin1(InstanceName), dataDir);
    ScriptClient client(guard, resourceDir, dataDir);
    const ScriptOutcome result = client.run(outcome.request, outcome.json);
    print(stdout, result.output);
    if (!result.problem.isEmpty())
        print(stderr, result.problem.toUtf8() + '\n');
    return result.exitCode;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1) {
        if (const std::optional<int> exitCode = runCommandLine(argc, argv))
            return *exitCode;
    }

    if (!choosePlatform()) {
        std::fprintf(stderr, "Pinvale needs a graphical desktop, and no display was found (DISPLAY is not set "
                             "or cannot be reached); to run it without a screen, start it with "
                             "QT_QPA_PLATFORM=offscreen.\n");
        return 1;
    }

    QApplication app(argc, argv);
    // No display name: Qt would append it to every window title.
    QApplication::setApplicationName(QStringLiteral("Pinvale"));
    QApplication::setQuitOnLastWindowClosed(false);

    SingleInstance guard(QString::fromLatin1(InstanceName), Paths::dataDir());
    if (!guard.isUsable() || !guard.hasChannel())
        std::fprintf(stderr, "pinvale: %s; running without %s.\n", qPrintable(guard.problem()),
                     guard.isUsable() ? "the channel for scripts" : "the single-instance guard");
    if (!guard.acquire()) {
        if (guard.lockProblem().isEmpty())
            return 0; // the running copy took over
        // Without the lock nothing the program writes would be safe from a
        // second copy: it does not start, and says why.
        std::fprintf(stderr, "pinvale: Pinvale cannot start: %s\n", qPrintable(guard.lockProblem()));
        return 1;
    }

    const ProgramFolders folders{Paths::resourceDir(), Paths::dataDir(), Paths::autostartDir(),
                                 QCoreApplication::applicationFilePath()};
    try {
        // Caught from before the start, which already shows late notes: a
        // stop then must not kill the program before it can save.
        TerminationSignal termination;
        PinvaleApp program(folders);
        if (!program.start())
            return 0;
        // Scripts' requests, and a second start, which brings the panel
        // forward also where no tray icon could do it.
        ScriptCommands commands(program);
        guard.setHandler([&commands](const ScriptRequest &request) { return commands.carryOut(request); });
        QObject::connect(&termination, &TerminationSignal::received, &program, &PinvaleApp::closeWithoutQuestions);
        termination.startDelivering();
        QObject::connect(&app, &QGuiApplication::commitDataRequest, &program, &PinvaleApp::saveForSessionEnd);
        if (program.panel().isWanted())
            program.panel().restore();
        app.exec();
        guard.setHandler({});
        program.shutdown();
    } catch (...) {
        // Whatever escapes still ends the program cleanly.
    }
    return 0;
}
