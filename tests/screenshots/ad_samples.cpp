#include "screenshots/ad_samples.h"

#include "ads/ad_handler.h"
#include "core/messages/message_center.h"
#include "screenshots/map_samples.h"
#include "support/game/game_driver.h"

namespace varelon {

void ShowAdOverMap(GameDriver& game) {
    ShowMap(game);
    auto& ads = game.Service<IAdHandler>();
    game.WaitFor("a video", [&] { return ads.AdReady(); }, 20);
    // The bonus video raises the loading overlay while it waits for its reward; the ad stays on top.
    MessageCenter::QueueMessage<MessageID::PresentLoadingPanel>(1);
    ads.ShowVideo(AdSource::HeartPanel, {});
    game.WaitFor("the ad", [&] { return game.IsShown("AdCard"); }, 10);
    game.Wait(1.2);
}

void ShowMapWithBanner(GameDriver& game) {
    ShowMap(game);
    auto& ads = game.Service<IAdHandler>();
    game.WaitFor("a banner", [&] { return ads.BannerReady(); }, 20);
    ads.ShowBanner(BannerSource::Menu, BannerAdPosition::BottomCenter);
    game.WaitFor("the banner", [&] { return game.IsShown("AdBanner"); }, 10);
}

} // namespace varelon
