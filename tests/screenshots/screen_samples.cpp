/*
 * Puts the loading overlay, a dialog or a plain panel over the title by waiting out the title's
 * loading, then queueing a message or presenting a notification. Nothing here waits for the result
 * to appear, so the caller must give it time to settle, as Play does with settleSeconds.
 */
#include "screenshots/screen_samples.h"

#include "core/messages/message_center.h"
#include "core/messages/panel_type.h"
#include "core/notifications/notification_builder.h"
#include "support/game/game_driver.h"

namespace varelon {
namespace {

/// Until the title's own loading is over.
constexpr double kTitleSeconds = 2;

void Present(GameDriver& game, PanelType type) {
    game.Wait(kTitleSeconds);
    MessageCenter::QueueMessage<MessageID::PresentScreen>(type);
}

} // namespace

void ShowLoadingOverlay(GameDriver& game) {
    game.Wait(kTitleSeconds);
    MessageCenter::QueueMessage<MessageID::PresentLoadingPanel>(1);
}

void ShowDialog(GameDriver& game) {
    // Brings the two-second title wait with it, so the dialog adds none of its own.
    ShowLoadingOverlay(game);
    NotificationBuilder()
        .SetHeader("$Notification_Content_Header")
        .SetMessage("$Notification_Content_Description")
        .AddOption("$Notification_Content_Retry")
        .AddOption("$Notification_Content_Quit", nullptr, nullptr, ButtonConfig::OptionStyle::Red)
        .Present();
}

void ShowLoaderPanel(GameDriver& game) {
    Present(game, PanelType::Loader);
}

void ShowPromptPanel(GameDriver& game) {
    Present(game, PanelType::Prompt);
}

} // namespace varelon
