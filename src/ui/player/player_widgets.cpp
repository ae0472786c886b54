#include "ui/player/player_widgets.h"

#include "ads/ad_handler.h"
#include "backend/auth/player_account.h"
#include "backend/caches/record_handlers.h"
#include "content/localization/components/localized_string.h"
#include "core/messages/message_center.h"
#include "platform/engine/node.h"
#include "platform/library/text/enum_names.h"
#include "platform/widgets/graphics/image.h"
#include "platform/widgets/graphics/label.h"
#include "ui/map/map_services.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>

namespace varelon {
namespace {

constexpr std::uint8_t kMaxHearts = 5;

/// A span as minutes and seconds of the hour, as "mm:ss" writes it: 7 minutes 5 seconds is "07:05".
std::string MinutesAndSeconds(Duration span) {
    const auto seconds = std::chrono::floor<std::chrono::seconds>(std::max(span, Duration::zero())).count();
    return fmt::format("{:02}:{:02}", (seconds / 60) % 60, seconds % 60);
}

} // namespace

// ---- Hearts

PlayerHeartDisplay::PlayerHeartDisplay(IPlayerHeartHandler& heartHandler, IHeartCountdown* tracker,
                                       IAdHandler* adHandler, ITutorialDisplay* tutorialDisplay)
    : heartHandler(heartHandler), tracker(tracker), adHandler(adHandler), tutorialDisplay(tutorialDisplay) {}

void PlayerHeartDisplay::OnEnable() {
    if (labelTimeToNext) MessageCenter::AddListener<MessageID::Tick>(*this, &PlayerHeartDisplay::Tick);
    if (watchAdForHeartVFX)
        MessageCenter::AddListener<MessageID::FadeUI>(*this, &PlayerHeartDisplay::OnFadeUI);
    heartHandler.RegisterListener(Handle<IDataListener<PlayerHearts>>(*this));
    ShowVFX();
}

void PlayerHeartDisplay::OnDisable() {
    MessageCenter::RemoveListener<MessageID::Tick>(*this);
    MessageCenter::RemoveListener<MessageID::FadeUI>(*this);
    heartHandler.UnregisterListener(Handle<IDataListener<PlayerHearts>>(*this));
}

void PlayerHeartDisplay::DataUpdated(PlayerHearts record) {
    // At launch the record comes a moment after the map: until then the counter keeps what it shows, and
    // does not read the empty record as no hearts left.
    if (!heartHandler.HasArrived()) return;
    if (heartsKnown && record.hearts != heartData.hearts) {
        const std::string& sound = record.hearts > heartData.hearts ? heartGainedSound : heartLostSound;
        if (!sound.empty()) MessageCenter::QueueMessage<MessageID::PlaySFX>(sound);
    }
    heartsKnown = true;
    heartData = record;
    if (Label* label = labelHearts.Get())
        label->SetText(std::to_string(std::min<int>(heartData.hearts, kMaxHearts)));
    if (LocalizedString* label = labelTimeToNext.Get()) {
        if (heartData.hearts >= kMaxHearts) {
            label->SetLocKey(std::string(kLocKeyHeartsFull));
            label->UpdateString();
        } else {
            Tick(0);
        }
    }
    ShowVFX();
}

void PlayerHeartDisplay::Tick(int /*tick*/) {
    LocalizedString* label = labelTimeToNext.Get();
    if (!label || !tracker || !heartsKnown || heartData.hearts >= kMaxHearts) return;
    label->SetLabelText(MinutesAndSeconds(tracker->TimeToNextHeart()));
}

bool PlayerHeartDisplay::ShouldShowVFX() const {
    // Without tutorials in the scene there is nothing that the player must have been shown first.
    const bool shownTheWay = !tutorialDisplay || tutorialDisplay->IsCompleted(watchAdForHeartTutorial);
    return !isFaded && heartsKnown && heartData.hearts == 0 && adHandler && adHandler->AdReady() &&
           shownTheWay;
}

void PlayerHeartDisplay::OnFadeUI(bool fade) {
    isFaded = fade;
    ShowVFX();
}

void PlayerHeartDisplay::ShowVFX() {
    if (Node* effect = watchAdForHeartVFX.Get()) effect->SetActive(ShouldShowVFX());
}

// ---- Photo

PlayerIconWidget::PlayerIconWidget(PlayerAccount* account) : _account(account) {}

void PlayerIconWidget::OnCreate() {
    image = GetNode().Get<Image>();
    if (const Image* shown = image.Get()) placeholder = shown->sprite;
}

void PlayerIconWidget::Start() {
    started = true;
    Register();
}

void PlayerIconWidget::OnEnable() {
    // The first registration waits for Start; later enablings register at once.
    if (started) Register();
}

void PlayerIconWidget::Register() {
    if (!_account || registered) return;
    _account->RegisterListener(Handle<IDataListener<SpriteRef>>(*this));
    registered = true;
    if (SpriteRef photo = _account->GetData()) DataUpdated(std::move(photo));
}

void PlayerIconWidget::OnDisable() {
    if (!_account || !registered) return;
    _account->UnregisterListener(Handle<IDataListener<SpriteRef>>(*this));
    registered = false;
}

void PlayerIconWidget::DataUpdated(SpriteRef sprite) {
    if (!image) image = GetNode().Get<Image>();
    // A player without a photo, or one who signed out, keeps the picture that the scene gave.
    if (Image* shown = image.Get()) shown->sprite = sprite ? std::move(sprite) : placeholder;
}

// ---- Name and sign-in

PlayerNameWidget::PlayerNameWidget(PlayerAccount* account, IPlayerHandler* playerHandler)
    : _account(account), _playerHandler(playerHandler) {}

void PlayerNameWidget::OnEnable() {
    _label = GetNode().Get<LocalizedString>();
    MessageCenter::AddListener<MessageID::PlayerUpdated>(*this, &PlayerNameWidget::PlayerUpdated);
    MessageCenter::AddListener<MessageID::LanguageChanged>(*this, &PlayerNameWidget::LanguageChanged);
    UpdateLabel();
}

void PlayerNameWidget::OnDisable() {
    MessageCenter::RemoveListener<MessageID::PlayerUpdated>(*this);
    MessageCenter::RemoveListener<MessageID::LanguageChanged>(*this);
}

void PlayerNameWidget::LanguageChanged(SystemLanguage /*language*/) {
    // A parameter may itself be a text of the language, which the label would keep as it was.
    UpdateLabel();
}

void PlayerNameWidget::PlayerUpdated(const PlayerData& /*player*/) {
    UpdateLabel();
}

void PlayerNameWidget::UpdateLabel() {
    LocalizedString* label = Label();
    if (!label) return;
    std::string name = _account ? _account->LoggedInUser().userName : std::string();
    if (name.empty() && _playerHandler) name = _playerHandler->GetData().displayName;
    label->SetLocKey(std::string(kNameKey));
    label->SetLabelParameters(name);
}

void PlayerProviderWidget::UpdateLabel() {
    LocalizedString* label = Label();
    if (!label) return;
    const auto type = _account ? _account->LoginType() : PlayerAccount::AccountLoginType::Unauthenticated;
    // The brands keep their names; the others are words of the player's language.
    label->SetLabelParameters(label->GetLocalizedText(std::string(kProviderKeyPrefix) + EnumName(type)));
}

} // namespace varelon
