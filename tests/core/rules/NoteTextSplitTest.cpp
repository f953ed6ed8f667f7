/*
 * Tests NoteTextSplit::split. It takes the first line as shown in the note box as the header and
 * the rest of the box as the text, dropping the break after the header and one final break.
 */
#include "rules/NoteTextSplit.h"

#include <gtest/gtest.h>

namespace {

struct SplitCase
{
    const char *name;
    QString firstLine;
    QString box;
    QString header;
    QString text;
};

class TextSplit : public testing::TestWithParam<SplitCase>
{
};

TEST_P(TextSplit, GivesHeaderAndText)
{
    const SplitCase &c = GetParam();
    const NoteTextParts parts = NoteTextSplit::split(c.firstLine, c.box);
    EXPECT_EQ(parts.header, c.header);
    EXPECT_EQ(parts.text, c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Box, TextSplit,
    testing::Values(SplitCase{"Empty", "", "", "", ""},
                    SplitCase{"HeaderOnlyWithItsLineBreak", "Shop", "Shop\n", "Shop", ""},
                    SplitCase{"TwoLines", "First", "First\nSecond", "First", "Second"},
                    SplitCase{"OneFinalBreakRemoved", "First", "First\nSecond\n", "First", "Second"},
                    SplitCase{"TwoEmptyLinesKeepOneBreak", "First", "First\nSecond\n\n", "First", "Second\n"},
                    SplitCase{"WrappedFirstLineContinuesInText", "Buy milk ", "Buy milk and bread\nat six",
                              "Buy milk ", "and bread\nat six"},
                    SplitCase{"EmptyHeaderLine", "", "\nBody", "", "Body"}),
    [](const testing::TestParamInfo<SplitCase> &info) { return std::string(info.param.name); });

TEST(TextSplitLimits, AHeaderLongerThanItsFieldKeepsTheRestInTheText)
{
    const QString line(300, QLatin1Char('a'));
    const NoteTextParts parts = NoteTextSplit::split(line, line + QStringLiteral("\nmore"));
    // A 300-character line yields a 256-character header. Header plus text together still give
    // back the whole box.
    EXPECT_EQ(parts.header.length(), 256);
    EXPECT_EQ(parts.header + parts.text, line + QStringLiteral("\nmore"));
}

} // namespace
