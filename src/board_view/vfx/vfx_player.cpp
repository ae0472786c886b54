/*
 * Answers effect messages by making objects from templates. The group handlers hand their messages
 * on one by one; each request then looks for its asset in the cache and in the loader. If neither
 * has it, LoadVFX keeps the request as a closure that calls the same spawn method again once the
 * load lands, so a request may run twice but makes its object in one pass. `loaded` and
 * `waitingForLoad` together tell a load under way from one that has ended without an asset.
 */
#include "board_view/vfx/vfx_player.h"

#include "board/animation/grid_animator_interface.h"
#include "board_view/vfx/vfx_effects.h"
#include "core/messages/message_center.h"
#include "core/time/coroutine_helper.h"
#include "platform/engine/node.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/library/log.h"

namespace varelon {

VFXPlayer::VFXPlayer(AssetLoader<VFXAsset>& vfxLoader, CoroutineHelper& coroutineRunner)
    : vfxLoader(vfxLoader), coroutineRunner(coroutineRunner) {}

void VFXPlayer::Init() {
    MessageCenter::AddListener<MessageID::PlayVFXGroupParented>(*this, &VFXPlayer::SpawnVFXGroupParented);
    MessageCenter::AddListener<MessageID::PlayVFXParented>(*this, &VFXPlayer::SpawnVFXParented);
    MessageCenter::AddListener<MessageID::PlayVFXGroup>(*this, &VFXPlayer::SpawnVFXGroup);
    MessageCenter::AddListener<MessageID::PlayVFX>(*this, &VFXPlayer::SpawnVFX);
    // This message has the same type as PlayVFXGroup, so the ID alone decides that its effects are
    // spawned as projectiles.
    MessageCenter::AddListener<MessageID::PlayVFXGroupProjectile>(*this,
                                                                  [this](const PlayVFXGroupMessage& all) {
                                                                      for (const auto& message : all.messages)
                                                                          SpawnVFXProjectile(message);
                                                                  });
    MessageCenter::AddListener<MessageID::PlayVFXProjectile>(*this, &VFXPlayer::SpawnVFXProjectile);
    MessageCenter::AddListener<MessageID::SceneChanged>(*this, &VFXPlayer::SceneChange);
}

// The loader is asked second, so an asset that something else has loaded is used without a load by
// this player. Null means that neither has it.
std::shared_ptr<VFXAsset> VFXPlayer::GetAsset(const std::string& guid) const {
    if (const auto cached = cache.find(guid); cached != cache.end()) return cached->second;
    return vfxLoader.FindById(guid);
}

void VFXPlayer::CacheAsset(const std::string& guid, std::shared_ptr<VFXAsset> asset) {
    cache.try_emplace(guid, std::move(asset));
}

void VFXPlayer::LoadVFX(const std::string& guid, std::function<void()> retry) {
    // One load a GUID, whoever asks while it runs: every request waits for it and is played when it lands.
    auto& waiting = waitingForLoad[guid];
    waiting.push_back(std::move(retry));
    if (waiting.size() > 1) return;
    ++loaded[guid];
    coroutineRunner.RunCoroutine(vfxLoader.LoadAssetByGUID(guid, Callback<>(*this, [this, guid] {
                                                               // The entry is taken out of the map before anything
                                                               // is played. The closures then run from a list that
                                                               // no new request can change, and they see the load
                                                               // as ended. If the load brought no asset, the
                                                               // waiting requests are dropped with the list.
                                                               const auto node = waitingForLoad.extract(guid);
                                                               if (node.empty() || !vfxLoader.FindById(guid))
                                                                   return;
                                                               for (const auto& play : node.mapped())
                                                                   play();
                                                           })));
}

void VFXPlayer::SpawnVFXGroup(const PlayVFXGroupMessage& all) {
    for (const auto& message : all.messages)
        SpawnVFX(message);
}

void VFXPlayer::SpawnVFXGroupParented(const PlayVFXGroupParentedMessage& all) {
    for (const auto& message : all.messages)
        SpawnVFXParented(message);
}

void VFXPlayer::SceneChange(const std::string& /*sceneName*/) {
    ReleaseCache();
}

void VFXPlayer::ReleaseCache() {
    // Only what this player loaded is given back, once for each load.
    std::vector<std::string> guids;
    for (const auto& [guid, count] : loaded)
        guids.insert(guids.end(), count, guid);
    // `cache` can hold assets that others loaded; those are merely let go below, while the GUIDs
    // in `loaded` go back to the loader.
    if (!guids.empty()) vfxLoader.ReleaseAssets(guids);
    loaded.clear();
    cache.clear();
}

void VFXPlayer::SpawnVFX(const PlayVFXMessage& message) {
    Spawn(message, Kind::Plain);
}

void VFXPlayer::SpawnVFXProjectile(const PlayVFXMessage& message) {
    Spawn(message, Kind::Projectile);
}

void VFXPlayer::Spawn(const PlayVFXMessage& message, Kind kind) {
    if (IGridAnimator::SkipAnimations()) return;
    const auto asset = GetAsset(message.vfxAsset);
    if (!asset) {
        // This player has asked for the asset, nothing waits for it any more, and it still can't
        // be found: the load has failed. Returning here keeps each later request from starting the
        // same load again until a scene change clears `loaded`.
        if (loaded.contains(message.vfxAsset) && !waitingForLoad.contains(message.vfxAsset)) return;
        // The closure holds its own copy of the message, because it may run long after this call
        // has returned.
        LoadVFX(message.vfxAsset, [this, message, kind] { Spawn(message, kind); });
        return;
    }
    const TemplateRef& effect = asset->Object();
    if (!effect) return;
    CacheAsset(message.vfxAsset, asset);

    Node& made = effect.Instantiate(SceneManager::Current().Active().Root(),
                                    [&](Node& node) { node.SetPosition(message.position); });
    auto* behaviour = made.Get<VFXBase>();
    if (!behaviour) {
        // Without a behaviour nothing would end the object, so it is given a fixed time to live.
        made.Destroy(1);
        return;
    }
    // The target must be set before Trigger starts the flight. An effect that is no ProjectileVFX
    // simply plays at the origin, even when it was asked for as a projectile.
    if (auto* projectile = dynamic_cast<ProjectileVFX*>(behaviour); projectile && kind == Kind::Projectile) {
        projectile->SetProjectilePositions(Vec2(message.position), message.tile);
    }
    behaviour->Trigger();
}

void VFXPlayer::SpawnVFXParented(const PlayVFXParentedMessage& message) {
    // The handle is resolved anew on each pass, so a request whose parent was destroyed during the
    // load ends here.
    Node* parent = message.parent.Get();
    if (IGridAnimator::SkipAnimations() || !parent) return;
    const auto asset = GetAsset(message.vfxAsset);
    if (!asset) {
        if (loaded.contains(message.vfxAsset) && !waitingForLoad.contains(message.vfxAsset)) return;
        LoadVFX(message.vfxAsset, [this, message] { SpawnVFXParented(message); });
        return;
    }
    const TemplateRef& effect = asset->Object();
    if (!effect) return;
    CacheAsset(message.vfxAsset, asset);

    Node& made = effect.Instantiate(*parent, [&](Node& node) { node.SetPosition(message.offset); });
    if (auto* behaviour = made.Get<VFXBase>()) {
        behaviour->Trigger();
        made.Destroy(behaviour->EffectTime());
    }
}

void VFXPlayer::PreloadVFX() {
    Log::Info("Preloading VFX assets...");
    MessageCenter::QueueMessage<MessageID::PresentLoadingPanel>(1);
    // The empty list asks for all assets. They are not counted in `loaded`, so a scene change does
    // not give them back.
    coroutineRunner.RunCoroutine(vfxLoader.LoadAssets({}, Callback<>(*this, &VFXPlayer::PreloadComplete)));
}

void VFXPlayer::PreloadComplete() {
    Log::Info("VFX Preload complete!");
    MessageCenter::QueueMessage<MessageID::DismissLoadingPanel>(1);
}

} // namespace varelon
