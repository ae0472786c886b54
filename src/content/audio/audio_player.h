#pragma once

#include "content/assets/asset_loader.h"
#include "platform/engine/component.h"

#include <functional>

namespace varelon {

/// The base of the music and sound players: holds every asset of `T` from its start until it is destroyed.
template <class T>
class AudioPlayer : public Component {
public:
    /// True once the assets have loaded, or failed to.
    bool IsReady() const {
        return ready;
    }

protected:
    explicit AudioPlayer(AssetLoader<T>& audioLoader) : audioLoader(audioLoader) {}

    void Start() override {
        StartSequence(Load());
    }

    /// Keeps a request that came too early. Stopping the player's sequences drops it.
    void RetryWhenReady(std::function<void()> request) {
        StartSequence(WaitAndRetry(std::move(request)));
    }

    AssetLoader<T>& audioLoader;

private:
    void OnDestroy() override {
        audioLoader.ReleaseAssets();
    }

    Sequence Load() {
        co_await audioLoader.LoadAssets();
        for (const auto& asset : audioLoader.GetLoadedAssets()) {
            asset->Object().Preload();
        }
        ready = true;
    }

    Sequence WaitAndRetry(std::function<void()> request) {
        co_await Until([this] { return ready; });
        request();
    }

    bool ready = false;
};

} // namespace varelon
