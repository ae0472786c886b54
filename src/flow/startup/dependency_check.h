#pragma once

#include "content/localization/localization_data.h"
#include "platform/engine/async/task.h"
#include "platform/engine/component.h"
#include "platform/library/handle.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace varelon {

class Label;

/// The boot scene's check that the backend's kit has what it needs on this device. When it has, the next
/// scene of the build replaces the boot scene; when not, a pop-up says why in the player's language, and its
/// only button quits.
class DependencyCheck final : public Component {
public:
    struct ErrorMessage {
        Handle<Node> popup;
        Handle<Label> errorLabel;
    };

    ErrorMessage errorMessage;
    std::vector<LocalizationData> errorUnavailable;
    std::vector<LocalizationData> errorUpdate;
    std::vector<LocalizationData> errorMissing;
    std::vector<LocalizationData> errorPermission;
    std::vector<LocalizationData> errorOther;

    /// Bound to the pop-up's button.
    void Close();
    /// Shows the pop-up with this text.
    void Error(const std::string& errorMsg);

    /// The text for a status that is not `Available`; none for a status that is unknown.
    std::optional<std::string> TextFor(std::int32_t status, SystemLanguage language) const;

private:
    void Start() override;
    void Update() override;

    Task<> Check();

    std::optional<std::int32_t> status;
};

} // namespace varelon
