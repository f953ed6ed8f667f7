/*
 * Runs a note's actions, all sites first and then all programs, and collects one message per
 * failure without stopping at the first one. Each helper returns an empty string on success.
 */
#include "platform/ActionLauncher.h"

#include <QDesktopServices>
#include <QProcess>

namespace ActionLauncher {

QStringList run(const NoteActions &actions)
{
    QStringList problems;
    for (const QString &site : actions.sites) {
        const QString problem = openSite(site);
        if (!problem.isEmpty())
            problems << problem;
    }
    for (const ProgramAction &program : actions.programs) {
        const QString problem = startProgram(program);
        if (!problem.isEmpty())
            problems << problem;
    }
    return problems;
}

QString siteProblem(const QString &site)
{
    if (!ActionRules::openableAddress(site))
        return QStringLiteral("%1 is not an http, https or mailto address").arg(site);
    return QString();
}

QString openSite(const QString &site)
{
    const std::optional<QUrl> address = ActionRules::openableAddress(site);
    if (!address)
        return siteProblem(site);
    // A false from openUrl means the desktop opened nothing for the address.
    if (!QDesktopServices::openUrl(*address))
        return QStringLiteral("no browser opened %1").arg(site);
    return QString();
}

QString startProgram(const ProgramAction &action)
{
    const std::optional<QStringList> arguments = ActionRules::splitParameters(action.parameters);
    // The parameters are split before the name is checked, so an unclosed quote is reported even
    // when no program is named.
    if (!arguments)
        return QStringLiteral("the parameters of %1 hold an unclosed quote").arg(action.program);
    if (action.program.trimmed().isEmpty())
        return QStringLiteral("no program is named");
    // The program itself, with the words as a list: no shell sees them.
    if (!QProcess::startDetached(action.program, *arguments))
        return QStringLiteral("%1 could not be started").arg(action.program);
    // Success: an empty string, which run() leaves out of its list.
    return QString();
}

} // namespace ActionLauncher
