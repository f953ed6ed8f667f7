/*
 * Checks the action rules a note can carry. splitParameters breaks typed parameters into words at
 * blanks and quotes and expands nothing. openableAddress accepts only web and mail addresses.
 * NoteActionsText reads back what it writes and reads any text not marked on as off.
 */
#include "rules/NoteActions.h"

#include <gtest/gtest.h>

namespace {

TEST(NoteActions, ParametersAreSplitLikeAShellButNothingExpands)
{
    // A backslash is an ordinary character and does not protect the blank after it. Empty quotes
    // inside a word vanish, empty quotes on their own give an empty word, and quoted parts next to
    // plain ones join into one word.
    const struct
    {
        const char *typed;
        QStringList words;
    } cases[] = {
        {"report.txt --quiet", {"report.txt", "--quiet"}},
        {"  spaced   out  ", {"spaced", "out"}},
        {"\"two words\" 'and more'", {"two words", "and more"}},
        {"; rm -rf ~", {";", "rm", "-rf", "~"}},
        {"'; rm -rf ~'", {"; rm -rf ~"}},
        {"$(id) `id` $HOME *.txt", {"$(id)", "`id`", "$HOME", "*.txt"}},
        {"\"it's\" 'say \"hi\"'", {"it's", "say \"hi\""}},
        {"a\\ b", {"a\\", "b"}},
        {"x\"\"y ''", {"xy", ""}},
        {"", {}},
    };
    for (const auto &c : cases) {
        const std::optional<QStringList> words = ActionRules::splitParameters(QString::fromUtf8(c.typed));
        ASSERT_TRUE(words) << c.typed;
        EXPECT_EQ(*words, c.words) << c.typed;
    }
    // A quote of either kind that is never closed makes splitting fail with no value, rather than
    // returning part of the words.
    EXPECT_FALSE(ActionRules::splitParameters(QStringLiteral("\"unclosed")));
    EXPECT_FALSE(ActionRules::splitParameters(QStringLiteral("it's")));
}

TEST(NoteActions, OnlyWebAndMailAddressesOpen)
{
    for (const char *site : {"https://example.org/a?b=c", "http://example.org", "mailto:anna@example.org"})
        EXPECT_TRUE(ActionRules::openableAddress(QString::fromLatin1(site))) << site;
    for (const char *site : {"file:///etc/passwd", "javascript:alert(1)", "ftp://example.org", "example.org",
                             "/usr/bin/xterm", "http://", "smb://server/share"})
        EXPECT_FALSE(ActionRules::openableAddress(QString::fromLatin1(site))) << site;
}

TEST(NoteActions, AreOffUnlessTheNoteSaysOn)
{
    NoteActions actions;
    actions.enabled = true;
    actions.sites << QStringLiteral("https://example.org");
    actions.programs.push_back({QStringLiteral("/usr/bin/xmessage"), QStringLiteral("'Time to go'")});
    const QString text = NoteActionsText::write(actions);
    EXPECT_EQ(NoteActionsText::read(text), actions);
    actions.enabled = false;
    EXPECT_EQ(NoteActionsText::read(NoteActionsText::write(actions)), actions);
    // A text from elsewhere that does not say it is on stays off.
    EXPECT_FALSE(NoteActionsText::read(QStringLiteral("RUN:/bin/true\t")).enabled);
    // Actions with nothing set write as an empty text, so a note without actions adds nothing to
    // what is stored.
    EXPECT_TRUE(NoteActionsText::write(NoteActions()).isEmpty());
}

} // namespace
