/*
 * Makes the kit's arranging and showing pieces. Each starts as a Box under the kit's root, gains
 * its components and comes back as a Widget; larger pieces are put together from smaller ones,
 * whose nodes Add or LineUp then moves off the root. Title, Badge, Meter and Counter pair their
 * outer node with an inner label or fill, so a caller places the whole piece but sets the text or
 * amount directly.
 */
#include "scenes/kit/kit.h"

#include "content/localization/components/localized_string.h"
#include "platform/widgets/layout/content_fitter.h"
#include "platform/widgets/rect_mask.h"
#include "scenes/kit/scroll_hint.h"

namespace varelon {
namespace {

constexpr float kSmallestText = 12;

template <std::derived_from<LinearLayout> Layout>
Widget<Layout> LineUp(Node& node, Kit::Children children, float spacing) {
    auto& layout = node.Add<Layout>(spacing);
    layout.childWidth = ChildSize::Preferred;
    layout.childHeight = ChildSize::Preferred;

    // The children already hang under the kit's root; moving them in list order gives the order
    // along the line.
    for (Node& child : children) {
        child.SetParent(node);
    }
    return {node, layout};
}

} // namespace

// The kit lives only while the builder runs, so what `build` leaves behind, such as a click
// handler, must not hold a reference to it.
NodeBuilder Kit::Builder(std::function<void(Kit&)> build) {
    return [build = std::move(build)](Node& node) {
        Kit kit(node);
        build(kit);
    };
}

// ---- Arranging

Widget<> Kit::Box(std::string name) {
    Node& node = root.AddChild(std::move(name));
    return {node, UiRect::Of(node)};
}

Widget<VerticalLayout> Kit::Column(Children children, float spacing) {
    return LineUp<VerticalLayout>(Box("Column"), children, spacing);
}

Widget<HorizontalLayout> Kit::Row(Children children, float spacing) {
    return LineUp<HorizontalLayout>(Box("Row"), children, spacing);
}

Widget<GridLayout> Kit::Grid(Vec2 cellSize, int columns) {
    Node& node = Box("Grid");
    return {node, node.Add<GridLayout>(cellSize, Vec2(Theme::kGap), columns)};
}

Widget<VerticalLayout> Kit::Well(Children children) {
    const auto well = Column(children, 16).Named("Well").With<Image>(SpriteRef("ui/well")).Wide();
    well->padding = {32, 32, 32, 32};
    return well;
}

Widget<HorizontalLayout> Kit::ListRow(Children children) {
    const auto row = Row(children, 22).Named("ListRow").With<Image>(SpriteRef("ui/row")).Wide();
    row->padding = {28, 16, 28, 24};
    // A minimum, so taller content still stretches the row. The vertical padding of 16 and 24
    // leaves 96 of the 136.
    row.GetNode().Require<LayoutElement>().height.min = 136;
    return row;
}

Widget<ScrollView> Kit::List(std::string name, float height) {
    const auto content = Column({}, 14).Named("Content").With<ContentFitter>();
    content->padding = {0, 14, 0, 24};

    const auto list = Box(std::move(name)).With<Image>(SpriteRef("ui/well")).Wide().Height(height);
    ScrollView& view = Scroll(content, list, {22, 9, 34, 13});
    // Added after the viewport, so the edges lie over the entries that scroll beneath them.
    list.Add(Plate(SpriteRef("ui/well-edges")));
    return {list, view, content};
}

// The content hangs from the top edge and the mask cuts off what leaves the viewport. The hint is
// 12 wide and 12 in from the right, so the insets should keep more than 24 free there; List passes
// 34.
ScrollView& Kit::Scroll(Node& content, Widget<> holder, const Insets& insets) {
    UiRect& rect = UiRect::Of(content).Dock(Edge::Top, 0);
    holder.Add(Box("Viewport").Stretch(insets).With<RectMask>().Add(content));
    auto& view = holder.GetNode().Add<ScrollView>(Handle(rect));

    const auto thumb = Plate(SpriteRef("ui/capsule"));
    thumb->color = Theme::kBrown.WithAlpha(0.55f);
    const auto track = Box("ScrollHint").Add(thumb).With<ScrollHint>(Handle(view), Handle(*thumb));
    track->Dock(Edge::Right, 12, {0, 34, 12, 34});
    holder.Add(track);
    return view;
}

// ---- Showing

Widget<Image> Kit::Plate(SpriteRef sprite, const Insets& insets) {
    Node& node = Box("Plate").Stretch(insets);
    auto& image = node.Add<Image>(std::move(sprite));
    // Plates also lie over other pieces, as the edges of a list do, and would otherwise catch the
    // pointer meant for those.
    image.takesHits = false;
    return {node, image};
}

Widget<Label> Kit::Text(std::string text, const TextStyle& style) {
    // The style's size is also the upper limit, so text only ever shrinks: a title of 84 can go
    // down to 12.
    const TextFormat format{.size = style.size,
                            .autoSize = true,
                            .minSize = kSmallestText,
                            .maxSize = style.size,
                            .horizontal = style.align};
    Node& node = Box("Text");
    auto& label = node.Add<Label>(std::string(), format, style.look);

    // The key is handed over with its "$", and the label stays blank until LocalizedString fills
    // it. A literal such as "$5" would be taken for a key as well.
    if (text.starts_with('$')) {
        node.Add<LocalizedString>(std::move(text));
    } else {
        label.SetText(std::move(text));
    }
    return {node, label};
}

Widget<Label> Kit::Line(std::string text, const TextStyle& style, const Insets& insets) {
    const auto line = Text(std::move(text), style).Stretch(insets);
    // Without wrapping, a long text has to shrink to fit the width left by the insets.
    line->format.wrap = false;
    return line;
}

Widget<Label> Kit::Title(std::string text) {
    // The insets keep the lettering on the flat of the ribbon: 492 by 128 of its 700 by 180.
    const auto line = Line(std::move(text), {84, Theme::LetteringOn(Tone::Pink)}, {104, 8, 104, 44});
    return {Box("Title").Size({700, 180}).Add(Plate(SpriteRef("ui/ribbon")), line), *line};
}

Widget<Image> Kit::Picture(std::string sprite) {
    // Named after the last part of the path, "sparkle" for "ui/sparkle"; without a slash, rfind's
    // npos plus one wraps to 0 and the whole string is used. This has to come before the string is
    // moved from.
    Node& node = Box(sprite.substr(sprite.rfind('/') + 1));
    auto& image = node.Add<Image>(SpriteRef(std::move(sprite)));
    image.takesHits = false;
    return Widget(node, image).Size(image.sprite.Size());
}

Widget<Image> Kit::Icon(std::string sprite, float size) {
    const auto icon = Picture(std::move(sprite)).Size(Vec2(size));
    // The box is square, so a sprite that isn't would be distorted without this.
    icon->keepAspect = true;
    return icon;
}

Widget<Label> Kit::Badge(std::string text) {
    const auto label = Text(std::move(text), {38});
    label->format.wrap = false;

    const auto badge = Row({Plate(SpriteRef("ui/badge")), label}).Named("Badge").Size({64, 64});
    badge.At(Align::kBottomRight, {-16, 26}).With<ContentFitter>(FitContent::Width);
    badge->padding = {18, 0, 18, 2};
    // It grows with its number.
    badge.GetNode().Require<LayoutElement>().width.preferred.reset();
    return {badge, *label};
}

Widget<Image> Kit::Meter(std::string name, Tone tone) {
    // The insets leave a rim of the track visible, with the fill 44 high in a meter of 56.
    const auto fill = Plate(Theme::Sprite("ui/meter", tone), {5, 5, 5, 7}).Named("Fill");
    return {Box(std::move(name)).Size({400, 56}).Wide().Add(Plate(SpriteRef("ui/meter/track")), fill), *fill};
}

Widget<Label> Kit::Counter(std::string name, std::string icon, std::string text) {
    const auto pill = Plate(SpriteRef("ui/pill"), {40, 12, 0, 0});
    // At 136 the icon stands 6 above and below the counter's 124. Centred at 64, it ends at 132,
    // just before the text starts at 136.
    const auto picture = Icon(std::move(icon), 136).At(Align::kLeft, {64, 0});
    const auto line = Line(std::move(text), Theme::kBody.Sized(54), {136, 18, 40, 24});
    return {Box(std::move(name)).Size({400, 124}).Add(pill, picture, line), *line};
}

// Each call adds another Animator, so call it once per node and nest nodes to combine motions.
Node& Animated(Node& node, AnimationClip clip) {
    node.Add<Animator>().AddState("Playing", std::move(clip));
    return node;
}

} // namespace varelon
