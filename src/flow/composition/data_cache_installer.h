#pragma once

#include "content/server_files/item_data_cache.h"
#include "content/server_files/level_data_cache.h"
#include "platform/engine/scene.h"

namespace varelon {

/// Binds the caches of the server's data files. They need the macaron cache of AssetLoaderInstaller.
struct DataCacheInstaller {
    void Install(Scene& scene) const {
        scene.Services().Bind<LevelDataCache>().Eager();
        scene.Services().Bind<ItemDataCache>().Eager();
    }
};

} // namespace varelon
