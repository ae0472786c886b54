#pragma once

#include "content/localization/components/localized_component.h"
#include "content/localization/font_data.h"

#include <string>
#include <vector>

namespace varelon {

class Label;

/// Puts the text of a key on the Label of its node, in the language's font and at a size that fits.
///
///     node.Add<LocalizedString>("$Map_Level").SetLabelParameters(number);
class LocalizedString final : public LocalizedComponent {
public:
    using LocalizedComponent::LocalizedComponent;

    /// Null when the node has none.
    Label* GetLabel() const;

    std::string LabelText() const;
    /// Holds until the next refresh.
    void SetLabelText(std::string text);

    /// Holds through every later change of language and enabling.
    void SetOverrideText(std::string text);

    void UpdateValue(SystemLanguage language) override;

    /// Shows the key's text with the last parameters, if there were any.
    void UpdateString();
    /// Shows the key's text as it stands.
    void UpdateLabel();
    void UpdateFont();

    /// The GUID of a FontData, which the font map may replace.
    std::string labelFont{FontData::kDefaultLabelFont};
    bool autoSizeLanguage = true;

private:
    void OnCreate() override;
    void ShowWithParameters(std::vector<FormatValue> parameters) override;

    mutable Handle<Label> label;
    std::vector<FormatValue> locValues;
    bool overridden = false;
};

} // namespace varelon
