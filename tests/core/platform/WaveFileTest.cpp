/*
 * Checks which bytes and which paths WaveFile accepts as a playable sound; an empty problem string
 * means "playable". The cases start from wavSound(format tag, bits per sample) and change it in
 * specific ways: a wrong chunk size, an extra chunk placed first, or the file cut short. Accepted
 * are PCM at 8, 16 and 24 bits and 32-bit float, including when an unrelated chunk comes before
 * the format chunk.
 */
#include "platform/WaveFile.h"
#include "support/Fixtures.h"
#include "support/WavSound.h"

#include <QFile>
#include <gtest/gtest.h>

#include <ostream>

namespace {

struct WaveCase
{
    const char *name;
    QByteArray bytes;
    bool playable;
};

std::ostream &operator<<(std::ostream &out, const WaveCase &c)
{
    return out << c.name;
}

class WaveBytesTest : public ::testing::TestWithParam<WaveCase>
{
};

TEST_P(WaveBytesTest, OnlyPlainSamplesInARiffWaveArePlayable)
{
    const QString problem = WaveFile::problemWithBytes(GetParam().bytes);
    // Only whether the problem string is empty is compared; the text is printed when the test
    // fails.
    EXPECT_EQ(problem.isEmpty(), GetParam().playable) << problem.toStdString();
}

// The same sound with its format chunk's size field said differently.
QByteArray withFormatChunkSize(quint32 size)
{
    // In a plain RIFF WAVE header the format chunk's 32-bit little-endian size field is at byte
    // offset 16, right after "RIFF", the total size, "WAVE" and "fmt ".
    QByteArray bytes = wavSound(1, 16);
    qToLittleEndian(size, bytes.data() + 16);
    return bytes;
}

// Another chunk ("LIST", of odd length) before the format chunk.
QByteArray withChunkBeforeFormat()
{
    const QByteArray plain = wavSound(1, 16);
    // The inserted chunk is 12 bytes: "LIST", a size of 3, "abc", and one zero pad byte, because
    // RIFF chunks with an odd length are padded to even. It goes right after the 12-byte RIFF
    // header, so a reader has to skip it using its size plus the padding.
    return plain.left(12) + QByteArray("LIST\x03\0\0\0abc\0", 12) + plain.mid(12);
}

// HeaderOnly keeps just the 12-byte RIFF header. NoDataChunk keeps 36 bytes, which is the header
// plus the 8-byte chunk header and 16-byte body of the format chunk, so no data chunk follows.
INSTANTIATE_TEST_SUITE_P(
    Sounds, WaveBytesTest,
    ::testing::Values(WaveCase{"Pcm8", wavSound(1, 8), true}, WaveCase{"Pcm16", wavSound(1, 16), true},
                      WaveCase{"Pcm24", wavSound(1, 24), true}, WaveCase{"Float32", wavSound(3, 32), true},
                      WaveCase{"OtherChunkFirst", withChunkBeforeFormat(), true},
                      WaveCase{"Empty", QByteArray(), false},
                      WaveCase{"Text", QByteArray("root:x:0:0:root:/root:/bin/bash\n"), false},
                      WaveCase{"RiffButNotWave", QByteArray("RIFF\x04\0\0\0AVI ", 12), false},
                      WaveCase{"HeaderOnly", wavSound(1, 16).left(12), false},
                      WaveCase{"Adpcm", wavSound(2, 4), false}, WaveCase{"Float64", wavSound(3, 64), false},
                      WaveCase{"Pcm12", wavSound(1, 12), false},
                      WaveCase{"FormatChunkTooShort", withFormatChunkSize(14), false},
                      WaveCase{"NoDataChunk", wavSound(1, 16).left(36), false}),
    [](const ::testing::TestParamInfo<WaveCase> &info) { return std::string(info.param.name); });

// problemWithFile accepts a regular file holding a valid sound, and gives a problem both for a
// path that does not exist and for a folder.
TEST(WaveFileTest, AFileIsReadOnlyWhenItIsARegularFile)
{
    TempFolder folder;
    QFile sound(folder.file(QStringLiteral("bell.wav")));
    ASSERT_TRUE(sound.open(QIODevice::WriteOnly));
    sound.write(wavSound(1, 16));
    sound.close();
    EXPECT_EQ(WaveFile::problemWithFile(sound.fileName()), QString());
    EXPECT_FALSE(WaveFile::problemWithFile(folder.file(QStringLiteral("none.wav"))).isEmpty());
    EXPECT_FALSE(WaveFile::problemWithFile(folder.path()).isEmpty());
}

} // namespace
