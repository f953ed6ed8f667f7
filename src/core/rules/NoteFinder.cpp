#include "rules/NoteFinder.h"

#include "notes/NoteEntry.h"

namespace {

bool allEmpty(const QStringList &needles)
{
    for (const QString &needle : needles) {
        if (!needle.isEmpty())
            return false;
    }
    return true;
}

// Any one of the upper-cased needles in the header, then in the text. Each
// field is upper-cased once for all needles, and the text only when the
// header matched none.
bool matchesAny(const StoredNote &note, const QStringList &upperNeedles)
{
    const QString header = note.header.toUpper();
    for (const QString &needle : upperNeedles) {
        if (!needle.isEmpty() && header.contains(needle))
            return true;
    }
    const QString text = note.text.toUpper();
    for (const QString &needle : upperNeedles) {
        if (!needle.isEmpty() && text.contains(needle))
            return true;
    }
    return false;
}

} // namespace

QStringList NoteFinder::splitAtBlanks(const QString &query)
{
    // QString::split would do the same; spelled out, because tabs and other
    // white space must stay inside the words.
    QStringList words;
    QString word;
    for (const QChar c : query) {
        if (c == QLatin1Char(' ')) {
            words.append(word);
            word.clear();
        } else {
            word.append(c);
        }
    }
    words.append(word);
    return words;
}

bool NoteFinder::noteMatches(const StoredNote &note, const QString &upperNeedle)
{
    return !upperNeedle.isEmpty() && matchesAny(note, QStringList{upperNeedle});
}

void NoteFinder::setQuery(const QString &query)
{
    m_query = query;
    m_queryChanged = true;
}

void NoteFinder::buildWordList()
{
    m_searchWords = QStringList{m_query} + splitAtBlanks(m_query);
    m_queryChanged = false;
}

int NoteFinder::find(const NoteEntry *head, bool wholeString)
{
    m_lastFound = 0;
    if (m_queryChanged)
        buildWordList();
    return searchFrom(head, wholeString);
}

int NoteFinder::findNext(const NoteEntry *head, bool wholeString)
{
    if (m_queryChanged)
        buildWordList();
    const NoteEntry *node = head;
    while (node && node->record.number <= m_lastFound)
        node = node->next;
    m_lastFound = 0;
    return searchFrom(node, wholeString);
}

int NoteFinder::searchFrom(const NoteEntry *node, bool wholeString)
{
    QStringList needles = wholeString ? m_searchWords.mid(0, 1) : m_searchWords.mid(1);
    for (QString &needle : needles)
        needle = needle.toUpper();
    if (allEmpty(needles))
        return 0;
    for (; node; node = node->next) {
        if (matchesAny(node->record, needles)) {
            m_lastFound = node->record.number;
            return m_lastFound;
        }
    }
    return 0;
}
