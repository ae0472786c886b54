#include "packer/audio/sound_recipe.h"
#include "packer/audio/tune.h"
#include "packer/steps.h"

namespace varelon {
namespace {

namespace fs = std::filesystem;

/// Plays the text of a source, with its working files in the folder.
using Renderer = Waveform (*)(std::string_view, const fs::path&);

void RenderFolder(PackRun& run, const std::string& folder, std::string_view extension,
                  const std::string& method, Renderer render) {
    const std::vector<SourceFile> files = run.sources.All(folder, extension);
    std::vector<fs::path> rendered(files.size());
    ForEachSource(files, [&](const SourceFile& file, std::size_t i) {
        const std::string text = file.Text();
        rendered[i] = run.cache.Get({method, text}, ".ogg", [&](const fs::path& ogg) {
            render(text, ogg.parent_path()).SaveOgg(ogg);
        });
    });

    for (std::size_t i = 0; i < files.size(); ++i) {
        run.audioClips[folder + "/" + files[i].name] = rendered[i];
    }
}

} // namespace

void PackSounds(PackRun& run) {
    RenderFolder(run, "sounds", ".json", "sound 2", RenderSoundRecipe);
}

void PackMusic(PackRun& run) {
    RenderFolder(run, "music", ".abc", "tune 1", RenderTune);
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
