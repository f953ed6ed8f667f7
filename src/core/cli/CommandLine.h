#pragma once
// The command line: `pinvale` alone starts the program; the options add a
// note, list the notes or run a command in the running copy. Parsing checks
// every value, so bad input is refused before anything is touched.

#include "cli/ScriptRequest.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

class UiTexts;

struct CommandLineContext
{
    DateTime now = 0;               // the moment --in counts from
    const UiTexts *texts = nullptr; // colour names in the user's language
    QString workingDir;             // relative --sound paths start here
    // Standard input, for `--new -`: at most `limit` + 1 bytes.
    std::function<QByteArray(qsizetype limit)> readStandardInput;
};

struct CommandLineOutcome
{
    enum class Action {
        Run,         // carry out `request`
        ShowHelp,    // print `message` to standard output, exit 0
        ShowVersion, // likewise
        Refuse,      // print `message` (one line) to standard error, exit 2
    };
    Action action = Action::Run;
    ScriptRequest request;
    bool json = false; // --list --json
    QString message;
    // For Run: one line for standard error that does not stop the command.
    QString warning;
};

namespace CommandLine {

constexpr int RefusedExitCode = 2;
// The most standard input `--new -` reads.
constexpr qsizetype MaxInputBytes = 64 * 1024;

// arguments: as main() gets them, the program's name first.
CommandLineOutcome parse(const QStringList &arguments, const CommandLineContext &context);
// The same from the bytes of main()'s arguments: an argument that is not
// UTF-8 text is refused.
CommandLineOutcome parse(const QList<QByteArray> &arguments, const CommandLineContext &context);

} // namespace CommandLine
