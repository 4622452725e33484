/*
 * Synthesises short sound effects from sines and filtered noise and writes them as WAV files.
 * Small voices (a noise burst, a bell, a brass note) return raw sample buffers, which the clip
 * functions layer with Mix or shape sample by sample. Each clip function ends in Finish, which
 * sets the peak and fades the ends, so levels inside a clip matter only relative to one another.
 * One table pairs clip names with functions and feeds both the name list and the writer.
 * Generators and filters are local to a call, so clips do not influence each other.
 */
#include "assets/artgen/SoundCatalogue.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <random>
#include <utility>

#include "assets/artgen/Wav.h"

namespace zumbra::artgen {

namespace {

constexpr double kTau = 2 * std::numbers::pi;
constexpr double kRate = kSampleRate;

using Clip = std::vector<float>;

// Truncates to whole samples, so a part placed by time can start up to one sample early.
std::size_t Samples(double seconds) {
    return static_cast<std::size_t>(seconds * kRate);
}

double Time(std::size_t i) {
    return static_cast<double>(i) / kRate;
}

// Deterministic white noise, so every build writes the same bytes.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : engine_(seed) {}
    double Next() { return dist_(engine_); }

private:
    std::mt19937 engine_;
    std::uniform_real_distribution<double> dist_{-1.0, 1.0};
};

// One-pole low-pass; `cutoff` in Hz.
class LowPass {
public:
    double Step(double x, double cutoff) {
        // For a positive cutoff the coefficient lies between 0 and 1, which keeps the filter
        // stable. It is worked out on each step, so a caller may sweep the cutoff, as NormalMove
        // does.
        const double a = 1.0 - std::exp(-kTau * cutoff / kRate);
        y_ += a * (x - y_);
        return y_;
    }

private:
    double y_ = 0;
};

// Adds `part` on top of what is there and grows the clip with silence where needed, so parts may
// overlap, leave gaps or be mixed into an empty clip. Sums may pass 1.0 here; Finish scales them
// later.
void Mix(Clip& clip, const Clip& part, std::size_t offset) {
    if (clip.size() < offset + part.size()) {
        clip.resize(offset + part.size(), 0.0F);
    }
    for (std::size_t i = 0; i < part.size(); ++i) {
        clip[offset + i] += part[i];
    }
}

// Scales the peak to `peak`; a 1 ms fade-in keeps attacks crisp, a 4 ms fade-out avoids a
// click at the cut.
Clip Finish(Clip clip, double peak) {
    float maxAbs = 0;
    for (const float s : clip) {
        maxAbs = std::max(maxAbs, std::abs(s));
    }
    // A silent or empty clip skips the scaling, which would otherwise divide by zero.
    if (maxAbs > 0) {
        const auto gain = static_cast<float>(peak / maxAbs);
        for (float& s : clip) {
            s *= gain;
        }
    }
    const auto fade = [&clip](std::size_t length, bool atStart) {
        // Limiting each fade to a quarter of the clip keeps the two from overlapping. A clip under
        // four samples gets no fade, and the division below is never reached with a zero length.
        length = std::min(clip.size() / 4, length);
        for (std::size_t i = 0; i < length; ++i) {
            const auto g = static_cast<float>(static_cast<double>(i) / static_cast<double>(length));
            clip[atStart ? i : clip.size() - 1 - i] *= g;
        }
    };
    fade(Samples(0.001), true);
    fade(Samples(0.004), false);
    return clip;
}

// A short burst of filtered noise: the sound of card edges brushing.
Clip Brush(Noise& noise, double seconds, double cutoff, double attack, double decay) {
    Clip out(Samples(seconds));
    LowPass low;
    LowPass lower;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        const double env = std::min(1.0, t / attack) * std::exp(-t / decay);
        // Both filters must get the same noise sample: the low frequencies they share cancel in
        // the subtraction, which two separate draws would not do.
        const double n = noise.Next();
        // Band-pass: low-pass minus a lower low-pass.
        const double band = low.Step(n, cutoff) - lower.Step(n, cutoff * 0.25);
        out[i] = static_cast<float>(band * env);
    }
    return out;
}

Clip Shuffle() {
    Noise noise(11);
    Clip clip;
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> jitter(0.8, 1.2);
    double at = 0;
    for (int i = 0; i < 16; ++i) {
        // The level swells from 0.6 at the first flick to almost 1.0 at the middle ones and
        // returns to 0.6 at the last (i = 15).
        const double level = 0.6 + 0.4 * std::sin(std::numbers::pi * i / 15.0);
        // Cutoff and spacing draw from the same `rng`, so swapping or adding draws changes all
        // later flicks.
        Clip flick = Brush(noise, 0.05, 5200 * jitter(rng), 0.002, 0.012);
        for (float& s : flick) {
            s *= static_cast<float>(level);
        }
        Mix(clip, flick, Samples(at));
        // Steps of about 29 to 43 ms are shorter than the 50 ms flicks, so neighbours overlap into
        // one riffle.
        at += 0.036 * jitter(rng);
    }
    // The closing squeeze of the deck.
    Mix(clip, Brush(noise, 0.12, 1800, 0.01, 0.04), Samples(at + 0.02));
    return Finish(std::move(clip), 0.7);
}

Clip DealCard() {
    Noise noise(23);
    Clip clip = Brush(noise, 0.13, 6500, 0.003, 0.03);
    LowPass body;
    for (std::size_t i = 0; i < clip.size(); ++i) {
        const double t = Time(i);
        // A falling tone under the brush. Because the frequency term is itself multiplied by t,
        // the pitch heard drops twice as fast as 900 suggests: 420 Hz at the start, 240 Hz at t =
        // 0.1.
        clip[i] +=
            static_cast<float>(0.25 * std::sin(kTau * (420 - 900 * t) * t) * std::exp(-t / 0.02));
        clip[i] = static_cast<float>(body.Step(clip[i], 9000));
    }
    return Finish(std::move(clip), 0.75);
}

Clip ButtonClick() {
    Noise noise(31);
    Clip clip(Samples(0.07));
    double phase = 0;
    for (std::size_t i = 0; i < clip.size(); ++i) {
        const double t = Time(i);
        const double freq = 1500 - 5000 * t;
        // Adding up the phase keeps the wave continuous while the pitch falls. At the clip's end
        // (0.07 s) the frequency is still 1150 Hz; the 600 Hz floor matters only for clips longer
        // than 0.18 s.
        phase += kTau * std::max(freq, 600.0) / kRate;
        const double tone = std::sin(phase) * std::exp(-t / 0.012);
        const double tick = noise.Next() * std::exp(-t / 0.0015) * 0.5;
        clip[i] = static_cast<float>(tone + tick);
    }
    return Finish(std::move(clip), 0.6);
}

Clip DirectCard() {
    Noise noise(47);
    Clip clip(Samples(0.2));
    LowPass low;
    double phase = 0;
    for (std::size_t i = 0; i < clip.size(); ++i) {
        const double t = Time(i);
        // The thud slides from 150 Hz to 98 Hz at 0.2 s. A much longer clip would take the
        // frequency through zero, as there is no floor here.
        phase += kTau * (150 - 260 * t) / kRate;
        const double thud = std::sin(phase) * std::exp(-t / 0.045);
        // Low-passing weakens the noise, and the factor 2.5 lifts the slap back up against the
        // thud.
        const double slap = low.Step(noise.Next(), 1400) * std::exp(-t / 0.012) * 2.5;
        clip[i] = static_cast<float>(thud + slap);
    }
    return Finish(std::move(clip), 0.85);
}

Clip NormalMove() {
    Noise noise(59);
    const double length = 0.32;
    Clip clip(Samples(length));
    LowPass low;
    LowPass lower;
    for (std::size_t i = 0; i < clip.size(); ++i) {
        const double t = Time(i);
        const double x = t / length;
        // The power 0.7 moves the peak forward, to x = 0.37 or about 0.12 s. The envelope is
        // squared below, which softens both ends, while the cutoff climbs from 1200 to 6200 Hz.
        const double env = std::sin(std::numbers::pi * std::pow(x, 0.7));
        const double cutoff = 1200 + 5000 * x;
        const double n = noise.Next();
        const double band = low.Step(n, cutoff) - lower.Step(n, cutoff * 0.3);
        clip[i] = static_cast<float>(band * env * env);
    }
    return Finish(std::move(clip), 0.6);
}

Clip Bell(double freq, double seconds, double decay) {
    Clip out(Samples(seconds));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        const double env = std::min(1.0, t / 0.002) * std::exp(-t / decay);
        // The overtones at 2.76 and 5.4 times the base are not whole multiples, which gives the
        // metallic ring; the highest dies first through its own extra decay. For Coin's 1975.5 Hz
        // it lies near 10.7 kHz, so the sample rate must stay above twice that.
        const double v = std::sin(kTau * freq * t) + 0.4 * std::sin(kTau * freq * 2.76 * t) +
                         0.2 * std::sin(kTau * freq * 5.4 * t) * std::exp(-t / 0.05);
        out[i] = static_cast<float>(v * env);
    }
    return out;
}

Clip Coin() {
    Clip clip;
    Mix(clip, Bell(1318.5, 0.5, 0.12), 0);
    // The higher bell enters after 70 ms while the first still rings, making the clip 0.67 s long.
    Mix(clip, Bell(1975.5, 0.6, 0.18), Samples(0.07));
    return Finish(std::move(clip), 0.6);
}

// A bright plucked-brass voice for the fanfare.
Clip Note(double freq, double seconds) {
    Clip out(Samples(seconds));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        // The decay scales with the length, so a note of any duration has fallen to about 11% when
        // it ends.
        const double env = std::min(1.0, t / 0.012) * std::exp(-t / (seconds * 0.45));
        double v = 0;
        for (int h = 1; h <= 6; ++h) {
            // Harmonics weaken roughly with the square of their number: 1.0 for the first, 0.32
            // for the second, 0.04 for the sixth.
            v += std::sin(kTau * freq * h * t) / (h * h * 0.7 + 0.3);
        }
        // This varies the loudness by up to 8%, not the pitch, and eases in over the first quarter
        // second.
        const double vibrato = 1.0 + 0.08 * std::sin(kTau * 5.5 * t) * std::min(1.0, t * 4);
        out[i] = static_cast<float>(v * env * vibrato);
    }
    return out;
}

Clip Zumbra() {
    Noise noise(71);
    Clip clip = Brush(noise, 0.25, 3000, 0.05, 0.06);
    for (float& s : clip) {
        // The boost has to come before the notes are mixed in; later it would raise them too and
        // leave the balance unchanged.
        s *= 1.5F;
    }
    const std::pair<double, double> notes[] = {
        {523.25, 0.0}, {659.25, 0.1}, {783.99, 0.2}, {1046.5, 0.3}};
    for (const auto& [freq, at] : notes) {
        // The first three notes last 0.3 s and overlap, as they start 0.1 s apart. The top note,
        // at 0.3, fails the comparison and rings for 0.75 s, so moving its start below 0.3 would
        // also shorten it.
        Mix(clip, Note(freq, at < 0.3 ? 0.3 : 0.75), Samples(at + 0.05));
    }
    // The final chord under the top note.
    Mix(clip, Note(659.25, 0.7), Samples(0.35));
    Mix(clip, Note(783.99, 0.7), Samples(0.35));
    return Finish(std::move(clip), 0.8);
}

struct ClipMaker {
    std::string name;
    std::function<Clip()> make;
};

// A clip added here appears in the name list and on disk together. The name is also the file name
// without its extension.
const std::vector<ClipMaker>& Makers() {
    static const std::vector<ClipMaker> kMakers = {
        {"shuffle", Shuffle},     {"dealCard", DealCard},     {"Alert-Button", ButtonClick},
        {"cardmove", DirectCard}, {"cardflip-2", NormalMove}, {"Coin", Coin},
        {"zumbra-swipe", Zumbra},
    };
    return kMakers;
}

}  // namespace

// Built once on first use, in table order.
const std::vector<std::string>& SoundClipNames() {
    static const std::vector<std::string> kNames = [] {
        std::vector<std::string> names;
        for (const ClipMaker& maker : Makers()) {
            names.push_back(maker.name);
        }
        return names;
    }();
    return kNames;
}

// Creates missing parent folders too and accepts an existing folder.
void WriteSoundCatalogue(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    for (const ClipMaker& maker : Makers()) {
        WriteWav(dir / (maker.name + ".wav"), maker.make(), kSampleRate);
    }
}

}  // namespace zumbra::artgen
