// The Notes Editor's rules without a window: the row selected after a
// rebuild, the row colour by status, the remembered place on the work area.

#include "rules/NotesListRules.h"
#include "texts/UiTexts.h"

#include <gtest/gtest.h>

namespace {

using namespace NotesListRules;

TEST(NotesListRules, TheSelectedRowStaysOrBecomesTheLastRow)
{
    struct Case
    {
        int selected, rows, expected;
    };
    const Case cases[] = {
        {2, 5, 2},   // still there
        {4, 4, 3},   // the last row was deleted: the new last row
        {0, 0, -1},  // the only row was deleted: nothing
        {-1, 3, -1}, // nothing was selected
        {7, 3, 2},   // several rows went
    };
    for (const Case &c : cases)
        EXPECT_EQ(rowAfterRefresh(c.selected, c.rows), c.expected) << c.selected << " of " << c.rows;
}

TEST(NotesListRules, EachStatusHasItsColourAndAnUnknownTextIsRed)
{
    UiTexts texts(QString{});
    texts.loadBuiltInTexts();
    EXPECT_EQ(statusColor(QStringLiteral("OK"), texts), rgbColor(0, 0, 128));
    EXPECT_EQ(statusColor(QStringLiteral("Desktop"), texts), rgbColor(0, 128, 0));
    EXPECT_EQ(statusColor(QStringLiteral("Editing"), texts), rgbColor(0, 0, 255));
    EXPECT_EQ(statusColor(QStringLiteral("Show Later"), texts), rgbColor(0, 128, 128));
    EXPECT_EQ(statusColor(QStringLiteral("Bearbeiten"), texts), rgbColor(255, 0, 0));
}

TEST(NotesListRules, TheRememberedPlaceIsPulledBackOntoTheWorkArea)
{
    const QRect workArea(0, 0, 1280, 994);
    struct Case
    {
        QRect saved, expected;
    };
    const Case cases[] = {
        {{100, 100, 400, 400}, {100, 100, 400, 400}},   // inside: unchanged
        {{-20, -5, 400, 400}, {0, 0, 400, 400}},        // before the left and top edges
        {{800, 500, 600, 600}, {800, 500, 472, 486}},     // shrunk, 8 pixels kept to the edges
        {{872, 586, 400, 400}, {872, 586, 400, 400}},   // exactly 8 pixels left: unchanged
        {{1200, 900, 400, 400}, {922, 636, 350, 350}},  // too small then: moved in instead
        {{100, 100, 200, 300}, {100, 100, 350, 350}},   // never below the smallest size
    };
    for (const Case &c : cases)
        EXPECT_EQ(keepOnWorkArea(c.saved, workArea), c.expected) << c.saved.x() << "," << c.saved.y();
}

// The frame of a window at its smallest is larger than the smallest window.
TEST(NotesListRules, AFrameAtTheSmallestSizeIsMovedInWhole)
{
    const QRect workArea(0, 0, 1280, 994);
    EXPECT_EQ(keepOnWorkArea(QRect(922, 636, 352, 375), workArea, QSize(352, 375)), QRect(920, 611, 352, 375));
}

TEST(NotesListRules, AWorkAreaAfterAPanelCountsFromItsOwnEdges)
{
    const QRect workArea(60, 30, 1220, 994); // panels on the left and at the top
    EXPECT_EQ(keepOnWorkArea(QRect(0, 0, 400, 400), workArea), QRect(60, 30, 400, 400));
    EXPECT_EQ(keepOnWorkArea(QRect(800, 500, 600, 600), workArea), QRect(800, 500, 472, 516));
}

TEST(NotesListRules, TheFindDialogOpensWhereItLeavesTheListInSight)
{
    const QRect workArea(0, 0, 1280, 994);
    const QSize dialog(380, 140);
    // Away from the centre: centred.
    EXPECT_EQ(placeBeside(dialog, QRect(0, 0, 300, 300), workArea), QPoint(449, 426));
    // A centred editor: below it.
    EXPECT_EQ(placeBeside(dialog, QRect(438, 307, 402, 372), workArea), QPoint(448, 687));
    // An editor reaching the bottom: above it.
    EXPECT_EQ(placeBeside(dialog, QRect(438, 500, 402, 480), workArea), QPoint(448, 352));
    // As tall as the work area: beside it, on the right.
    EXPECT_EQ(placeBeside(dialog, QRect(300, 0, 500, 994), workArea), QPoint(808, 426));
    // Nowhere free: centred.
    EXPECT_EQ(placeBeside(dialog, workArea, workArea), QPoint(449, 426));
}

} // namespace
