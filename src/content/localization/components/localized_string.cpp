/*
 * Shows a key's text on a label, either as it stands or with parameters filled in. A refresh goes
 * through UpdateValue, which picks the path by whether parameters are stored, and both paths set
 * the text, the size range and the font. An override text stops these refreshes.
 */
#include "content/localization/components/localized_string.h"

#include "content/localization/components/update_font_label.h"
#include "content/localization/localizer.h"
#include "platform/engine/node.h"
#include "platform/library/text/format.h"
#include "platform/widgets/graphics/label.h"

#include <algorithm>

namespace varelon {
namespace {

// Translations differ in length, so a label may always shrink to the one and a plain text grow to the other.
constexpr float kMinFontSize = 12;
constexpr float kMaxFontSize = 18;

} // namespace

void LocalizedString::OnCreate() {
    GetNode().GetOrAdd<UpdateFontLabel>();
}

Label* LocalizedString::GetLabel() const {
    // Looked up on first use and again while none is found, so the label may be added after this
    // component.
    if (!label) label = GetNode().Get<Label>();
    return label.Get();
}

std::string LocalizedString::LabelText() const {
    return GetLabel() ? label->Text() : std::string();
}

void LocalizedString::SetLabelText(std::string text) {
    if (GetLabel()) label->SetText(std::move(text));
}

void LocalizedString::SetOverrideText(std::string text) {
    SetLabelText(std::move(text));
    overridden = true;
}

void LocalizedString::UpdateValue(SystemLanguage /*language*/) {
    if (overridden) return;

    UpdateString();
    UpdateFont();
}

void LocalizedString::UpdateString() {
    if (locValues.empty()) return UpdateLabel();
    ShowWithParameters(locValues);
}

void LocalizedString::UpdateLabel() {
    if (!GetLabel()) return;
    label->SetText(GetLocalizedText(LocKey()));

    TextFormat& format = label->format;
    // A label of size 10 may shrink to 10 or less, one of size 24 to at least 12; the range only
    // ever widens.
    format.minSize = std::min({kMinFontSize, format.size, format.minSize});
    format.maxSize = std::max({kMaxFontSize, format.size, format.maxSize});
    format.autoSize = autoSizeLanguage;
    if (IsLocalizerReady()) UpdateFont();
}

void LocalizedString::ShowWithParameters(std::vector<FormatValue> parameters) {
    // Stored before the label is checked, so that a later refresh can use them even if there is no
    // label yet.
    locValues = std::move(parameters);
    if (!GetLabel()) return;
    label->SetText(Format(GetLocalizedText(LocKey()), locValues));

    TextFormat& format = label->format;
    format.minSize = std::min(kMinFontSize, format.size);
    // Text with parameters never grows past its set size: size 24 ranges from 12 to 24, and size
    // 10 stays at 10.
    format.maxSize = format.size;
    format.autoSize = autoSizeLanguage;
    if (IsLocalizerReady()) UpdateFont();
}

void LocalizedString::UpdateFont() {
    if (localizer && GetLabel()) localizer->ApplyFont(labelFont, label->format.font);
}

} // namespace varelon
