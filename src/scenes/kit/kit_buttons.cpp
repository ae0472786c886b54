/*
 * Assembles tappable buttons out of plates, text and icons. Each builder hangs its pictures on the
 * stretched face from MakeControlBody, adds the button to the outer node, then gives both to
 * TapFeedback, so a press scales the face and not the node. PaintInTone comes last for the toned
 * ones, while the slot button has one look and fades when disabled.
 */
#include "scenes/kit/kit.h"
#include "scenes/kit/tap_feedback.h"

namespace varelon {
namespace {

/// Paints it in its tone, and grey for as long as it is disabled.
void PaintInTone(Button& button, Tone tone, const std::function<void(Tone)>& paint) {
    const auto follow = [tone, paint](ControlState state) {
        paint(state == ControlState::Disabled ? Tone::Disabled : tone);
    };
    // Painted once here, so that the look is right before the first state change arrives.
    follow(button.State());
    button.stateChanged.Add(button, follow);
}

} // namespace

Kit::ControlBody Kit::MakeControlBody(std::string name, Vec2 size) {
    const auto face = Box("Face").Stretch();
    return {Box(std::move(name)).Size(size).With<Image>(kClear).Add(face), face};
}

Widget<Button> Kit::Button(std::string name, std::string text, Tone tone, Vec2 size) {
    // Taken from the height alone, so a wider button keeps its rim and letter size: at half the
    // themed height the scale is 0.5 and the letters go from 76 to 38.
    const float scale = size.y / Theme::kButtonSize.y;
    // The picture has room for a shadow below, so it is lowered until the button itself is in the middle.
    const auto plate = Plate({}, {0, 8 * scale, 0, -8 * scale});
    plate->borderScale = scale;
    const auto line = Line(std::move(text), {76 * scale}, {46 * scale, 14 * scale, 46 * scale, 26 * scale});

    const auto [node, face] = MakeControlBody(std::move(name), size);
    face.Add(plate, line);
    auto& button = node.Add<varelon::Button>();
    TapFeedback::Give(button, face, Theme::kTapSound);

    PaintInTone(button, tone, [plate = Handle(*plate), line = Handle(*line)](Tone shown) {
        plate->sprite = Theme::Sprite("ui/button", shown);
        line->look = Theme::LetteringOn(shown);
    });
    return {node, button, face};
}

Widget<Button> Kit::IconButton(std::string name, std::string glyph, Tone tone, float width) {
    const float scale = width / Theme::kIconButtonWidth;
    const auto plate = Plate({});
    // A copy of the glyph goes here, as the next line moves the string away. The lip lies 6 *
    // scale off the mark.
    const auto lip = Icon(glyph, 80 * scale).At(Align::kCenter, {0, 2 * scale});
    const auto mark = Icon(std::move(glyph), 80 * scale).At(Align::kCenter, {0, 8 * scale});

    const auto [node, face] = MakeControlBody(std::move(name), {width, 144 * scale});
    face.Add(plate, lip, mark);
    auto& button = node.Add<varelon::Button>();
    TapFeedback::Give(button, face, Theme::kTapSound);

    PaintInTone(button, tone, [plate = Handle(*plate), lip = Handle(*lip), mark = Handle(*mark)](Tone shown) {
        const TextLook lettering = Theme::LetteringOn(shown);
        plate->sprite = Theme::Sprite("ui/round", shown);
        // A tone whose lettering has no outline gets no visible lip.
        lip->color = lettering.outlineWidth > 0 ? lettering.outlineColor : kClear;
        mark->color = lettering.color;
    });
    return {node, button, face};
}

Widget<Button> Kit::SlotButton(std::string name, std::string icon) {
    const auto [node, face] = MakeControlBody(std::move(name), {152, 156});
    face.Add(Plate(SpriteRef("ui/slot")), Icon(std::move(icon)).At(Align::kCenter, {0, 9}));

    auto& button = node.Add<varelon::Button>();
    TapFeedback::Give(button, face, Theme::kTapSound).FadeWhileDisabled();
    return {node, button, face};
}

} // namespace varelon
