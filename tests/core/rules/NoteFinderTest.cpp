// Finding notes by words, without a window: the words of a query, matching
// header then text upper-cased, Find, Find Next and their place in the list.

#include "notes/NoteStore.h"
#include "platform/Screen.h"
#include "rules/FactoryNote.h"
#include "rules/NoteFinder.h"

#include <gtest/gtest.h>

namespace {

// The fixture keeps one store and one finder. Every helper hands the store's current entries to
// the same finder, so the place found last carries over between calls within a test.
class NoteFinderTest : public ::testing::Test
{
protected:
    // Appends a note; returns its number.
    int add(const QString &header, const QString &text = QString())
    {
        Note note;
        note.header = header;
        note.text = text;
        // The number comes from the store for the new entry. The tests below show that the first
        // note is number 1, so 0 is free to mean nothing found.
        return notes.find(notes.add(note))->number();
    }

    int find(const QString &query, bool wholeString = false)
    {
        finder.setQuery(query);
        return finder.find(notes.entries(), wholeString);
    }

    int findNext(bool wholeString = false) { return finder.findNext(notes.entries(), wholeString); }

    // Every note Find and Find Next reach for the query, in order.
    QList<int> allFound(const QString &query, bool wholeString = false)
    {
        QList<int> found;
        // Either Find or Find Next returning 0 ends the walk. Because Find Next does not wrap, the
        // walk always ends.
        for (int number = find(query, wholeString); number != 0; number = findNext(wholeString))
            found.append(number);
        return found;
    }

    NoteStore notes{QString(), Note()};
    NoteFinder finder;
};

TEST(NoteFinderWords, TheQueryIsSplitAtBlanksOnly)
{
    struct Case
    {
        const char *query;
        QStringList words;
    };
    // Splitting happens at single blanks only. Two blanks give an empty word between them, and a
    // blank at either end gives an empty word there. An empty query still gives one empty word,
    // and a tab stays inside its word.
    const Case cases[] = {
        {"milk", {"milk"}},
        {"buy milk", {"buy", "milk"}},
        {"buy  milk", {"buy", "", "milk"}},
        {"milk ", {"milk", ""}},
        {" milk", {"", "milk"}},
        {"tea\tcake", {"tea\tcake"}},
        {"", {""}},
        {" ", {"", ""}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NoteFinder::splitAtBlanks(QString::fromUtf8(c.query)), c.words) << c.query;
}

// The finder's own upper-casing must give what QString::toUpper gives, for
// every character and for texts that mix them.
TEST(NoteFinderWords, UpperCasingEqualsQtsForEveryCharacter)
{
    // The loop covers every UTF-16 code unit on its own, surrogates included. The mixed texts then
    // cover letters whose upper case is longer, such as the sharp s and ligatures, and characters
    // outside the basic plane.
    for (char32_t c = 0; c <= 0xFFFF; ++c) {
        const QString one(QChar(static_cast<char16_t>(c)));
        ASSERT_EQ(NoteFinder::upperCase(one), one.toUpper()) << std::hex << uint32_t(c);
    }
    for (const char *text : {"Hauptstraße am Fluss", "ﬁsh and ﬂour", "Ἀθῆναι ᾳ ΐ", "café déjà vu", "𐐨𐐩 Deseret",
                             "Ǆemal ǆ", "ŉ ǰ ẖ"})
        EXPECT_EQ(NoteFinder::upperCase(QString::fromUtf8(text)), QString::fromUtf8(text).toUpper()) << text;
}

TEST_F(NoteFinderTest, TheWholeQueryComesFirstThenItsWords)
{
    finder.setQuery(QStringLiteral("buy  milk"));
    finder.find(notes.entries(), false);
    // The search words put the whole query first and then every blank-split word, including the
    // empty one from the double blank.
    EXPECT_EQ(finder.searchWords(), (QStringList{"buy  milk", "buy", "", "milk"}));
}

TEST_F(NoteFinderTest, AnyWordFindsANoteInAnyCaseInHeaderOrText)
{
    add(QStringLiteral("Shopping"), QStringLiteral("bread"));
    const int second = add(QStringLiteral("Call Anna"), QStringLiteral("about the MILK delivery"));
    // With whole-string search off, one matching word is enough: "MILK" in the text matches even
    // though "buy" occurs nowhere.
    EXPECT_EQ(find(QStringLiteral("buy milk")), second);
    EXPECT_EQ(find(QStringLiteral("ANNA")), second);
    EXPECT_EQ(find(QStringLiteral("coffee")), 0);
}

TEST_F(NoteFinderTest, TheWholeStringMustOccurWithItsBlank)
{
    add(QStringLiteral("buy"), QStringLiteral("milk"));
    add(QStringLiteral("milk"), QStringLiteral("to buy"));
    const int both = add(QStringLiteral("Errands"), QStringLiteral("Then BUY MILK at the corner"));
    // With whole-string search on, only the note containing "BUY MILK" with its blank is found.
    // With it off, every note holding either word is found, in number order.
    EXPECT_EQ(allFound(QStringLiteral("buy milk"), true), QList<int>{both});
    EXPECT_EQ(allFound(QStringLiteral("buy milk"), false), (QList<int>{1, 2, 3}));
}

TEST_F(NoteFinderTest, AOneWordQueryFindsTheSameNotesEitherWay)
{
    add(QStringLiteral("Dentist"), QStringLiteral("Tuesday"));
    add(QStringLiteral("Plants"));
    add(QStringLiteral("call the dentist"));
    EXPECT_EQ(allFound(QStringLiteral("dentist"), true), allFound(QStringLiteral("dentist"), false));
    EXPECT_EQ(allFound(QStringLiteral("dentist"), false), (QList<int>{1, 3}));
}

TEST_F(NoteFinderTest, BlanksAreIgnoredBetweenWordsButBelongToTheWholeString)
{
    add(QStringLiteral("milk"));
    add(QStringLiteral("milk and bread"));
    EXPECT_EQ(allFound(QStringLiteral("milk ")), allFound(QStringLiteral("milk")));
    EXPECT_EQ(allFound(QStringLiteral("milk  bread")), allFound(QStringLiteral("milk bread")));
    // As a whole string, "milk " keeps its trailing blank, so only the note where a blank follows
    // "milk" matches.
    EXPECT_EQ(allFound(QStringLiteral("milk "), true), QList<int>{2});
    EXPECT_EQ(allFound(QStringLiteral("milk  and"), true), QList<int>{});
    // A query made only of blanks splits into empty words and finds nothing.
    EXPECT_EQ(allFound(QStringLiteral("   ")), QList<int>{});
}

TEST_F(NoteFinderTest, ATabBelongsToItsWord)
{
    add(QStringLiteral("tea"), QStringLiteral("cake"));
    const int tabbed = add(QStringLiteral("tea\tcake"));
    EXPECT_EQ(allFound(QStringLiteral("tea\tcake")), QList<int>{tabbed});
}

TEST_F(NoteFinderTest, UpperCasingFollowsTheLettersOfEveryLanguage)
{
    const int street = add(QStringLiteral("Hauptstraße 5"));
    const int cyrillic = add(QStringLiteral("Купить"), QStringLiteral("молоко"));
    // The sharp s is found by "STRASSE" because both sides are upper-cased and ß becomes SS.
    EXPECT_EQ(find(QStringLiteral("STRASSE")), street);
    EXPECT_EQ(find(QStringLiteral("МОЛОКО")), cyrillic);
    EXPECT_EQ(find(QStringLiteral("купить")), cyrillic);
}

TEST_F(NoteFinderTest, FindNextGoesOnWithoutWrappingAndFindStartsAgain)
{
    add(QStringLiteral("milk"));
    add(QStringLiteral("bread"));
    add(QStringLiteral("more milk"));
    EXPECT_EQ(find(QStringLiteral("milk")), 1);
    EXPECT_EQ(findNext(), 3);
    // After the last match Find Next returns 0 instead of wrapping to the start, and the number
    // found last drops to 0.
    EXPECT_EQ(findNext(), 0);
    EXPECT_EQ(finder.lastFound(), 0);
    EXPECT_EQ(find(QStringLiteral("milk")), 1);
}

TEST_F(NoteFinderTest, ANewQueryKeepsThePlaceOfTheNoteFoundLast)
{
    add(QStringLiteral("milk"));
    add(QStringLiteral("bread"));
    add(QStringLiteral("bread again"));
    EXPECT_EQ(find(QStringLiteral("milk")), 1);
    finder.setQuery(QStringLiteral("bread"));
    // Find Next carries on after number 1, found by the old query, so the first "bread" after it
    // is number 2.
    EXPECT_EQ(findNext(), 2);
}

// A Find that finds nothing (no note has the words, or there are none)
// leaves no place behind: Find Next searches from the first note again.
TEST_F(NoteFinderTest, AFindThatFindsNothingLetsFindNextStartAtTheFirstNote)
{
    add(QStringLiteral("bread"));
    add(QStringLiteral("milk"));
    add(QStringLiteral("bread again"));
    for (const QString &nothing : {QStringLiteral("cheese"), QString(), QStringLiteral(" ")}) {
        SCOPED_TRACE(nothing.toStdString());
        // Each round first leaves the place at note 2, so the failed Find has a place to clear.
        ASSERT_EQ(find(QStringLiteral("milk")), 2);
        EXPECT_EQ(find(nothing), 0);
        EXPECT_EQ(finder.lastFound(), 0);
        finder.setQuery(QStringLiteral("bread"));
        // Note 1 comes back only because the place was cleared. Had it stayed at 2, number 3 would
        // be found.
        EXPECT_EQ(findNext(), 1) << "the note before the earlier find is skipped";
    }
}

// Find Next goes by the number found last: after a note before it is
// deleted, the note that moved into that number is passed over.
TEST_F(NoteFinderTest, FindNextAfterADeleteContinuesAfterTheNumberFoundLast)
{
    add(QStringLiteral("milk one"));
    add(QStringLiteral("milk two"));
    add(QStringLiteral("milk three"));
    add(QStringLiteral("milk four"));
    EXPECT_EQ(find(QStringLiteral("milk")), 1);
    EXPECT_EQ(findNext(), 2);
    // Removing number 1 moves every later note down one number, while the finder still holds 2.
    notes.remove(notes.findNumber(1)->id()); // "milk three" is number 2 now, "milk four" number 3
    // The search goes on after number 2, so it reaches number 3 and passes over "milk three",
    // which has moved into number 2.
    EXPECT_EQ(findNext(), 3);
    EXPECT_EQ(notes.findNumber(3)->record.header, QStringLiteral("milk four"));
}

TEST_F(NoteFinderTest, ANoteWithoutHeaderAndTextIsNeverFound)
{
    add(QString(), QString());
    EXPECT_EQ(find(QStringLiteral(" ")), 0);
    EXPECT_EQ(find(QStringLiteral(" "), true), 0);
    EXPECT_FALSE(NoteFinder::noteMatches(notes.findNumber(1)->record, QString()));
}

} // namespace
