#pragma once
// What a note does when it comes due besides showing itself: open web
// addresses in the desktop's browser and start programs. They are kept in
// the note's third spare text, with whether they may run at all: a note that
// came from outside this computer keeps them off until its user turns them on.

#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>
#include <vector>

struct ProgramAction
{
    QString program;    // a path or a name the search path finds
    QString parameters; // as typed: quotes group words, nothing expands

    bool operator==(const ProgramAction &) const = default;
};

struct NoteActions
{
    // Off unless the text says on: a note read from elsewhere runs nothing.
    bool enabled = false;
    QStringList sites;
    std::vector<ProgramAction> programs;

    bool isEmpty() const { return sites.isEmpty() && programs.empty(); }
    bool operator==(const NoteActions &) const = default;
};

namespace NoteActionsText {

NoteActions read(const QString &text);
QString write(const NoteActions &actions);

} // namespace NoteActionsText

namespace ActionRules {

// The parameters as a list, split at blanks; single or double quotes keep
// blanks in a word and are removed. Nothing else is special: no variables,
// no commands, no wildcards, no escapes. Nothing for an unclosed quote.
std::optional<QStringList> splitParameters(const QString &parameters);

// The address a site action opens: http, https or mailto only, else nothing.
std::optional<QUrl> openableAddress(const QString &site);

} // namespace ActionRules
