/*
 * Converts a note's actions to and from line-based text, and checks what they may launch. Each
 * line is the on/off flag, a site, or a program with its parameters after a tab.
 */
#include "rules/NoteActions.h"

namespace {

const QString OnLine = QStringLiteral("ACTIONS:ON");
const QString OffLine = QStringLiteral("ACTIONS:OFF");
const QString SitePrefix = QStringLiteral("SITE:");
const QString ProgramPrefix = QStringLiteral("RUN:");
const QChar ParametersSeparator = QLatin1Char('\t');

} // namespace

namespace NoteActionsText {

NoteActions read(const QString &text)
{
    NoteActions actions;
    // Any line that is not the on flag or one of the two prefixes, ACTIONS:OFF included, is
    // skipped, so enabled stays false unless ACTIONS:ON appears.
    for (const QString &line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (line == OnLine) {
            actions.enabled = true;
        } else if (line.startsWith(SitePrefix)) {
            actions.sites << line.mid(SitePrefix.size());
        } else if (line.startsWith(ProgramPrefix)) {
            const QString rest = line.mid(ProgramPrefix.size());
            const qsizetype tab = rest.indexOf(ParametersSeparator);
            // With no tab, indexOf gives -1 and left(-1) returns the whole rest, so the line
            // becomes the program with empty parameters.
            actions.programs.push_back({rest.left(tab), tab < 0 ? QString() : rest.mid(tab + 1)});
        }
    }
    return actions;
}

QString write(const NoteActions &actions)
{
    // A note with no sites and no programs writes nothing, even when enabled is set, so the flag
    // is not kept then.
    if (actions.isEmpty())
        return QString();
    QStringList lines{actions.enabled ? OnLine : OffLine};
    for (const QString &site : actions.sites)
        lines << SitePrefix + site;
    for (const ProgramAction &program : actions.programs)
        lines << ProgramPrefix + program.program + ParametersSeparator + program.parameters;
    return lines.join(QLatin1Char('\n'));
}

} // namespace NoteActionsText

namespace ActionRules {

std::optional<QStringList> splitParameters(const QString &parameters)
{
    QStringList words;
    QString word;
    bool inWord = false;
    QChar quote;
    for (const QChar c : parameters) {
        // Inside a quote each character, blanks and the other quote kind included, joins the word
        // until the same quote closes it: `a "b c"` gives a and b c, and `""` gives one empty
        // word.
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                word += c;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
            inWord = true;
        } else if (c.isSpace()) {
            if (inWord)
                words << word;
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (!quote.isNull())
        return std::nullopt;
    if (inWord)
        words << word;
    return words;
}

std::optional<QUrl> openableAddress(const QString &site)
{
    const QUrl url(site.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || !(scheme == QLatin1String("http") || scheme == QLatin1String("https")
                            || scheme == QLatin1String("mailto")))
        return std::nullopt;
    // A mailto address has no host, so only http and https addresses must have one.
    if (scheme != QLatin1String("mailto") && url.host().isEmpty())
        return std::nullopt;
    return url;
}

} // namespace ActionRules
