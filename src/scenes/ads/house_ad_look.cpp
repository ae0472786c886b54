/*
 * Builds the ad card and the banner strip, both hidden, and shows them when the ad network asks.
 * BuildAdLook creates the nodes, stores handles to them in a HouseAdLook on the root and then
 * registers it with the network. From there control runs both ways: the network calls the look to
 * show, hide and count down, and the two buttons report taps back to the network.
 */
#include "scenes/ads/house_ad_look.h"

#include "platform/ad_networks/house_ad_network.h"
#include "platform/engine/scene.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/graphics/label.h"
#include "scenes/kit/kit.h"
#include "scenes/kit/layers.h"

#include <fmt/format.h>

namespace varelon {
namespace {

/// A phone banner of 320 by 50 across the width of the canvas.
constexpr Vec2 kBannerSize{1080, 169};
constexpr Color kBannerCream = Color::Hex(0xfff3d6);

/// Turns the network's word into what the player sees, and the player's taps into the network's.
class HouseAdLook final : public Component, public IHouseAdLook {
public:
    void ShowCard(AdFormat format, const std::string& /*network*/) override {
        // The headings share one card, so exactly one is switched on, before the card itself
        // appears. Any format but Video gets the plain title.
        if (videoTitle) videoTitle->SetActive(format == AdFormat::Video);
        if (title) title->SetActive(format != AdFormat::Video);
        if (card) card->SetActive(true);
    }

    void SetSecondsLeft(int seconds) override {
        // ShowCard does not touch the number, so the card keeps the last one set here until the
        // next call.
        if (countdown) countdown->SetText(fmt::format("{}", seconds));
    }

    void HideCard() override {
        if (card) card->SetActive(false);
    }

    void ShowBanner(bool atTop) override {
        if (!banner) return;
        // Pinned afresh on each call, so one strip serves both edges. The pivot moves to the
        // chosen edge along with the anchors, which keeps the strip inside the canvas.
        UiRect::Of(*banner).Pin(atTop ? Align::kTop : Align::kBottom, kBannerSize);
        banner->SetActive(true);
    }

    void HideBanner() override {
        if (banner) banner->SetActive(false);
    }

    Handle<Node> card;
    Handle<Node> banner;
    Handle<Node> title;
    Handle<Node> videoTitle;
    Handle<Label> countdown;
};

void BuildAdLook(Kit& kit, HouseAdNetwork& network) {
    Node& root = kit.Root();
    root.Add<Canvas>(Layers::kAds);
    UiRect::Of(root).Stretch();
    auto& look = root.Add<HouseAdLook>();

    const auto frame = kit.Frame({}, 900).At(Align::kCenter);
    const auto heading = kit.Text("$Ad_House_Title", Theme::kHeading).Wide();
    const auto videoHeading = kit.Text("$Ad_House_VideoTitle", Theme::kHeading).Wide();
    look.title = heading.GetNode();
    look.videoTitle = videoHeading.GetNode();
    // The callbacks hold the network by reference, so it has to outlive these buttons.
    const auto play = kit.Button("AdPlay", "$Ad_House_Play", Tone::Green).OnClick(look, [&network] {
        network.CardTapped();
    });
    frame.Add(heading, videoHeading, kit.Picture("charms/spotwing/portrait").Size({420, 420}),
              kit.Text("$Ad_House_Body").Wide(), play);

    const auto countdown = kit.Badge("5").Named("AdCountdown").Size({130, 130});
    look.countdown = *countdown;
    const auto close = kit.IconButton("AdClose", "ui/glyph/close", Tone::Red).OnClick(look, [&network] {
        network.CloseTapped();
    });
    const auto corner = close.At(Align::kTopRight, {-110, -130});
    countdown.At(Align::kTopLeft, {110, -130});

    const auto card = kit.Box("AdCard").Stretch().Add(kit.Box("Dimmer").Stretch().With<Image>(Theme::kDimmer),
                                                      frame, corner, countdown);
    look.card = card.Hidden().GetNode();

    const auto strip = kit.Box("AdBanner")
                           .With<Image>(kBannerCream)
                           .Add(kit.Row({kit.Icon("charms/spotwing/icon", 120), kit.Text("$Ad_House_Banner")})
                                    .Stretch({20, 20, 20, 20}));
    UiRect::Of(strip).Pin(Align::kBottom, kBannerSize);
    look.banner = strip.Hidden().GetNode();

    // Registered last, so that a call from the network finds all the handles filled in.
    network.SetLook(&look);
}

} // namespace

void DressAdNetwork(Scene& runLong) {
    auto& network = runLong.Services().Resolve<HouseAdNetwork>();
    runLong.Root().AddChild("AdLook", Kit::Builder([&network](Kit& kit) { BuildAdLook(kit, network); }));
}

} // namespace varelon
