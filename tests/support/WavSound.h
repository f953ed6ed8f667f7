#pragma once
// A short WAV sound made in memory, for tests that need a sound file:
// a tenth of a second of silence at 8000 samples a second, one channel.

#include <QByteArray>
#include <QtEndian>

inline QByteArray wavSound(quint16 format, quint16 bits)
{
    const quint32 rate = 8000;
    const quint16 channels = 1;
    const quint16 blockAlign = static_cast<quint16>(channels * bits / 8);
    const QByteArray samples(rate / 10 * blockAlign, '\0');
    const auto le32 = [](quint32 value) {
        QByteArray bytes(4, '\0');
        qToLittleEndian(value, bytes.data());
        return bytes;
    };
    const auto le16 = [](quint16 value) {
        QByteArray bytes(2, '\0');
        qToLittleEndian(value, bytes.data());
        return bytes;
    };
    QByteArray format16 = le16(format) + le16(channels) + le32(rate) + le32(rate * blockAlign) + le16(blockAlign)
                          + le16(bits);
    QByteArray body = "WAVE" + QByteArray("fmt ") + le32(16) + format16 + "data" + le32(samples.size()) + samples;
    return "RIFF" + le32(body.size()) + body;
}
