// Synthesises the game's sound clips: one 16-bit PCM mono WAV at 44100 Hz per
// effect, written into the folder given on the command line. Everything is
// computed from fixed numbers (the noise too), so every build writes the same
// bytes. Sounds are additive sines under soft envelopes with a little echo,
// normalised to about -6 dBFS, with short fades so that no clip clicks.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;
constexpr double kPeak = 0.5;  // -6 dBFS

using Buffer = std::vector<double>;

Buffer makeBuffer(double seconds) {
    return Buffer(static_cast<size_t>(seconds * kRate), 0.0);
}

// One partial of a voice: frequency ratio to the fundamental, level, and how
// much faster than the voice it decays (bells lose their upper partials first).
struct Partial {
    double ratio;
    double level;
    double decayFactor = 1;
};

// A voice: starts at `at` seconds, glides exponentially from f0 to f1 over its
// length, rises over `attack` seconds (raised cosine) and decays exponentially
// with time constant `decay`.
struct Voice {
    double at = 0;
    double length = 0.1;
    double f0 = 440;
    double f1 = 440;
    double level = 1;
    double attack = 0.004;
    double decay = 0.05;
    std::vector<Partial> partials{{1, 1}};
};

void addVoice(Buffer& buf, const Voice& v) {
    const size_t start = static_cast<size_t>(v.at * kRate);
    const size_t count = static_cast<size_t>(v.length * kRate);
    std::vector<double> phase(v.partials.size(), 0.0);
    for (size_t i = 0; i < count && start + i < buf.size(); ++i) {
        const double t = double(i) / kRate;
        const double u = t / v.length;
        const double freq = v.f0 * std::pow(v.f1 / v.f0, u);
        const double rise = t < v.attack ? 0.5 - 0.5 * std::cos(kPi * t / v.attack) : 1.0;
        // A short tail fade so a voice never stops on a non-zero sample.
        const double tail = std::min(1.0, (v.length - t) / 0.004);
        double s = 0;
        for (size_t p = 0; p < v.partials.size(); ++p) {
            const Partial& part = v.partials[p];
            phase[p] += 2 * kPi * freq * part.ratio / kRate;
            s += part.level * std::exp(-t * part.decayFactor / v.decay) * std::sin(phase[p]);
        }
        buf[start + i] += v.level * rise * tail * s;
    }
}

// Feedback echo: each repeat `delay` seconds later, `feedback` times quieter.
void addEcho(Buffer& buf, double delay, double feedback) {
    const size_t d = static_cast<size_t>(delay * kRate);
    for (size_t i = d; i < buf.size(); ++i) buf[i] += feedback * buf[i - d];
}

// Deterministic white noise (xorshift), in [-1, 1).
class Noise {
public:
    double next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return double(state_ >> 11) / double(uint64_t(1) << 52) - 1.0;
    }

private:
    uint64_t state_ = 0x9E3779B97F4A7C15ull;
};

// Fades the first and last milliseconds, then normalises to the target peak.
void finish(Buffer& buf) {
    const size_t fade = std::min(buf.size() / 2, static_cast<size_t>(0.002 * kRate));
    for (size_t i = 0; i < fade; ++i) {
        const double g = double(i) / double(fade);
        buf[i] *= g;
        buf[buf.size() - 1 - i] *= g;
    }
    if (!buf.empty()) buf.back() = 0;
    double peak = 0;
    for (double s : buf) peak = std::max(peak, std::abs(s));
    if (peak > 0)
        for (double& s : buf) s *= kPeak / peak;
}

const std::vector<Partial> kBell{{1, 1}, {2.0, 0.35, 1.6}, {3.01, 0.18, 2.4}, {4.2, 0.08, 3.5}};
const std::vector<Partial> kPluck{{1, 1}, {2, 0.4, 2}, {3, 0.15, 3}};
const std::vector<Partial> kSoft{{1, 1}, {2, 0.2, 1.5}};

// A soft rising glide with a breath of filtered noise under it.
Buffer move1() {
    Buffer b = makeBuffer(0.25);
    Noise noise;
    double low = 0, phase = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        const double u = double(i) / double(b.size());
        const double swell = std::pow(std::sin(kPi * u), 2);
        // One-pole low-pass whose cutoff opens and closes with the swell.
        const double a = 0.03 + 0.12 * swell;
        low += a * (noise.next() - low);
        const double freq = 320 * std::pow(2.0, u);
        phase += 2 * kPi * freq / kRate;
        b[i] = swell * (0.55 * std::sin(phase) + 0.12 * std::sin(2 * phase) + 1.6 * low);
    }
    addEcho(b, 0.045, 0.2);
    finish(b);
    return b;
}

// Two bright bell notes and a couple of high sparkles.
Buffer line1() {
    Buffer b = makeBuffer(0.35);
    addVoice(b, {0.00, 0.35, 1318.5, 1318.5, 1.0, 0.003, 0.09, kBell});
    addVoice(b, {0.05, 0.30, 1975.5, 1975.5, 0.8, 0.003, 0.08, kBell});
    addVoice(b, {0.11, 0.12, 2637.0, 2700.0, 0.35, 0.002, 0.03, {{1, 1}}});
    addVoice(b, {0.16, 0.12, 3136.0, 3200.0, 0.25, 0.002, 0.03, {{1, 1}}});
    addEcho(b, 0.07, 0.3);
    finish(b);
    return b;
}

// Two soft low knocks, the second a little lower.
Buffer error() {
    Buffer b = makeBuffer(0.25);
    addVoice(b, {0.00, 0.11, 190, 150, 1.0, 0.004, 0.035, kSoft});
    addVoice(b, {0.12, 0.13, 170, 130, 0.9, 0.004, 0.04, kSoft});
    finish(b);
    return b;
}

Buffer chooseGem() {
    Buffer b = makeBuffer(0.12);
    addVoice(b, {0.0, 0.12, 880, 950, 1.0, 0.002, 0.03, kPluck});
    addEcho(b, 0.03, 0.2);
    finish(b);
    return b;
}

Buffer unchooseGem() {
    Buffer b = makeBuffer(0.12);
    addVoice(b, {0.0, 0.12, 900, 640, 1.0, 0.002, 0.03, kPluck});
    addEcho(b, 0.03, 0.2);
    finish(b);
    return b;
}

// A swell that grows and stops short, gliding down: a tape played backwards.
Buffer undo() {
    Buffer b = makeBuffer(0.3);
    double phase = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        const double u = double(i) / double(b.size());
        const double rise = std::pow(u, 2.5);
        const double release = std::min(1.0, (1.0 - u) / 0.08);
        const double freq = 820 * std::pow(0.5, u);
        phase += 2 * kPi * freq / kRate;
        b[i] = rise * release *
               (std::sin(phase) + 0.3 * std::sin(2 * phase) + 0.1 * std::sin(3 * phase));
    }
    addEcho(b, 0.04, 0.15);
    finish(b);
    return b;
}

// E5, C5, A4, E4: a descending A-minor arpeggio, the last note held.
Buffer lose() {
    Buffer b = makeBuffer(1.2);
    const double notes[] = {659.26, 523.25, 440.0, 329.63};
    for (int n = 0; n < 4; ++n) {
        const double at = n * 0.22;
        const double length = n == 3 ? 1.2 - at : 0.5;
        addVoice(b, {at, length, notes[n], notes[n], 1.0, 0.012, n == 3 ? 0.22 : 0.12, kSoft});
    }
    addEcho(b, 0.11, 0.25);
    finish(b);
    return b;
}

Buffer notify() {
    Buffer b = makeBuffer(0.4);
    addVoice(b, {0.00, 0.25, 783.99, 783.99, 1.0, 0.003, 0.08, kBell});
    addVoice(b, {0.12, 0.28, 1046.5, 1046.5, 1.0, 0.003, 0.1, kBell});
    addEcho(b, 0.08, 0.25);
    finish(b);
    return b;
}

Buffer btnClick() {
    Buffer b = makeBuffer(0.05);
    addVoice(b, {0.0, 0.05, 2000, 1800, 1.0, 0.001, 0.007, {{1, 1}, {1.5, 0.4, 1.5}}});
    finish(b);
    return b;
}

void put16(std::ofstream& out, uint16_t v) {
    const char bytes[2] = {char(v & 0xff), char(v >> 8)};
    out.write(bytes, 2);
}

void put32(std::ofstream& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.put(char((v >> (8 * i)) & 0xff));
}

bool writeWav(const std::filesystem::path& path, const Buffer& buf) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    const uint32_t dataBytes = uint32_t(buf.size() * 2);
    out.write("RIFF", 4);
    put32(out, 36 + dataBytes);
    out.write("WAVE", 4);
    out.write("fmt ", 4);
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, kRate);
    put32(out, kRate * 2);  // bytes per second
    put16(out, 2);          // block align
    put16(out, 16);         // bits per sample
    out.write("data", 4);
    put32(out, dataBytes);
    for (double s : buf) {
        const long v = std::lround(std::clamp(s, -1.0, 1.0) * 32767.0);
        put16(out, uint16_t(int16_t(v)));
    }
    return bool(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: gen_sounds OUTDIR\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const std::pair<const char*, std::function<Buffer()>> clips[] = {
        {"MOVE1", move1},
        {"LINE1", line1},
        {"ERROR", error},
        {"CHOOSEGEM", chooseGem},
        {"UNCHOOSEGEM", unchooseGem},
        {"UNDO", undo},
        {"LOSE", lose},
        {"NOTIFY", notify},
        {"btn_click", btnClick},
    };
    for (const auto& [name, make] : clips) {
        const auto path = dir / (std::string(name) + ".wav");
        if (!writeWav(path, make())) {
            std::fprintf(stderr, "gen_sounds: cannot write %s\n", path.string().c_str());
            return 1;
        }
    }
    return 0;
}
