/*
 * Runs each scene change as one coroutine, `ChangeScene`, to which the public load methods lead.
 * It goes through the buffer scene, where it may suspend in `WaitForInterstitial` until an ad
 * message or the timer completes `interstitialOver`. `targetSceneName` and `changing` are shared
 * by overlapping changes, so the last one started owns them.
 */
#include "flow/loading/scene_loader.h"

#include "backend/records/ad_records.h"
#include "core/messages/message_center.h"
#include "core/time/timer.h"
#include "flow/loading/level_interstitials.h"
#include "platform/engine/scene_manager.h"
#include "platform/library/log.h"
#include "platform/render/sprite.h"

namespace varelon {

SceneLoader::SceneLoader(ILevelInterstitials* adHandler) : adHandler(adHandler) {}

void SceneLoader::LoadTitleScene() {
    LoadSceneNow(kTitleScene);
}

void SceneLoader::LoadMenuScene() {
    LoadSceneNow(kMenuScene);
}

void SceneLoader::LoadToMenuWithAd() {
    LoadSceneWithAd(kMenuScene);
}

void SceneLoader::LoadGridScene() {
    LoadSceneNow(kGridScene);
}

void SceneLoader::LoadToGameWithAd() {
    LoadSceneWithAd(kGridScene);
}

void SceneLoader::ReloadScene() {
    // Mid-change the active scene is the buffer, which is no place to stay.
    LoadSceneNow(changing ? targetSceneName : SceneManager::Current().Active().Name());
}

// The task is not handed back, so a caller learns the outcome from `SceneChanged` or `IsChanging`,
// not from a return value.
void SceneLoader::LoadSceneNow(std::string newScene) {
    ChangeScene(std::move(newScene), false);
}

void SceneLoader::LoadSceneWithAd(std::string newScene) {
    ChangeScene(std::move(newScene), true);
}

Task<> SceneLoader::ChangeScene(std::string newScene, bool offerInterstitial) {
    MessageCenter::QueueMessage<MessageID::PresentLoadingPanel>(1, Delivery::Immediate);
    MessageCenter::QueueMessage<MessageID::SceneChanged>(std::string(kLoadingBufferScene),
                                                         Delivery::Immediate);
    targetSceneName = newScene;
    changing = true;

    // Tells success from failure after the try block: the overlay is dismissed in both cases, but
    // the target is announced only if it loaded.
    bool loaded = false;
    try {
        SceneManager& scenes = SceneManager::Current();
        co_await scenes.Load(kLoadingBufferScene);
        UnloadUnusedAssets();
        if (offerInterstitial) co_await WaitForInterstitial();

        co_await scenes.Load(newScene);
        UnloadUnusedAssets();
        loaded = true;
    } catch (const TaskCancelled&) {
        // Cancellation is not logged as a failed load. Rethrowing also skips the lines after the
        // try block, so `changing` and the overlay are left as they are.
        throw;
    } catch (const std::exception& failure) {
        // The overlay must not stay up over a scene that will never come.
        Log::Error("[SceneLoader] Could not load {}: {}", newScene, failure.what());
    }

    // Another change may have begun during the waits. If this one was headed for "VarelonGame" and
    // a later one set "VarelonGrid", the names differ and `changing` stays true for the later one.
    if (targetSceneName == newScene) changing = false;
    MessageCenter::QueueMessage<MessageID::DismissLoadingPanel>(1);
    if (loaded) MessageCenter::QueueMessage<MessageID::SceneChanged>(newScene, Delivery::Immediate);
}

Task<> SceneLoader::WaitForInterstitial() {
    if (!adHandler || !adHandler->ShowLevelInterstitial()) {
        Log::Info("[SceneLoader] No interstitials were available.");
        co_return;
    }

    Log::Info("[SceneLoader] Showing interstitial between scenes.");
    // A fresh source for each wait, since the one from an earlier wait is already completed. It
    // must be in place before the listeners and the timer that complete it.
    interstitialOver = {};
    MessageCenter::AddListener<MessageID::AdComplete>(*this, &SceneLoader::OnAdComplete);
    MessageCenter::AddAnyListener(MessageID::AdEngaged, {*this, &SceneLoader::OnAdEngaged});
    adTimer = Timer::CreatePersistentTimer(kInterstitialPatienceSeconds, {*this, &SceneLoader::OnAdTimeout});
    co_await interstitialOver.GetTask();
}

void SceneLoader::OnAdComplete() {
    Log::Info("[SceneLoader] Interstitial complete. Loading scene");
    EndInterstitialWait();
}

void SceneLoader::OnAdEngaged(const Payload& payload) {
    // `AdEngaged` is heard with any payload, and one that is not an interstitial engagement does
    // not end the wait.
    const auto* engagement = payload.As<AdInterstitialEngagement>();
    if (!engagement) return;

    Log::Info("[SceneLoader] Ad engagement complete: {}", engagement->ToString());
    EndInterstitialWait();
}

void SceneLoader::OnAdTimeout() {
    Log::Info("[SceneLoader] Ad timeout. Forcing map scene load.");
    EndInterstitialWait();
}

// The common end for completion, engagement and timeout. Whichever comes first stops the timer and
// removes both listeners, so the others cannot complete the same source again. The result is set
// last, when nothing of this wait remains registered.
void SceneLoader::EndInterstitialWait() {
    if (adTimer) adTimer->StopTimer();
    adTimer = nullptr;
    MessageCenter::RemoveListener<MessageID::AdComplete>(*this);
    MessageCenter::RemoveListener(MessageID::AdEngaged, *this);
    interstitialOver.SetResult();
}

void SceneLoader::UnloadUnusedAssets() {
    ReleaseUnusedTextures();
}

} // namespace varelon
