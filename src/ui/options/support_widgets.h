#pragma once

#include "platform/engine/async/task.h"
#include "platform/engine/component.h"
#include "platform/library/handle.h"

#include <string>
#include <string_view>

namespace varelon {

class Button;
class IUtilityAPIHandler;
class Localizer;
class PlayerAccount;
class SupportInfoWidget;
class TextInput;

/// Whether an e-mail address looks like one that mail can reach: a local part of plain characters between
/// single dots, or a quoted one, then "@" and a domain with at least one dot whose last part starts and ends
/// with a letter. Letters may be of any case and beyond ASCII. One pass over the text; any control
/// character, a line break included, is refused.
bool IsPlausibleEmailAddress(std::string_view address);

/// Sends the player's question to support through the server, with a block that describes the device. The
/// reply address is kept in "UserPrefs" for the next request; the message is not.
class SupportEmailWidget final : public Component {
public:
    static constexpr std::string_view kSaveKeyEmailAddress = "replyToEmail";
    static constexpr std::string_view kSubject = "[Varelon Pomtrix] Support Request";

    SupportEmailWidget(PlayerAccount* account, IUtilityAPIHandler& utilityAPIHandler, Localizer* localizer);

    /// Bound to the support button: fills in the address the game knows and shows the form.
    void Trigger();
    /// Stored at once.
    void SetReplyEmail(std::string emailAddress);
    void SetSupportMessage(std::string message);
    /// Hides the form and sends; a dialog then says how it went. Does nothing without a message or an
    /// address.
    void SendSupportMessage();

    /// A rule, one line for each fact of the device and the account, and a rule.
    std::string GetBodyData() const;
    /// A "mailto:" link to support with the subject and the device block.
    std::string GetTargetURL() const;

    const std::string& replyEmail() const {
        return _replyEmail;
    }
    const std::string& supportMessage() const {
        return _supportMessage;
    }

    std::string supportEmail;
    Handle<SupportInfoWidget> infoWidget;

private:
    Task<> Send(std::string replyTo, std::string body);

    PlayerAccount* account;
    IUtilityAPIHandler& utilityAPIHandler;
    Localizer* localizer;
    std::string _replyEmail;
    std::string _supportMessage;
};

/// The support form: a reply address, checked as it is typed, and the message. Continue answers only when
/// both are good.
class SupportInfoWidget final : public Component {
public:
    /// Shows the address as good without a word back from the field.
    void PrefillEmailAddress(const std::string& email);

    // Bound to the fields.
    void EmailChanged(const std::string& emailAddress);
    void BodyChanged(const std::string& body);

    static bool ValidateEmail(std::string_view email) {
        return IsPlausibleEmailAddress(email);
    }

    /// Bound to Continue.
    void TrySubmit();

    bool emailValid = false;
    bool bodyValid = false;

    Handle<SupportEmailWidget> emailWidget;
    Handle<TextInput> emailField;
    Handle<TextInput> bodyField;
    Handle<Node> emailErrorImg;
    Handle<Button> continueButton;

private:
    /// The message starts afresh each time the form is shown.
    void OnEnable() override;
    void RefreshContinue();
};

} // namespace varelon
