// Writes the alarm sounds that ship in the application folder: one short WAV
// per alarm kind (16-bit mono PCM), each a pattern of beeps of its own pitch
// so that an operator can tell the kinds apart by ear. The sounds are
// computed here, so the project carries no recorded audio.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {
constexpr int SampleRate = 16000;
constexpr double Pi = 3.14159265358979323846;
constexpr double BeepSeconds = 0.15;
constexpr double GapSeconds = 0.08;
constexpr double FadeSeconds = 0.005; // no click at either end of a beep
constexpr double Loudness = 0.5;      // of full scale

struct Sound
{
    const char *file;
    double frequency; // Hz
    int beeps;
};

const Sound kSounds[] = {
    {"motion.wav", 880, 2},     {"cover.wav", 660, 3},        {"lost.wav", 440, 1},
    {"outAlarm.wav", 990, 3},   {"analyze.wav", 740, 2},      {"humanDetect.wav", 1046, 2},
    {"facedetect.wav", 1175, 3}, {"diskfull.wav", 523, 2},    {"diskerror.wav", 392, 3},
};

std::vector<int16_t> samples(const Sound &sound)
{
    std::vector<int16_t> out;
    const int beep = int(BeepSeconds * SampleRate);
    const int gap = int(GapSeconds * SampleRate);
    const int fade = int(FadeSeconds * SampleRate);
    for (int b = 0; b < sound.beeps; ++b) {
        for (int i = 0; i < beep; ++i) {
            const double edge = std::min({1.0, double(i) / fade, double(beep - 1 - i) / fade});
            const double value = Loudness * edge * std::sin(2 * Pi * sound.frequency * i / SampleRate);
            out.push_back(int16_t(std::lround(value * 32767)));
        }
        out.insert(out.end(), gap, 0);
    }
    return out;
}

void put32(std::ofstream &file, uint32_t value)
{
    const char bytes[4] = {char(value), char(value >> 8), char(value >> 16), char(value >> 24)};
    file.write(bytes, 4);
}

void put16(std::ofstream &file, uint16_t value)
{
    const char bytes[2] = {char(value), char(value >> 8)};
    file.write(bytes, 2);
}

bool writeWav(const std::string &path, const std::vector<int16_t> &pcm)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file)
        return false;
    const uint32_t dataBytes = uint32_t(pcm.size() * sizeof(int16_t));
    file.write("RIFF", 4);
    put32(file, 36 + dataBytes);
    file.write("WAVEfmt ", 8);
    put32(file, 16);             // size of the format block
    put16(file, 1);              // PCM
    put16(file, 1);              // mono
    put32(file, SampleRate);
    put32(file, SampleRate * 2); // bytes per second
    put16(file, 2);              // bytes per frame
    put16(file, 16);             // bits per sample
    file.write("data", 4);
    put32(file, dataBytes);
    for (int16_t sample : pcm)
        put16(file, uint16_t(sample));
    return bool(file);
}
} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: soundgen <folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    for (const Sound &sound : kSounds) {
        const std::string path = folder + "/" + sound.file;
        if (!writeWav(path, samples(sound))) {
            std::fprintf(stderr, "soundgen: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
