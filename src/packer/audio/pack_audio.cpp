#include "packer/audio/sound_recipe.h"
#include "packer/audio/tune.h"
#include "packer/pack_error.h"
#include "packer/steps.h"
#include "packer/tool.h"

namespace varelon {
namespace {

namespace fs = std::filesystem;

/// Plays the text of a source, with its working files in the folder.
using Renderer = Waveform (*)(std::string_view, const fs::path&);

/// Ogg Vorbis rings on sharp edges, so an encoded clip can peak a decibel or more above the samples given.
constexpr double kHighestEncodedPeak = -1;

double EncodedPeak(const fs::path& ogg) {
    const fs::path decoded = ogg.parent_path() / "decoded.f32";
    RunTool({"sox", ogg, decoded});
    return Waveform::LoadRaw(decoded, 1).Peak();
}

/// Encodes the sound, softer by as much as the coding pushes it over the highest peak. The ringing does not
/// scale quite with the level, so it may take another try.
void SaveWithinPeak(Waveform sound, const fs::path& ogg) {
    constexpr int kTries = 6;
    sound.SaveOgg(ogg);
    for (int tries = 1;; ++tries) {
        const double over = EncodedPeak(ogg) - kHighestEncodedPeak;
        if (over <= 0) return;
        if (tries == kTries) throw PackError("it still peaks over {} dB once encoded", kHighestEncodedPeak);
        sound.Amplify(-over - 0.2);
        sound.SaveOgg(ogg);
    }
}

void RenderFolder(PackRun& run, const std::string& folder, std::string_view extension,
                  const std::string& method, Renderer render) {
    const std::vector<SourceFile> files = run.sources.All(folder, extension);
    std::vector<fs::path> rendered(files.size());
    ForEachSource(files, [&](const SourceFile& file, std::size_t i) {
        const std::string text = file.Text();
        rendered[i] = run.cache.Get({method, text}, ".ogg", [&](const fs::path& ogg) {
            SaveWithinPeak(render(text, ogg.parent_path()), ogg);
        });
    });

    for (std::size_t i = 0; i < files.size(); ++i) {
        run.audioClips[folder + "/" + files[i].name] = rendered[i];
    }
}

} // namespace

void PackSounds(PackRun& run) {
    RenderFolder(run, "sounds", ".json", "sound 4", RenderSoundRecipe);
}

void PackMusic(PackRun& run) {
    RenderFolder(run, "music", ".abc", "tune 3", RenderTune);
}

void WriteAudioIndex(PackRun& run) {
    Json index = Json::Object();
    for (const auto& [name, file] : run.audioClips) {
        run.output.Copy("media/audio/" + name + ".ogg", file);
        index.Set(name, Json::Object{{"seconds", OggSeconds(file)}});
        run.catalogue.AddName("clip", name);
    }
    run.output.Write("media/audio.json", AsBytes(index.ToString()));
}

} // namespace varelon
