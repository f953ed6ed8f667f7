/*
 * Tests of `NoteStore::replaceSoundFile`, which moves notes from one sound path to another. Only
 * notes that play a sound whose path matches the old one exactly take the new path, and each such
 * note is announced with `noteChanged`. A new path too long for the record's sound field is
 * refused for every matching note, and the counts in the returned `SoundFileChange` tell how many
 * notes changed and how many kept their path.
 */
#include "notes/NoteStore.h"

#include <gtest/gtest.h>

namespace {

// A notes list in memory, each note with its sound switch and path.
class SoundPathChange : public ::testing::Test
{
protected:
    void add(std::initializer_list<std::pair<bool, QString>> sounds)
    {
        for (const auto &[plays, path] : sounds) {
            Note note;
            note.playSound = plays;
            note.soundFile = path;
            // Notes are numbered in the order added, so `path(n)` reads the nth pair given.
            notes.add(note);
        }
    }
    QString path(int number) const { return notes.findNumber(number)->record.soundFile; }

    // Empty file name and default note: these tests never load or save the store.
    NoteStore notes{QString(), Note()};
};

const QString OldPath = QStringLiteral("/usr/share/pinvale/Sound/user.wav");
const QString NewPath = QStringLiteral("/home/me/ding.wav");

TEST_F(SoundPathChange, OnlyNotesPlayingExactlyTheOldPathTakeTheNewOne)
{
    // Paths differing in case alone are different files here: the note's
    // own sound stays.
    const QString otherCase = QStringLiteral("/usr/share/pinvale/Sound/User.wav");
    // Only notes 1 and 5 play exactly `OldPath`. A trailing space, a different case or a sound
    // switched off all keep the note's path.
    add({{true, OldPath}, {false, OldPath}, {true, QStringLiteral("/home/me/other.wav")},
         {true, OldPath + QLatin1Char(' ')}, {true, OldPath}, {true, otherCase}});
    QList<NoteId> heard;
    QObject::connect(&notes, &NoteStore::noteChanged, &notes, [&heard](const NoteId &id) { heard.append(id); });
    const SoundFileChange change = notes.replaceSoundFile(OldPath, NewPath);
    // `kept` counts matching notes left unchanged, which happens only when the new path is
    // refused, as the next test shows.
    EXPECT_EQ(change.changed, 2);
    EXPECT_EQ(change.kept, 0);
    EXPECT_EQ(path(1), NewPath);
    EXPECT_EQ(path(2), OldPath) << "a note with its sound off keeps its path";
    EXPECT_EQ(path(3), QStringLiteral("/home/me/other.wav"));
    EXPECT_EQ(path(4), OldPath + QLatin1Char(' '));
    EXPECT_EQ(path(5), NewPath);
    EXPECT_EQ(path(6), otherCase);
    // One `noteChanged` per changed note, in list order.
    EXPECT_EQ(heard, (QList<NoteId>{notes.findNumber(1)->id(), notes.findNumber(5)->id()}));
}

TEST_F(SoundPathChange, APathTheSoundFieldCannotHoldWholeIsNotCutButRefused)
{
    const QString longPath = QStringLiteral("/home/me/") + QString(600, QLatin1Char('x')) + QStringLiteral(".wav");
    // The test is on UTF-8 bytes: the field has room for 511 plus the terminator. So 511 'a' fit,
    // but 510 'a' and a two-byte character make 512 and do not.
    ASSERT_FALSE(fitsSoundField(longPath));
    add({{true, OldPath}, {true, OldPath}});
    const SoundFileChange change = notes.replaceSoundFile(OldPath, longPath);
    EXPECT_EQ(change.changed, 0);
    // Both matching notes are refused whole rather than given a cut path.
    EXPECT_EQ(change.kept, 2);
    EXPECT_EQ(path(1), OldPath);
    EXPECT_EQ(path(2), OldPath);
    // 511 bytes of UTF-8 fit; a two-byte character at the end would not.
    EXPECT_TRUE(fitsSoundField(QString(511, QLatin1Char('a'))));
    EXPECT_FALSE(fitsSoundField(QString(510, QLatin1Char('a')) + QChar(0xE9)));
}

} // namespace
