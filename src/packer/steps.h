#pragma once

#include "packer/data/catalogue.h"
#include "packer/data/data_asset.h"
#include "packer/output_folder.h"
#include "packer/pack_cache.h"
#include "packer/source_folder.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace varelon {

/// What the steps of one run share. pack.cpp gives their order.
struct PackRun {
    SourceFolder sources;
    PackCache cache;
    OutputFolder output;

    Catalogue catalogue;
    /// The rendered file of each sound and tune, by clip name.
    std::map<std::string, std::filesystem::path> audioClips;
    /// The source file of each font, by font name.
    std::map<std::string, std::filesystem::path> fonts;
    std::vector<DataAsset> assets;
};

/// art/ to atlas pages and sprites.json.
void PackSprites(PackRun& run);

/// sounds/ and music/ to `audioClips`, which the index step then writes out with audio.json.
void PackSounds(PackRun& run);
void PackMusic(PackRun& run);
void WriteAudioIndex(PackRun& run);

/// video/ to WebM files. Their sound tracks come from `audioClips`.
void PackVideo(PackRun& run);

void PackFonts(PackRun& run);
void ListTemplates(PackRun& run);

/// data/ to `assets`, as written.
void CollectDataAssets(PackRun& run);

/// Levels written as rows of characters to the cells and goals that the game reads; refuses one that
/// cannot be played as written.
void ExpandLevels(PackRun& run);

/// texts.csv to one asset and one server file per language. Refuses a character that no font in `fonts`
/// can draw.
void PackTexts(PackRun& run);

/// Gives every asset its "oid", and lets others refer to it.
void AssignGuids(PackRun& run);
void ResolveDataAssets(PackRun& run);
void PackServerTables(PackRun& run);

/// The backend's tables of items and levels, and the game's copies of them under server/storage/gamedata/.
void PackGameData(PackRun& run);

/// The assets, their databases and the type dictionary to "assetdata"; then the platform bundle and manifest.
void WriteBundles(PackRun& run);

} // namespace varelon
