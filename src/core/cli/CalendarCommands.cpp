/*
 * Runs the calendar half of --export-ics and --import-ics. readFile opens a path and hands its
 * bytes to CalendarFile::read. exportNotes writes CalendarFile::write's output through SafeFile.
 * importNotes reads a file the same way and gives its notes to the caller's StoreNotes. Each
 * failure becomes a Reply whose done stays false and whose problem names the path.
 */
#include "cli/CalendarCommands.h"

#include "platform/SafeFile.h"

#include <QFile>
#include <cerrno>
#include <cstring>

namespace {

// A Reply with only the problem set; done keeps its false default.
Channel::Reply refused(const QString &problem)
{
    Channel::Reply reply;
    reply.problem = problem;
    return reply;
}

} // namespace

namespace CalendarCommands {

std::optional<CalendarImport> readFile(const QString &path, const Note &defaultNote, QString &problem)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        problem = QStringLiteral("%1 cannot be read: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    QString why;
    std::optional<CalendarImport> import = CalendarFile::read(file.readAll(), defaultNote, why);
    if (!import)
        problem = QStringLiteral("%1 is not a calendar: %2").arg(path, why);
    return import;
}

Channel::Reply exportNotes(NoteRange notes, const QString &path)
{
    if (!SafeFile::acceptsWrites(path))
        return refused(QStringLiteral("%1 could not be written: it is read-only").arg(path));
    // Cleared first, so that an errno left by an earlier call is not reported as this write's
    // reason.
    errno = 0;
    if (!SafeFile::writeAtomically(path, CalendarFile::write(notes))) {
        const QString why = errno ? QString::fromLocal8Bit(std::strerror(errno)) : QStringLiteral("the write failed");
        return refused(QStringLiteral("%1 could not be written: %2").arg(path, why));
    }
    Channel::Reply reply;
    reply.done = true;
    return reply;
}

Channel::Reply importNotes(const QString &path, const Note &defaultNote, const StoreNotes &store)
{
    QString problem;
    std::optional<CalendarImport> import = readFile(path, defaultNote, problem);
    if (!import)
        return refused(problem);
    // An import without notes skips the store but still succeeds with its report.
    if (!import->notes.empty()) {
        problem = store(import->notes);
        if (!problem.isEmpty())
            return refused(problem);
    }
    Channel::Reply reply;
    reply.done = true;
    reply.report = import->report();
    return reply;
}

} // namespace CalendarCommands
