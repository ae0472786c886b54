/*
 * Turns a JSON sound recipe into a mono waveform. Each note of each voice becomes one sox command
 * that synthesizes it, shapes its envelope and applies its effects; the result is read back and
 * mixed in at its start time. Effects of the whole recipe then run over the mix in one more sox
 * call. Levels are kept low inside sox and set on floating-point samples outside it, and the last
 * step brings the sound to the recipe's peak.
 */
#include "packer/audio/sound_recipe.h"

#include "packer/pack_error.h"
#include "packer/source_fields.h"
#include "platform/library/text/strings.h"

#include <algorithm>
#include <cmath>

namespace varelon {
namespace {

namespace fs = std::filesystem;
using Words = std::vector<std::string>;

constexpr std::string_view kWaves[] = {"sine",  "triangle",   "square",    "sawtooth",
                                       "pluck", "whitenoise", "pinknoise", "brownnoise"};
constexpr std::string_view kEffects[] = {"allpass",  "bandpass", "bandreject", "bass",      "bend",
                                         "chorus",   "echo",     "echos",      "equalizer", "flanger",
                                         "highpass", "lowpass",  "overdrive",  "phaser",    "pitch",
                                         "reverb",   "reverse",  "speed",      "treble",    "tremolo"};

constexpr double kMaxSeconds = 30;
/// sox clips between effects, so sound goes through them this far below full scale.
constexpr double kWorkingLevel = -18;

// Fixed notation, never an exponent: 0.004 becomes "0.00400".
std::string Word(double number) {
    return fmt::format("{:.5f}", number);
}

void CheckOneOf(std::string_view word, std::span<const std::string_view> known, const JsonReader& place) {
    if (std::ranges::find(known, word) == known.end()) place.FailExpecting("one of " + Join(known, ", "));
}

// A letter's index in `kScale` is its semitone above C, the spaces standing for the black keys.
// "F#4" gives 4 * 12 + 5 + 1 - 57 = -3, so 440 * 2^(-3/12), about 370 hertz. A space is refused
// first, since the search would find it in the scale.
std::optional<double> FrequencyOfNote(std::string_view note) {
    constexpr std::string_view kScale = "C D EF G A B";
    constexpr int kSemitonesToA4 = 57;
    const std::size_t letter = note.size() < 2 || note[0] == ' ' ? kScale.npos : kScale.find(note[0]);
    if (letter == kScale.npos) return std::nullopt;

    const int accidental = (note[1] == '#') - (note[1] == 'b');
    const auto octave = ParseNumber<std::uint8_t>(note.substr(accidental == 0 ? 1 : 2));
    if (!octave) return std::nullopt;
    return 440 * std::exp2((*octave * 12 + static_cast<int>(letter) + accidental - kSemitonesToA4) / 12.0);
}

double ReadFrequency(const JsonReader& pitch) {
    const Json& value = pitch.Value();
    // An unreadable note or a value of another type becomes 0, which the range check below refuses
    // with the same message as a number out of range.
    const double hertz = value.IsNumber()   ? value.AsDouble()
                         : value.IsString() ? FrequencyOfNote(value.AsString()).value_or(0)
                                            : 0;
    if (hertz < 1 || hertz > 20'000) pitch.FailExpecting("1 to 20000 hertz, or a note like \"F#4\"");
    return hertz;
}

/// As sox writes it: "440", or "440/880" for a sweep that sounds even.
std::string ReadPitch(const JsonReader& pitch) {
    if (!pitch.Value().IsArray()) return Word(ReadFrequency(pitch));

    pitch.AsArray(2);
    const double from = ReadFrequency(pitch.Element(0));
    const double to = ReadFrequency(pitch.Element(1));
    // On the way down, sox's smooth sweep flattens every wave but the sine. "-" steps once a cycle instead.
    return Word(from) + (to < from ? "-" : "/") + Word(to);
}

Words ReadPitches(const SourceFields& voice, std::string_view wave) {
    // Noise has no pitch, so without notes it gets a fixed 440 to fill the argument's place.
    if (!voice.Has("notes")) return {wave.ends_with("noise") ? "440" : ReadPitch(voice["pitch"])};
    if (voice.Has("pitch")) voice["pitch"].Fail("a voice has either a pitch or notes");

    const JsonReader notes = voice["notes"];
    Words pitches;
    for (std::size_t i = 0; i < notes.AsArray().size(); ++i) {
        pitches.push_back(ReadPitch(notes.Element(i)));
    }
    return pitches;
}

void AppendEffects(const JsonReader& effects, Words& command) {
    if (effects.Value().IsNull()) return;

    for (std::size_t i = 0; i < effects.AsArray().size(); ++i) {
        const JsonReader effect = effects.Element(i);
        Words words = Split(effect.AsString(), ' ');
        CheckOneOf(words.front(), kEffects, effect);
        // Repeated spaces leave empty words, which sox would otherwise receive as arguments.
        std::erase(words, "");

        // The other echoing effects lengthen the sound themselves.
        if (words.front() == "reverb") command.insert(command.end(), {"pad", "0", "3"});
        command.insert(command.end(), words.begin(), words.end());
    }
}

void AppendEnvelope(const SourceFields& voice, double length, Words& command) {
    // By default the attack takes 4 ms, or half of a sound shorter than 8 ms, and the release
    // fills all the rest. The two together may not exceed the length; the extra 1e-6 lets a
    // release that exactly fills the rest pass despite rounding.
    const double attack = voice.Number("attack", 0, length, std::min(0.004, length / 2));
    const double release = voice.Number("release", 0, length - attack + 1e-6, length - attack);
    if (attack > 0) command.insert(command.end(), {"fade", "t", Word(attack)});

    // Each straight fade multiplies the ones before it.
    const long curve = std::lround(voice.Number("curve", 1, 6, 2));
    // With a curve of 2, the level halfway through the release is 0.5 * 0.5 = 0.25.
    for (long i = 0; i < curve && release > 0; ++i) {
        command.insert(command.end(), {"fade", "t", "0", Word(length), Word(release)});
    }
}

/// Runs sox with the command, which names `output` as the file to write.
Waveform Render(const Words& command, const fs::path& output, const JsonReader& blamed) {
    // A sox failure is reported again at the recipe field that caused it.
    try {
        RunSox(1, command);
    } catch (const PackError& failure) {
        blamed.Fail(failure.what());
    }
    return Waveform::LoadRaw(output, 1);
}

void MixVoice(const JsonReader& place, const fs::path& folder, Waveform& mix) {
    const SourceFields voice(place, {"wave", "pitch", "notes", "step", "start", "length", "attack", "release",
                                     "curve", "gain", "effects"});
    const std::string wave = voice.Text("wave", "sine");
    CheckOneOf(wave, kWaves, voice["wave"]);
    const double length = voice.Number("length", 0.002, kMaxSeconds);
    // Every note overwrites this file, which works because `Render` loads the samples before the
    // next note runs.
    const fs::path output = folder / "voice.f32";

    double start = voice.Number("start", 0, kMaxSeconds, 0);
    for (const std::string& pitch : ReadPitches(voice, wave)) {
        // `-n` means no input file. The gain comes straight after the synthesis, so that the
        // envelope and effects already work at the lower level.
        Words command{"-n", output, "synth", Word(length), wave, pitch, "gain", Word(kWorkingLevel)};
        AppendEnvelope(voice, length, command);
        AppendEffects(voice["effects"], command);

        Waveform note = Render(command, output, place);
        // Applied to floating-point samples, so a boost cannot clip here. As the whole mix is
        // levelled later, this only sets how loud voices are relative to each other.
        note.Amplify(voice.Number("gain", -60, 24, 0));
        mix.Mix(note, start);
        // Notes follow each other by `step`: start 0.5 and step 0.25 give 0.5, 0.75 and 1.0
        // seconds. The default of 0 sounds them together, as a chord.
        start += voice.Number("step", 0, kMaxSeconds, 0);
    }
}

} // namespace

Waveform RenderSoundRecipe(std::string_view json, const fs::path& folder) {
    const Json document = Json::Parse(json);
    const JsonReader reader = StrictReader(document);
    const SourceFields recipe(reader, {"voices", "effects", "peak"});

    Waveform sound(1);
    const JsonReader voices = recipe["voices"];
    for (std::size_t i = 0; i < voices.AsArray().size(); ++i) {
        MixVoice(voices.Element(i), folder, sound);
    }

    if (recipe.Has("effects")) {
        // The sum of the voices can peak anywhere, even above full scale, so it is brought to the
        // working level before sox sees it: a peak of -6 dB is lowered by 12. A silent mix throws
        // here.
        sound.Amplify(kWorkingLevel - sound.Peak());
        sound.SaveRaw(folder / "dry.f32");
        Words command{folder / "dry.f32", folder / "wet.f32"};
        AppendEffects(recipe["effects"], command);
        sound = Render(command, folder / "wet.f32", recipe["effects"]);
    }

    // A sound peaking at -18 dB with the default peak of -3 is raised by 15 dB.
    sound.Amplify(recipe.Number("peak", -60, -1, -3) - sound.Peak());
    sound.TrimSilence();
    return sound;
}

} // namespace varelon
