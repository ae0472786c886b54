#pragma once

#include "platform/di/service.h"
#include "platform/engine/async/task.h"

#include <string>
#include <string_view>

namespace varelon {

class ILevelInterstitials;
class Payload;
class Timer;

/// The one way to change scenes. Every change raises the loading overlay, passes through the nearly empty
/// "LoadingScene" so that the old scene's objects and pictures are let go, may show a between-level
/// interstitial there, and then loads the target. `SceneChanged` is delivered at once twice: with
/// "LoadingScene", and with the target's name as soon as its components are enabled. The overlay comes down
/// with the next delivery after that.
///
/// It lives for the whole run, so the changes that it makes do not end it. Without ads there is never an
/// interstitial.
class SceneLoader final : public Service {
public:
    static constexpr const char* kTitleScene = "InitialScene";
    static constexpr const char* kMenuScene = "VarelonGame";
    static constexpr const char* kGridScene = "VarelonGrid";
    static constexpr const char* kLoadingBufferScene = "LoadingScene";

    /// How long an interstitial may keep the next scene waiting.
    static constexpr float kInterstitialPatienceSeconds = 15;

    explicit SceneLoader(ILevelInterstitials* adHandler);

    void LoadTitleScene();
    void LoadMenuScene();
    void LoadToMenuWithAd();
    void LoadGridScene();
    void LoadToGameWithAd();
    /// The active scene again; during a change, the scene that the change is headed for.
    void ReloadScene();
    void LoadSceneNow(std::string newScene);
    void LoadSceneWithAd(std::string newScene);

    /// The scene that the last change was headed for.
    const std::string& TargetSceneName() const {
        return targetSceneName;
    }

    /// From the first step of a change until the target has loaded.
    bool IsChanging() const {
        return changing;
    }

private:
    Task<> ChangeScene(std::string newScene, bool offerInterstitial);
    Task<> WaitForInterstitial();
    void EndInterstitialWait();

    void OnAdComplete();
    void OnAdEngaged(const Payload& payload);
    void OnAdTimeout();

    static void UnloadUnusedAssets();

    ILevelInterstitials* adHandler;
    std::string targetSceneName;
    Handle<Timer> adTimer;
    TaskSource<> interstitialOver;
    bool changing = false;
};

} // namespace varelon
