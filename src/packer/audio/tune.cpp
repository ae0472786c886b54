/*
 * Renders a tune in ABC notation by having abc2midi turn it into MIDI and fluidsynth play that in
 * stereo with a sound font. The MIDI is played with a silent tail, so that the last notes can
 * fade. That tail is then either kept, less its inaudible end, for a tune that plays once, or
 * folded back into the start for one that loops. The level is set last.
 */
#include "packer/audio/tune.h"

#include "packer/audio/midi_file.h"
#include "packer/pack_error.h"
#include "packer/tool.h"
#include "platform/library/disk/files.h"
#include "platform/library/text/strings.h"

#include <algorithm>

namespace varelon {
namespace {

namespace fs = std::filesystem;

constexpr auto kSoundFont = "/usr/share/sounds/sf3/MuseScore_General_Lite.sf3";
constexpr double kRingOutSeconds = 4;
constexpr double kLoudness = -21;
constexpr double kHighestPeak = -1.5;

MidiFile ToMidi(std::string_view abc, const fs::path& folder) {
    WriteFileAtomically(folder / "tune.abc", abc);

    // abc2midi plays on past any fault, and ends well.
    std::vector<std::string> faults =
        Split(RunTool({"abc2midi", folder / "tune.abc", "-o", folder / "tune.mid"}), '\n');
    // Keeps only the lines that report a fault, as the output also holds ordinary messages.
    std::erase_if(faults, [](std::string_view line) {
        return !line.starts_with("Error") && line.find("time units") == line.npos;
    });
    if (!faults.empty()) throw PackError("{}", Join(faults, "\n    "));

    return MidiFile(ReadFile(folder / "tune.mid"));
}

Waveform Perform(const MidiFile& midi, const fs::path& folder) {
    if (!fs::exists(kSoundFont)) throw PackError("{} is missing; `make build` installs it", kSoundFont);

    WriteFileAtomically(folder / "ringing.mid", midi.WithTail(kRingOutSeconds));
    RunTool({"fluidsynth", "--no-midi-in", "--no-shell", "--quiet", "--load-config=/dev/null", "-o",
             "synth.dynamic-sample-loading=1", "-o", "synth.lock-memory=0", "-r", std::to_string(kSampleRate),
             "-T", "raw", "-O", "float", "-F", folder / "played.f32", kSoundFont, folder / "ringing.mid"});
    return Waveform::LoadRaw(folder / "played.f32", 2);
}

// The marker must fill a line of its own. ABC treats `%` as a comment, so it does not affect the
// notes.
bool PlaysOnce(std::string_view abc) {
    return std::ranges::any_of(Split(abc, '\n'),
                               [](std::string_view line) { return Trim(line) == "% once"; });
}

} // namespace

Waveform RenderTune(std::string_view abc, const fs::path& folder) {
    const MidiFile midi = ToMidi(abc, folder);
    Waveform sound = Perform(midi, folder);
    if (PlaysOnce(abc)) {
        sound.TrimSilence();
    } else {
        // Uses the length without the tail: of a 20-second tune, what rings on after second 20 is
        // mixed in from second 0.
        sound.FoldIntoLoop(midi.Seconds());
    }

    // The smaller gain wins, so neither limit is passed. At loudness -27 and peak -5 the choices
    // are +6 and +3.5 dB, and 3.5 is applied.
    sound.Amplify(std::min(kLoudness - sound.Loudness(), kHighestPeak - sound.Peak()));
    return sound;
}

} // namespace varelon
