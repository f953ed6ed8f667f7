// The program on a Wayland display with no X server anywhere: a headless
// Weston is the desktop. It starts, says once what Wayland does not allow,
// and carries out scripts' commands until one ends it.

#include "support/Fixtures.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// One limit, in milliseconds, for each wait here: Weston's start and socket, the program's start,
// each script's run and the wait for the program to answer.
constexpr int WaitMs = 20000;

class WaylandStartTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // With DISPLAY gone no X server can be reached, and without QT_QPA_PLATFORM nothing
        // outside the test forces Qt's choice of platform.
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        // Keeps the program off the test runner's own session bus.
        environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        // Weston makes its socket in XDG_RUNTIME_DIR under the WAYLAND_DISPLAY name, and the
        // program looks for it there.
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path().chopped(1));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home.path().chopped(1));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path().chopped(1));
        // Must match the --socket given to Weston below.
        environment.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("pinvale-test"));
        // Under the leak checker, what libwayland-client keeps to the exit is
        // not the program's leak.
        environment.insert(QStringLiteral("LSAN_OPTIONS"),
                           QStringLiteral("suppressions=" PINVALE_TEST_DATA_DIR "/../lsan.supp"));
        weston.setProcessEnvironment(environment);
        weston.setProcessChannelMode(QProcess::MergedChannels);
        weston.setStandardOutputFile(home.file(QStringLiteral("weston.log")));
        // The headless backend needs no screen; --idle-time=0 turns off Weston's idle timeout.
        weston.start(QStringLiteral("weston"), {QStringLiteral("--backend=headless-backend.so"),
                                                QStringLiteral("--socket=pinvale-test"), QStringLiteral("--idle-time=0")});
        ASSERT_TRUE(weston.waitForStarted(WaitMs));
        // A started Weston may not be listening yet: the loop waits for its socket file, pausing
        // 50 ms at a time, and stops early if Weston exits.
        QDeadlineTimer deadline(WaitMs);
        while (!QFileInfo::exists(runtime.file(QStringLiteral("pinvale-test"))) && !deadline.hasExpired()
               && weston.state() == QProcess::Running)
            weston.waitForFinished(50);
        // Only the socket's arrival passes; a timeout or Weston's exit fails here.
        ASSERT_TRUE(QFileInfo::exists(runtime.file(QStringLiteral("pinvale-test")))) << "Weston did not start";
    }

    void TearDown() override
    {
        // The program stops before its compositor; a process that ignores terminate for five
        // seconds is killed, and the last wait reaps it.
        for (QProcess *process : {&program, &weston}) {
            if (process->state() == QProcess::NotRunning)
                continue;
            process->terminate();
            if (!process->waitForFinished(5000))
                process->kill();
            process->waitForFinished(5000);
        }
    }

    // A script's run of the program; its exit code.
    int script(const QStringList &arguments, QByteArray *output = nullptr)
    {
        QProcess run;
        run.setProcessEnvironment(environment);
        run.start(QStringLiteral(PINVALE_PROGRAM), arguments);
        run.waitForFinished(WaitMs);
        if (output)
            *output = run.readAllStandardOutput();
        // A crash counts as -1, which no normal exit code equals.
        return run.exitStatus() == QProcess::NormalExit ? run.exitCode() : -1;
    }

    TempFolder home;
    TempFolder runtime;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QProcess weston;
    QProcess program;
};

TEST_F(WaylandStartTest, WithoutXItRunsOnWaylandSaysOnceWhatItLacksAndServesScripts)
{
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(PINVALE_PROGRAM), {});
    ASSERT_TRUE(program.waitForStarted(WaitMs));

    // Up once it answers a command only a running copy carries out.
    QDeadlineTimer deadline(WaitMs);
    // Non-zero at the start, so a program that dies, or a deadline that passes before any script
    // ran, fails the assertion.
    int shown = 1;
    while (program.state() == QProcess::Running && !deadline.hasExpired()
           && (shown = script({QStringLiteral("--show-all")})) != 0)
        program.waitForFinished(100);
    ASSERT_EQ(shown, 0) << program.readAllStandardError().toStdString();

    EXPECT_EQ(script({QStringLiteral("--new"), QStringLiteral("On Wayland\nit works")}), 0);
    QByteArray listing;
    EXPECT_EQ(script({QStringLiteral("--list")}, &listing), 0);
    EXPECT_TRUE(listing.contains("On Wayland")) << listing.toStdString();
    EXPECT_EQ(script({QStringLiteral("--quit")}), 0);
    ASSERT_TRUE(program.waitForFinished(WaitMs));
    EXPECT_EQ(program.exitCode(), 0);

    // Read after the exit, so all of the program's error output is there to count.
    const QString said = QString::fromUtf8(program.readAllStandardError());
    EXPECT_EQ(said.count(QStringLiteral("runs on Wayland")), 1) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("need X11 or XWayland"))) << said.toStdString();
}

} // namespace
