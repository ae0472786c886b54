#include "packer/pack.h"

#include "packer/steps.h"

namespace varelon {

int Pack(const PackOptions& options) {
    PackRun run{SourceFolder(options.sources), PackCache(options.cache), OutputFolder(options.output)};

    // What data may refer to.
    PackSprites(run);
    PackSounds(run);
    PackMusic(run);
    WriteAudioIndex(run);
    PackVideo(run);
    PackFonts(run);
    ListTemplates(run);

    // What becomes a data asset.
    CollectDataAssets(run);
    ExpandLevels(run);
    PackTexts(run);

    // From here on every asset is known, with its GUID and with its references resolved.
    AssignGuids(run);
    ResolveDataAssets(run);
    PackServerTables(run);
    PackGameData(run);
    WriteBundles(run);

    run.output.RemoveStale();
    return run.cache.MadeCount();
}

} // namespace varelon
