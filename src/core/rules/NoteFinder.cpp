#include "rules/NoteFinder.h"

#include "notes/NoteEntry.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace {

bool allEmpty(const QStringList &needles)
{
    for (const QString &needle : needles) {
        if (!needle.isEmpty())
            return false;
    }
    return true;
}

// The upper case of every character of the Basic Multilingual Plane, as
// QString::toUpper gives it, built once. Characters whose upper case is
// longer than one character (the German sharp s, the ligatures, Greek
// letters with a subscript iota ...) and surrogates, whose pairs are
// upper-cased together, read 0.
class UpperCaseTable
{
public:
    static const UpperCaseTable &instance()
    {
        static const UpperCaseTable table;
        return table;
    }

    char16_t operator[](char16_t c) const { return m_upper[c]; }

private:
    UpperCaseTable()
    {
        for (char32_t c = 1; c <= 0xFFFF; ++c) {
            const auto unit = static_cast<char16_t>(c);
            if (QChar::isSurrogate(unit))
                continue;
            const QString upper = QString(QChar(unit)).toUpper();
            if (upper.size() == 1)
                m_upper[c] = upper.front().unicode();
        }
    }

    std::array<char16_t, 0x10000> m_upper{};
};

char16_t asciiUpper(char16_t c)
{
    return c >= u'a' && c <= u'z' ? char16_t(c - (u'a' - u'A')) : c;
}

void appendUpper(std::u16string &buffer, const QString &text)
{
    const QString upper = text.toUpper();
    buffer.append(reinterpret_cast<const char16_t *>(upper.constData()), size_t(upper.size()));
}

// From a character whose upper case grows on: the buffer grows with it.
void upperCaseRest(const char16_t *in, size_t from, size_t size, std::u16string &buffer)
{
    const UpperCaseTable &table = UpperCaseTable::instance();
    buffer.resize(from);
    for (size_t i = from; i < size; ++i) {
        const char16_t c = in[i];
        if (c < 0x80) {
            buffer.push_back(asciiUpper(c));
        } else if (const char16_t upper = table[c]) {
            buffer.push_back(upper);
        } else if (QChar::isSurrogate(c)) {
            appendUpper(buffer, QString(reinterpret_cast<const QChar *>(in + i), qsizetype(size - i)));
            return;
        } else {
            appendUpper(buffer, QString(QChar(c)));
        }
    }
}

// The text upper-cased exactly as QString::toUpper does, into a buffer kept
// from note to note: a Find over thousands of notes allocates nothing per
// note for most texts. Upper-casing goes character by character, so the
// characters that grow are upper-cased one by one.
std::u16string_view upperCaseInto(const QString &text, std::u16string &buffer)
{
    const UpperCaseTable &table = UpperCaseTable::instance();
    const auto size = static_cast<size_t>(text.size());
    buffer.resize(size);
    const char16_t *in = reinterpret_cast<const char16_t *>(text.constData());
    char16_t *out = buffer.data();
    for (size_t i = 0; i < size; ++i) {
        const char16_t c = in[i];
        const char16_t upper = c < 0x80 ? asciiUpper(c) : table[c];
        if (upper == 0 && c != 0) {
            upperCaseRest(in, i, size, buffer);
            break;
        }
        out[i] = upper;
    }
    return buffer;
}

// Any one of the upper-cased needles in the header, then in the text. Each
// field is upper-cased once for all needles, and the text only when the
// header matched none.
class NoteMatcher
{
public:
    explicit NoteMatcher(const QStringList &upperNeedles) : m_needles(upperNeedles) {}

    bool matches(const StoredNote &note)
    {
        return fieldMatches(note.header) || fieldMatches(note.text);
    }

private:
    bool fieldMatches(const QString &field)
    {
        const std::u16string_view upper = upperCaseInto(field, m_buffer);
        for (const QString &needle : m_needles) {
            const std::u16string_view wanted(reinterpret_cast<const char16_t *>(needle.constData()),
                                             size_t(needle.size()));
            if (!wanted.empty() && upper.find(wanted) != std::u16string_view::npos)
                return true;
        }
        return false;
    }

    const QStringList &m_needles;
    std::u16string m_buffer;
};

} // namespace

// Only the blank separates: tabs and other white space stay inside the
// words, and every blank ends a word, empty or not.
QStringList NoteFinder::splitAtBlanks(const QString &query)
{
    return query.split(QLatin1Char(' '));
}

QString NoteFinder::upperCase(const QString &text)
{
    std::u16string buffer;
    const std::u16string_view upper = upperCaseInto(text, buffer);
    return QString(reinterpret_cast<const QChar *>(upper.data()), qsizetype(upper.size()));
}

bool NoteFinder::noteMatches(const StoredNote &note, const QString &upperNeedle)
{
    const QStringList needles{upperNeedle};
    return !upperNeedle.isEmpty() && NoteMatcher(needles).matches(note);
}

QStringList NoteFinder::filterWords(const QString &query)
{
    QStringList words;
    for (const QString &word : splitAtBlanks(query)) {
        if (!word.isEmpty())
            words.append(upperCase(word));
    }
    return words;
}

bool NoteFinder::holdsEveryWord(const QString &upperHeader, const QString &upperText, const QStringList &upperWords)
{
    return std::all_of(upperWords.begin(), upperWords.end(), [&](const QString &word) {
        return upperHeader.contains(word) || upperText.contains(word);
    });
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

int NoteFinder::find(NoteRange notes, bool wholeString)
{
    m_lastFound = 0;
    if (m_queryChanged)
        buildWordList();
    return searchFrom(notes, wholeString);
}

int NoteFinder::findNext(NoteRange notes, bool wholeString)
{
    if (m_queryChanged)
        buildWordList();
    const auto after = std::find_if(notes.begin(), notes.end(),
                                    [this](const NoteEntry &entry) { return entry.number() > m_lastFound; });
    m_lastFound = 0;
    return searchFrom(notes.from(static_cast<size_t>(after - notes.begin())), wholeString);
}

int NoteFinder::searchFrom(NoteRange notes, bool wholeString)
{
    QStringList needles = wholeString ? m_searchWords.mid(0, 1) : m_searchWords.mid(1);
    for (QString &needle : needles)
        needle = upperCase(needle);
    if (allEmpty(needles))
        return 0;
    NoteMatcher matcher(needles);
    for (const NoteEntry &entry : notes) {
        if (matcher.matches(entry.record)) {
            m_lastFound = entry.number();
            return m_lastFound;
        }
    }
    return 0;
}
