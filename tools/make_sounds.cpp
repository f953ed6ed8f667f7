// Synthesises the four default event sounds as short 16-bit PCM WAV chimes:
// make_sounds <folder> writes Later.wav, Late.wav, user.wav and VIP.wav.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int SampleRate = 22050;
constexpr double Pi = 3.14159265358979323846;

struct Tone
{
    double start;     // seconds
    double frequency; // Hz
    double length;    // seconds
    double volume;    // 0..1
};

// A bell-like tone: a fundamental with two soft overtones, a quick attack
// and an exponential decay.
std::vector<int16_t> render(const std::vector<Tone> &tones, double total)
{
    std::vector<double> mix(static_cast<size_t>(total * SampleRate), 0.0);
    for (const Tone &tone : tones) {
        const auto first = static_cast<size_t>(tone.start * SampleRate);
        const auto count = static_cast<size_t>(tone.length * SampleRate);
        for (size_t i = 0; i < count && first + i < mix.size(); ++i) {
            const double t = double(i) / SampleRate;
            const double attack = std::min(1.0, t / 0.008);
            const double decay = std::exp(-t * 6.0 / tone.length);
            const double wave = std::sin(2 * Pi * tone.frequency * t) + 0.35 * std::sin(4 * Pi * tone.frequency * t)
                                + 0.12 * std::sin(6 * Pi * tone.frequency * t);
            mix[first + i] += tone.volume * attack * decay * wave / 1.47;
        }
    }
    std::vector<int16_t> samples(mix.size());
    for (size_t i = 0; i < mix.size(); ++i) {
        // Fade the last 20 ms so the file never ends on a click.
        const double tail = std::min(1.0, double(mix.size() - i) / (0.02 * SampleRate));
        samples[i] = static_cast<int16_t>(std::lround(std::clamp(mix[i] * tail, -1.0, 1.0) * 32000));
    }
    return samples;
}

void put32(std::FILE *file, uint32_t value)
{
    const unsigned char bytes[4] = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
    std::fwrite(bytes, 1, 4, file);
}

void put16(std::FILE *file, uint16_t value)
{
    const unsigned char bytes[2] = {uint8_t(value), uint8_t(value >> 8)};
    std::fwrite(bytes, 1, 2, file);
}

bool writeWav(const std::string &path, const std::vector<int16_t> &samples)
{
    std::FILE *file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::fwrite("RIFF", 1, 4, file);
    put32(file, 36 + dataBytes);
    std::fwrite("WAVEfmt ", 1, 8, file);
    put32(file, 16);
    put16(file, 1); // PCM
    put16(file, 1); // mono
    put32(file, SampleRate);
    put32(file, SampleRate * 2);
    put16(file, 2);
    put16(file, 16);
    std::fwrite("data", 1, 4, file);
    put32(file, dataBytes);
    for (int16_t sample : samples)
        put16(file, static_cast<uint16_t>(sample));
    return std::fclose(file) == 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sounds <folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    struct Chime
    {
        const char *name;
        std::vector<Tone> tones;
        double length;
    };
    const Chime chimes[] = {
        // Remind: two notes rising, a gentle "again".
        {"Later.wav", {{0.0, 659.25, 0.35, 0.8}, {0.16, 880.0, 0.45, 0.8}}, 0.62},
        // Late: three notes falling, a little sorry.
        {"Late.wav", {{0.0, 880.0, 0.3, 0.7}, {0.14, 698.46, 0.3, 0.7}, {0.28, 523.25, 0.45, 0.8}}, 0.75},
        // Show note: one clear bell.
        {"user.wav", {{0.0, 1046.5, 0.5, 0.8}, {0.0, 1568.0, 0.3, 0.25}}, 0.52},
        // VIP: a quick bright double ping, short enough to repeat every second.
        {"VIP.wav", {{0.0, 1318.5, 0.16, 0.7}, {0.12, 1760.0, 0.25, 0.7}}, 0.4},
    };
    for (const Chime &chime : chimes) {
        const std::string path = folder + "/" + chime.name;
        if (!writeWav(path, render(chime.tones, chime.length))) {
            std::fprintf(stderr, "make_sounds: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
