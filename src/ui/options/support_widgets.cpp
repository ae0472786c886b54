/*
 * Checks e-mail addresses and takes a support request from the form to the server.
 * SupportInfoWidget judges what is typed and passes it to SupportEmailWidget, which holds the
 * reply address and the message and sends them with a block of device facts. Trigger fills in a
 * known address and opens the form, and TrySubmit leads to SendSupportMessage and then to the
 * coroutine Send. The address checks work on decoded code points, so the text is decoded once and
 * then split at its last "@".
 */
#include "ui/options/support_widgets.h"

#include "backend/api/api_handlers.h"
#include "backend/auth/player_account.h"
#include "content/localization/localizer.h"
#include "core/device/disk_utility.h"
#include "core/notifications/notification_builder.h"
#include "core/saves/save_manager.h"
#include "platform/device/system_info.h"
#include "platform/engine/engine.h"
#include "platform/engine/node.h"
#include "platform/library/log.h"
#include "platform/library/text/enum_names.h"
#include "platform/library/text/format.h"
#include "platform/library/text/strings.h"
#include "platform/library/text/utf8.h"
#include "platform/library/web/url.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/controls/text_input.h"

#include <array>

namespace varelon {
namespace {

constexpr std::string_view kPrefs = SaveManager::kUserPrefsFile;

/// The letters beyond ASCII that an address may hold.
bool IsWideLetter(char32_t c) {
    // The gaps between the ranges leave out the surrogates and the private use area, 0xD800 to
    // 0xF8FF, and the noncharacters 0xFDD0 to 0xFDEF.
    return (c >= 0x00A0 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFEF);
}

bool IsLetter(char32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || IsWideLetter(c);
}

bool IsLetterOrDigit(char32_t c) {
    return IsLetter(c) || (c >= '0' && c <= '9');
}

bool IsControl(char32_t c) {
    return c < 0x20 || c == 0x7F;
}

bool IsAtomCharacter(char32_t c) {
    // The dot is missing from this set on purpose: IsDotAtom treats it as a separator with rules
    // of its own.
    return IsLetterOrDigit(c) ||
           std::u32string_view(U"!#$%&'*+-/=?^_`{|}~").find(c) != std::u32string_view::npos;
}

bool IsDomainCharacter(char32_t c) {
    return IsLetterOrDigit(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

/// Plain characters in parts joined by single dots.
bool IsDotAtom(std::u32string_view local) {
    // The empty test must come first, as front and back need at least one character. Refusing a
    // dot at the end also keeps the look at the next character below within the text.
    if (local.empty() || local.front() == '.' || local.back() == '.') return false;
    for (std::size_t i = 0; i < local.size(); ++i) {
        if (local[i] == '.') {
            // "a.b" passes, while "a..b" is refused at its first dot.
            if (local[i + 1] == '.') return false;
        } else if (!IsAtomCharacter(local[i])) {
            return false;
        }
    }
    return true;
}

/// Between quotes: printable characters and spaces, and any printable one after a backslash.
bool IsQuotedString(std::u32string_view local) {
    // A lone quote would otherwise count as both the opening and the closing one. Two quotes with
    // nothing between them pass.
    if (local.size() < 2 || local.front() != '"' || local.back() != '"') return false;
    const std::u32string_view inside = local.substr(1, local.size() - 2);
    for (std::size_t i = 0; i < inside.size(); ++i) {
        char32_t c = inside[i];
        if (c == '\\') {
            // A backslash needs a character after it, and the index must not run past the end. In
            // "a\"b" the inner quote is escaped and accepted; in "a\" the backslash is the last
            // character inside, so the text is refused.
            if (++i == inside.size()) return false;
            c = inside[i];
        } else if (c == '"') {
            return false;
        }
        // Only the upper end is tested, because IsPlausibleEmailAddress has already refused
        // control characters.
        if (c > 0x7E && !IsWideLetter(c)) return false;
    }
    return true;
}

/// Parts that start and end with a letter or digit, then a dot and a last part that starts and ends with a
/// letter; one dot may close it.
bool IsDomain(std::u32string_view domain) {
    // The closing dot is dropped first, so "mail.example." is judged as "mail.example".
    if (!domain.empty() && domain.back() == '.') domain.remove_suffix(1);
    // The shortest domain that can pass has the form "a.b". The size test also guards front and
    // back against an empty view.
    if (domain.size() < 3 || !IsLetterOrDigit(domain.front()) || !IsLetter(domain.back())) return false;
    bool split = false;
    for (std::size_t i = 0; i < domain.size(); ++i) {
        if (!IsDomainCharacter(domain[i])) return false;
        // A dot counts as a split only between a letter or digit and a letter: "mail.x1x" has one,
        // but in "mail.1x" the dot is followed by a digit and the domain is refused. The index
        // tests keep both neighbours within the text.
        if (domain[i] == '.' && i > 0 && i + 1 < domain.size() && IsLetterOrDigit(domain[i - 1]) &&
            IsLetter(domain[i + 1])) {
            split = true;
        }
    }
    return split;
}

} // namespace

bool IsPlausibleEmailAddress(std::string_view address) {
    const std::u32string text = DecodeUtf8(address);
    for (const char32_t c : text) {
        // Beyond the plane that the letters come from, or not a character at all, it is no address.
        if (IsControl(c) || c > 0xFFFF || c == kReplacementCharacter) return false;
    }
    // The domain holds no "@"; a quoted local part may.
    const std::size_t at = text.rfind(U'@');
    if (at == std::u32string::npos) return false;
    // For "a@b"@mail.example, quotes included, the last "@" leaves the quoted part here. An
    // address that starts with its only "@" gives an empty local part, which both checks below
    // refuse.
    const std::u32string_view local = std::u32string_view(text).substr(0, at);
    const std::u32string_view domain = std::u32string_view(text).substr(at + 1);
    return (IsDotAtom(local) || IsQuotedString(local)) && IsDomain(domain);
}

SupportEmailWidget::SupportEmailWidget(PlayerAccount* account, IUtilityAPIHandler& utilityAPIHandler,
                                       Localizer* localizer)
    : account(account), utilityAPIHandler(utilityAPIHandler), localizer(localizer) {}

// A stored reply address wins over the one of a federated account. With neither, _replyEmail stays
// as it was and the form opens without being prefilled.
void SupportEmailWidget::Trigger() {
    SupportInfoWidget* form = infoWidget.Get();
    if (SaveManager::HasData(kSaveKeyEmailAddress, kPrefs)) {
        _replyEmail = SaveManager::Load<std::string>(kSaveKeyEmailAddress, kPrefs);
        if (form) form->PrefillEmailAddress(_replyEmail);
    } else if (account && account->IsFederatedAccount() && !account->LoggedInUser().email.empty()) {
        _replyEmail = account->LoggedInUser().email;
        if (form) form->PrefillEmailAddress(_replyEmail);
    }
    // Opening comes after prefilling; OnEnable resets only the message, so the address stays in
    // place.
    if (form) form->GetNode().SetActive(true);
}

void SupportEmailWidget::SetReplyEmail(std::string emailAddress) {
    _replyEmail = std::move(emailAddress);
    SaveManager::Save(kSaveKeyEmailAddress, _replyEmail, kPrefs);
    SaveManager::WriteToDisk(kPrefs);
}

void SupportEmailWidget::SetSupportMessage(std::string message) {
    _supportMessage = std::move(message);
}

void SupportEmailWidget::SendSupportMessage() {
    // Both parts are required, and the form stays open when one is missing.
    if (_supportMessage.empty() || _replyEmail.empty()) return;
    if (SupportInfoWidget* form = infoWidget.Get()) form->GetNode().SetActive(false);
    Send(_replyEmail, _supportMessage + "\n" + GetBodyData());
}

// Both strings are taken by value, so the coroutine holds its own copies instead of references to
// the caller's temporaries.
Task<> SupportEmailWidget::Send(std::string replyTo, std::string body) {
    // Remembers which message is on its way, so that a different one typed during the wait is not
    // cleared when the call succeeds.
    const std::string sent = _supportMessage;
    Task<> call = utilityAPIHandler.SendSupportEmail(std::move(replyTo), std::move(body));
    // The outcome is read from the call after the wait, so success and failure share the dialog
    // below.
    co_await call.Finished();
    const bool succeeded = call.Succeeded();
    if (!succeeded) Log::Warning("The support request was not sent: {}", MessageOf(call.Fault()));
    // A message that has gone out is not sent a second time; one that failed stays for another try.
    if (succeeded && _supportMessage == sent) _supportMessage.clear();
    const std::string_view key = succeeded ? "$Support_Ticket_SentSuccess" : "$Support_Ticket_SentError";
    NotificationBuilder()
        .SetHeader({})
        .SetMessage(localizer ? localizer->GetLocalizedText(key) : std::string(key))
        .Present();
}

std::string SupportEmailWidget::GetBodyData() const {
    const DeviceFacts device = ReadDeviceFacts();
    // Stays 0 when the disk cannot be read; the request still goes out, with zero as the free
    // space.
    double freeGigabytes = 0;
    try {
        freeGigabytes = DiskUtility::GetAvailableDiskGigabytes();
    } catch (const std::exception& fault) {
        Log::Warning("The free disk space is not known: {}", fault.what());
    }
    const std::string rule(48, '=');
    // The empty first element becomes a line of its own, so a message "Help" is followed by a
    // blank line and then the rule.
    const std::array lines{
        std::string(),
        rule,
        Format("App Version: {0}", Engine::AppVersion()),
        Format("Account Type: {0}",
               account ? EnumName(account->LoginType()) : std::string("Unauthenticated")),
        Format("User ID: {0}", account ? account->uid() : std::string()),
        Format("Player ID: {0}", account ? account->pid() : std::string()),
        Format("Device: {0}", device.model),
        Format("Memory: {0} MB", SystemMemoryMegabytes()),
        Format("Disk Space: {0:F2} GB Available", freeGigabytes),
        Format("CPU: {0}x {1} MHz", device.processorCount, device.processorMegahertz),
        Format("OS: {0}", device.operatingSystem),
        Format("Battery Level: {0} ({1})", device.batteryLevel, device.batteryStatus),
        Format("Player Email: {0}", _replyEmail),
        rule,
    };
    return Join(lines, "\n");
}

std::string SupportEmailWidget::GetTargetURL() const {
    // A mail link takes "+" literally, so a plus left by the escaping is replaced with "%20" to
    // read as a space.
    const auto escaped = [](std::string_view text) { return ReplaceAll(EscapeUrlText(text), "+", "%20"); };
    return "mailto:" + supportEmail + "?subject=" + escaped(kSubject) + "&body=" + escaped(GetBodyData());
}

void SupportInfoWidget::PrefillEmailAddress(const std::string& email) {
    if (TextInput* field = emailField.Get()) field->SetTextSilently(email);
    // The silent set does not lead to EmailChanged, so the flag and the button have to be brought
    // up to date here.
    emailValid = true;
    RefreshContinue();
}

void SupportInfoWidget::OnEnable() {
    // Emptied without a call to BodyChanged, which is why the flag is lowered by hand.
    if (TextInput* field = bodyField.Get()) field->SetTextSilently({});
    // What was sent, or typed before, needs typing again.
    bodyValid = false;
    RefreshContinue();
}

void SupportInfoWidget::EmailChanged(const std::string& emailAddress) {
    emailValid = ValidateEmail(emailAddress);
    if (Node* warning = emailErrorImg.Get()) warning->SetActive(!emailValid);
    if (emailValid) {
        if (SupportEmailWidget* widget = emailWidget.Get()) widget->SetReplyEmail(emailAddress);
    }
    RefreshContinue();
}

void SupportInfoWidget::BodyChanged(const std::string& body) {
    bodyValid = !body.empty();
    // An empty message is passed on as well, so SendSupportMessage sees the same text as the form.
    if (SupportEmailWidget* widget = emailWidget.Get()) widget->SetSupportMessage(body);
    RefreshContinue();
}

void SupportInfoWidget::RefreshContinue() {
    if (Button* button = continueButton.Get()) button->SetInteractable(bodyValid && emailValid);
}

void SupportInfoWidget::TrySubmit() {
    // The flags are tested here too, so submitting does not depend on the state of the button
    // alone.
    if (!bodyValid || !emailValid) return;
    if (SupportEmailWidget* widget = emailWidget.Get()) widget->SendSupportMessage();
}

} // namespace varelon
