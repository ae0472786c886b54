#pragma once

#include "platform/library/callback.h"

#include <string>
#include <vector>

namespace varelon {

/// One button of a dialog.
struct ButtonConfig {
    enum class OptionStyle { Green, Red };

    /// True without a condition, and also once its owner is gone, so that the dialog can still be closed.
    bool ConditionValid() const;

    /// Runs the callback, unless the condition forbids it or can no longer be asked.
    void Invoke() const;

    std::string label;
    Callback<> callback;
    Callback<bool()> condition;
    OptionStyle style = OptionStyle::Green;
};

/// One row of a dialog: so many of an item.
struct RequirementConfig {
    /// The item's inline sprite and the quantity, for a label.
    std::string ToString() const;

    std::string itemID;
    int quantity = 0;
};

/// The request for a dialog, as PresentNotification carries it. Its texts are shown as they stand.
struct NotificationContents {
    std::string ToString() const;

    std::string messageHeader;
    std::string messageContents;
    std::vector<RequirementConfig> requirements;
    std::vector<ButtonConfig> options;
};

} // namespace varelon
