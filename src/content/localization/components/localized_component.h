#pragma once

#include "core/messages/message_id.h"
#include "platform/device/system_language.h"
#include "platform/engine/component.h"
#include "platform/library/text/format_value.h"

#include <concepts>
#include <string>
#include <string_view>
#include <vector>

namespace varelon {

class Localizer;

/// Shows what a localisation key stands for. It refreshes when it is enabled and, while it is, on every
/// change of language. Until the first language has loaded it shows nothing new.
class LocalizedComponent : public Component {
public:
    explicit LocalizedComponent(const Localizer* localizer, std::string locKey = {});

    const std::string& LocKey() const {
        return locKey;
    }

    /// What is shown changes with the next refresh.
    void SetLocKey(std::string key);

    std::string GetLocalizedText(std::string_view key) const;

    /// The refresh: shows what the key stands for now.
    virtual void UpdateValue(SystemLanguage language) = 0;

    /// Gives the values of a text's {0}, {1} and so on, and shows it. Later refreshes keep them.
    void SetLabelParameters(std::vector<FormatValue> parameters) {
        ShowWithParameters(std::move(parameters));
    }

    template <std::convertible_to<FormatValue>... Parameters>
    void SetLabelParameters(const Parameters&... parameters) {
        ShowWithParameters({FormatValue(parameters)...});
    }

    bool updateOnEnable = true;

    /// The payload of each of these messages becomes the one parameter. Set them before it is enabled.
    std::vector<MessageID> updateMessages;

protected:
    bool IsLocalizerReady() const;

    /// Null in a context without one.
    const Localizer* localizer;

private:
    virtual void ShowWithParameters(std::vector<FormatValue> /*parameters*/) {}

    void OnEnable() override;
    void OnDisable() override;

    void SubscribeAll();
    void UnsubscribeAll();

    std::string locKey;
};

} // namespace varelon
