/*
 * Binds the `AssetManager` as an eager component of the scene it is given.
 */
#pragma once

#include "content/assets/asset_manager.h"
#include "platform/engine/scene.h"

namespace varelon {

struct AssetManagerInstaller {
    void Install(Scene& scene) const {
        scene.BindComponent<AssetManager>().Eager();
    }
};

} // namespace varelon
