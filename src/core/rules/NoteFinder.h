#pragma once
// Finding notes by what the user typed: the query is split into words at
// blanks only (a tab belongs to its word; two blanks in a row give an empty
// word, which matches nothing), and a note matches a word or the whole query
// when the upper-cased string occurs in its upper-cased header or text.
// Find starts at the first note, Find Next after the note found last; there
// is no wrap-around. The finder keeps its query, words and the note found
// last between searches.

#include "notes/NoteRange.h"
#include <QString>
#include <QStringList>

struct StoredNote;
struct NoteEntry;

class NoteFinder
{
public:
    // The words of a query, in order, empty words kept.
    static QStringList splitAtBlanks(const QString &query);
    // The text upper-cased by the rules of every language, as
    // QString::toUpper does it ("straße" gives "STRASSE").
    static QString upperCase(const QString &text);
    // Whether the upper-cased needle occurs in the note's upper-cased header,
    // or else in its upper-cased text. An empty needle never matches.
    static bool noteMatches(const StoredNote &note, const QString &upperNeedle);

    // The words of a filter typed as a query, upper-cased; the empty words
    // of doubled or trailing blanks are dropped, as a filter being typed
    // has them for a moment.
    static QStringList filterWords(const QString &query);
    // Whether every upper-cased word occurs in the upper-cased header or the
    // upper-cased text (each word in either). No words: every note.
    static bool holdsEveryWord(const QString &upperHeader, const QString &upperText, const QStringList &upperWords);

    // A new query: its words are built again before the next search. The
    // note found last is kept, so Find Next continues after it.
    void setQuery(const QString &query);
    const QString &query() const { return m_query; }
    // The whole query (entry 0), then its words.
    QStringList searchWords() const { return m_searchWords; }

    // Searches from the first note; returns the Number found, 0 for none.
    int find(NoteRange notes, bool wholeString);
    // Searches the notes whose Number is above the one found last.
    int findNext(NoteRange notes, bool wholeString);
    // The Number of the note found last; 0 when the last search found none.
    int lastFound() const { return m_lastFound; }

private:
    void buildWordList();
    int searchFrom(NoteRange notes, bool wholeString);

    QString m_query;
    QStringList m_searchWords;
    bool m_queryChanged = true;
    int m_lastFound = 0;
};
