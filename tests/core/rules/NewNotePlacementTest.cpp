#include "notes/Note.h"
#include "notes/NoteEntry.h"
#include "rules/NewNotePlacement.h"

#include <QPoint>
#include <QRect>
#include <gtest/gtest.h>

#include <vector>

namespace {

// A new note at (320, 248) of 300 x 200 among one other note; where the
// cascade leaves it.
struct CascadeCase
{
    const char *name;
    QPoint other;
    QPoint expected;
};

class CascadeTest : public ::testing::TestWithParam<CascadeCase>
{
};

TEST_P(CascadeTest, MovesTheNewNoteOnlyOffANoteThatIsCloseInBothDirections)
{
    const CascadeCase &c = GetParam();
    NoteRange::Nodes list;
    list.push_back(std::make_unique<NoteEntry>());
    list.back()->record.left = c.other.x();
    list.back()->record.top = c.other.y();
    Note note;
    note.left = 320;
    note.top = 248;
    note.width = 300;
    note.height = 200;
    cascadeNewNote(note, NoteRange(list), QRect(0, 0, 1280, 994));
    EXPECT_EQ(QPoint(note.left, note.top), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Placement, CascadeTest,
    ::testing::Values(CascadeCase{"SamePlace", {320, 248}, {336, 264}},
                      CascadeCase{"WithinSixteenBothWays", {335, 233}, {336, 264}},
                      CascadeCase{"SixteenAwayInEachDirection", {304, 264}, {320, 248}},
                      CascadeCase{"SameRowFarAway", {900, 248}, {320, 248}},
                      CascadeCase{"SameColumnFarAway", {320, 700}, {320, 248}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
