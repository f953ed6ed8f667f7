/*
 * Checks replaceSoundPath, which walks a singly linked chain of NoteEntry nodes from its head and
 * swaps one sound file path for another. NoteList builds that chain: the vector owns every node
 * through unique_ptr, and each node's next pointer links to the node after it, so the chain lives
 * as long as the NoteList. The tests fix which notes qualify, and show that a new path too long
 * for the stored field leaves every note alone, counted as kept rather than cut.
 */
#include "notes/NoteEntry.h"
#include "rules/SoundPathChange.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// A list of notes, each with its sound switch and path.
struct NoteList
{
    explicit NoteList(std::initializer_list<std::pair<bool, QString>> notes)
    {
        for (const auto &[plays, path] : notes) {
            auto node = std::make_unique<NoteEntry>();
            node->record.playSound = plays ? 1 : 0;
            node->record.soundFile = path;
            // Each new node is linked from the previous one before it moves into the vector; get()
            // stays valid after the move because only the owning unique_ptr changes.
            if (!nodes.empty())
                nodes.back()->next = node.get();
            nodes.push_back(std::move(node));
        }
    }
    NoteEntry *head() const { return nodes.front().get(); }
    QString path(int i) const { return nodes[i]->record.soundFile; }
    std::vector<std::unique_ptr<NoteEntry>> nodes;
};

const QString OldPath = QStringLiteral("/usr/share/pinvale/Sound/user.wav");
const QString NewPath = QStringLiteral("/home/me/ding.wav");

TEST(SoundPathChange, OnlyNotesPlayingExactlyTheOldPathTakeTheNewOne)
{
    // Only entries 0 and 4 have sound on and exactly OldPath, so changed is 2; kept stays 0
    // because it counts only matching notes whose change was refused.
    NoteList list{{true, OldPath}, {false, OldPath}, {true, QStringLiteral("/home/me/other.wav")},
                  {true, OldPath + QLatin1Char(' ')}, {true, OldPath}};
    const SoundPathChange change = replaceSoundPath(list.head(), OldPath, NewPath);
    EXPECT_EQ(change.changed, 2);
    EXPECT_EQ(change.kept, 0);
    EXPECT_EQ(list.path(0), NewPath);
    EXPECT_EQ(list.path(1), OldPath) << "a note with its sound off keeps its path";
    EXPECT_EQ(list.path(2), QStringLiteral("/home/me/other.wav"));
    EXPECT_EQ(list.path(3), OldPath + QLatin1Char(' '));
    EXPECT_EQ(list.path(4), NewPath);
}

TEST(SoundPathChange, APathTheSoundFieldCannotHoldWholeIsNotCutButRefused)
{
    const QString longPath = QStringLiteral("/home/me/") + QString(600, QLatin1Char('x')) + QStringLiteral(".wav");
    ASSERT_FALSE(soundPathFits(longPath));
    NoteList list{{true, OldPath}, {true, OldPath}};
    const SoundPathChange change = replaceSoundPath(list.head(), OldPath, longPath);
    EXPECT_EQ(change.changed, 0);
    EXPECT_EQ(change.kept, 2);
    EXPECT_EQ(list.path(0), OldPath);
    EXPECT_EQ(list.path(1), OldPath);
    // 511 bytes of UTF-8 fit; a two-byte character at the end would not.
    EXPECT_TRUE(soundPathFits(QString(511, QLatin1Char('a'))));
    // 510 one-byte letters plus é, two bytes in UTF-8, make 512 bytes, one past the 511 that fit.
    EXPECT_FALSE(soundPathFits(QString(510, QLatin1Char('a')) + QChar(0xE9)));
}

} // namespace
