#pragma once

#include "board_view/vfx/vfx_group.h"
#include "content/assets/asset_data.h"
#include "content/assets/asset_loader.h"
#include "platform/di/service.h"
#include "platform/engine/templates.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace varelon {

class CoroutineHelper;

/// An effect: the template of its object.
class VFXAsset final : public AssetData<TemplateRef> {};
BOOST_DESCRIBE_STRUCT(VFXAsset, (AssetData<TemplateRef>), ())

/// Plays the effects that are asked for on the bus: finds or loads each asset, makes its object in the active
/// scene, and triggers it. Nothing is played while animations are skipped, and a request whose asset can't be
/// found is dropped. The assets it used are let go at each scene change.
class VFXPlayer final : public Service {
public:
    VFXPlayer(AssetLoader<VFXAsset>& vfxLoader, CoroutineHelper& coroutineRunner);

    void SpawnVFX(const PlayVFXMessage& message);
    void SpawnVFXParented(const PlayVFXParentedMessage& message);
    void SpawnVFXProjectile(const PlayVFXMessage& message);
    void SpawnVFXGroup(const PlayVFXGroupMessage& all);
    void SpawnVFXGroupParented(const PlayVFXGroupParentedMessage& all);

    /// Loads every effect behind the loading panel; nothing in the game asks for it.
    void PreloadVFX();

private:
    enum class Kind { Plain, Projectile };

    void Init() override;
    void Spawn(const PlayVFXMessage& message, Kind kind);
    std::shared_ptr<VFXAsset> GetAsset(const std::string& guid) const;
    void CacheAsset(const std::string& guid, std::shared_ptr<VFXAsset> asset);
    void LoadVFX(const std::string& guid, std::function<void()> retry);
    void SceneChange(const std::string& sceneName);
    void ReleaseCache();
    void PreloadComplete();

    AssetLoader<VFXAsset>& vfxLoader;
    CoroutineHelper& coroutineRunner;
    std::map<std::string, std::shared_ptr<VFXAsset>> cache;
    /// The GUIDs that this player has asked the loader for, with how often; each is given back once a scene.
    std::map<std::string, int> loaded;
    /// The requests that wait for a load under way, by GUID.
    std::map<std::string, std::vector<std::function<void()>>> waitingForLoad;
};

} // namespace varelon
