/*
 * Checks how a row of the tips text is split into a title and a body, and how TipSlideshow steps
 * through the tips. After setTips, each call to next with a RandomSource and the previous note's
 * place returns the tip's index, a colour scheme, a new place and whether a cycle began. restart
 * makes the next step begin a fresh cycle. Seeding the RandomSource makes each run draw the same
 * schemes and places.
 */
#include "platform/Random.h"
#include "rules/TipSlideshow.h"

#include <QSet>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

// One row of the tips text and the title and body expected from it.
struct RowCase
{
    const char *row;
    const char *title;
    const char *body;
};

class TipRowTest : public ::testing::TestWithParam<RowCase>
{
};

TEST_P(TipRowTest, TitleBeforeTheFirstDotBodyAfterItAndTheBlank)
{
    const Tip tip = tipFromRow(QString::fromUtf8(GetParam().row));
    EXPECT_EQ(tip.title, QString::fromUtf8(GetParam().title));
    EXPECT_EQ(tip.body, QString::fromUtf8(GetParam().body));
}

INSTANTIATE_TEST_SUITE_P(Rows, TipRowTest,
                         ::testing::Values(RowCase{"VIP-note. At a set time.", "VIP-note", "At a set time."},
                                           RowCase{"Help. One|Two||Three", "Help", "One\nTwo\n\nThree"},
                                           RowCase{"No dot here", "", "o dot here"}, RowCase{"", "", ""},
                                           RowCase{"Title.", "Title", ""}));

// Nine tips, the same as the number of schemes each cycle must use.
QStringList NineRows()
{
    QStringList rows;
    for (int i = 0; i < 9; ++i)
        rows.append(QStringLiteral("Tip %1. Body").arg(i));
    return rows;
}

TEST(TipSlideshow, EachCycleShowsTheNineTipsInOrderWithEverySchemeOnceThenStartsOver)
{
    RandomSource random;
    random.seed(7);
    TipSlideshow show;
    show.setTips(NineRows());
    // Each step gets the place of the step before it, as the dialog would pass it on.
    QPoint previous(320, 248);
    for (int cycle = 0; cycle < 3; ++cycle) {
        QSet<int> schemes;
        for (int i = 0; i < 9; ++i) {
            const TipSlideshow::Step step = show.next(random, previous);
            EXPECT_EQ(step.tip, i);
            EXPECT_EQ(step.newCycle, i == 0) << "the picture is cleared only before the first tip";
            schemes.insert(step.scheme);
            previous = step.place;
        }
        // Each cycle of nine steps uses the schemes 0 to 8 once each, drawn again for every cycle.
        EXPECT_EQ(schemes.size(), 9) << "cycle " << cycle;
        EXPECT_EQ(*std::min_element(schemes.begin(), schemes.end()), 0);
        EXPECT_EQ(*std::max_element(schemes.begin(), schemes.end()), 8);
    }
}

TEST(TipSlideshow, SuccessiveTipsNeverStandBothCloserThan16DownAnd80Across)
{
    RandomSource random;
    random.seed(11);
    TipSlideshow show;
    show.setTips(NineRows());
    QPoint previous(320, 248);
    // 900 steps cover a hundred cycles, so the spacing and the bounds are checked across many
    // draws.
    for (int i = 0; i < 900; ++i) {
        const TipSlideshow::Step step = show.next(random, previous);
        EXPECT_FALSE(std::abs(step.place.y() - previous.y()) < 16 && std::abs(step.place.x() - previous.x()) < 80)
            << "tip " << i;
        // The whole note inside the picture, 4 pixels from its edges.
        EXPECT_GE(step.place.x(), 4);
        EXPECT_GE(step.place.y(), 4);
        EXPECT_LT(step.place.x(), 590 - 230 - 4);
        EXPECT_LT(step.place.y(), 193 - 161 - 4);
        previous = step.place;
    }
}

TEST(TipSlideshow, RestartBeginsANewCycleWithTheFirstTip)
{
    RandomSource random;
    TipSlideshow show;
    show.setTips(NineRows());
    // The RandomSource is left unseeded and the previous place is empty, since only the tip order
    // is checked here.
    show.next(random, {});
    show.next(random, {});
    show.restart();
    const TipSlideshow::Step step = show.next(random, {});
    EXPECT_EQ(step.tip, 0);
    EXPECT_TRUE(step.newCycle);
}

} // namespace
