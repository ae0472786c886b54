#include "support/game/layout_audit.h"

#include "platform/engine/scene_manager.h"
#include "platform/render/camera.h"
#include "platform/render/drawing/draw_state.h"
#include "platform/widgets/controls/scroll_view.h"
#include "platform/widgets/graphics/image.h"
#include "platform/widgets/graphics/label.h"
#include "platform/widgets/pointer/hit_test.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

namespace varelon {
namespace {

/// A text shrunk to about half its full size stands out beside its neighbours, and soon reads badly.
constexpr float kLeastShare = 0.55f;
// Lengths in canvas units, of which the window holds at least 1080 by 1920.
constexpr Vec2 kLeastCanvas{1080, 1920};
/// What lines may stick out of their box or panel by, for the rounding of the pen.
constexpr float kSlack = 1;
/// Two things that share less than this much on either axis only touch.
constexpr float kTouch = 4;
/// The lines of a text leave room above and below the letters: two texts meet only where they share more
/// than this part of the lower one's height.
constexpr float kLineRoom = 0.3f;
/// What is seen through less than this is not seen.
constexpr float kFaint = 0.05f;
/// What hides what lies under it.
constexpr float kOpaque = 0.9f;
/// A veil over the whole window at least this strong puts what is under it in the background.
constexpr float kVeil = 0.2f;

/// The pictures that a panel, a ribbon, a row or a button with words is painted on, which a text on it keeps
/// within.
constexpr std::array<std::string_view, 9> kPanels{"ui/panel", "ui/ribbon",  "ui/row",
                                                  "ui/well",  "ui/button/", "ui/capsule",
                                                  "ui/pill",  "ui/field",   "ui/badge"};
constexpr std::array<std::string_view, 2> kOverTheEdge{"ui/ribbon", "ui/badge"};
/// The same, with round buttons and slots, which are drawn full: they hide what is under them.
constexpr std::array<std::string_view, 2> kSolidPictures{"ui/round/", "ui/slot"};

/// A fault that is meant: its kind matches, and its two paths hold these parts, in either order.
struct Allowance {
    std::string_view kind;
    std::string_view first;
    std::string_view second;
    std::string_view why;
};

constexpr Allowance kAllowances[] = {
    {"is cut by", "/Badge/", "", "a count sits on the rim of its icon or button, and over what is beside it"},
    {"leaves its panel", "/Choices/", "", "a dropdown's list opens over what lies below it, past its panel"},
    {"is cut by", "/TestBanner", "",
     "the developers' test banner is put over the board by hand; the board shows no banner in play"},
};

bool Named(const Image& image, std::span<const std::string_view> families) {
    const std::string& name = image.sprite.Name();
    return std::ranges::any_of(families, [&](std::string_view family) { return name.starts_with(family); });
}

bool IsPanel(const Image& image) {
    return image.sprite && Named(image, kPanels);
}

/// Drawn full over its rectangle: a panel, a solid picture, or plain colour.
bool IsSolid(const Image& image) {
    return !image.sprite || IsPanel(image) || Named(image, kSolidPictures);
}

bool Related(const Node& a, const Node& b) {
    return a.IsWithin(b) || b.IsWithin(a);
}

/// The panel that a text is set on: the nearest panel picture on an ancestor, or filling one.
const Image* PanelOf(const Node& text) {
    const auto panelOf = [](const Node& holder) -> const Image* {
        const auto* image = holder.Get<Image>();
        return image && image->IsRunning() && IsPanel(*image) ? image : nullptr;
    };
    for (const Node* node = text.Parent(); node; node = node->Parent()) {
        if (const Image* own = panelOf(*node)) return own;
        for (const std::unique_ptr<Node>& child : node->Children()) {
            if (!child->IsActive() || text.IsWithin(*child)) continue;
            const Image* plate = panelOf(*child);
            // A plate that fills its holder, not a picture that sits in it.
            if (plate && plate->GetRect().AnchorMin() == Vec2{0, 0} &&
                plate->GetRect().AnchorMax() == Vec2{1, 1})
                return plate;
        }
    }
    return nullptr;
}

class Audit {
public:
    Audit() : window(Camera::Main().View()) {
        const Vec2 scale = window.Size() / kLeastCanvas;
        unit = std::min(scale.x, scale.y);

        SceneManager& scenes = SceneManager::Current();
        for (const Image* image : scenes.FindAll<Image>()) {
            if (!image->IsRunning()) continue;
            const auto seen = Seen(image->GetNode(), image->GetRect().Bounds(), image->color.a);
            if (!seen) continue;
            const float alpha = image->color.a * DrawStateOf(image->GetNode()).alpha;
            if (alpha >= kVeil && Inside(window, *seen, 2 * kSlack)) veils.push_back(&image->GetNode());
            if (alpha >= kOpaque && IsSolid(*image)) solids.push_back({&image->GetNode(), *seen});
            // A title's ribbon and a count's badge stand out over the edge of what they are on.
            if (IsPanel(*image) && !Named(*image, kOverTheEdge)) panels.push_back({&image->GetNode(), *seen});
        }
        for (const Label* label : scenes.FindAll<Label>()) {
            if (label->Text().empty() || !label->IsRunning()) continue;
            if (const auto seen = Seen(label->GetNode(), label->Layout().Bounds(), label->color.a))
                texts.push_back({label, *seen, LayerOf(label->GetNode())});
        }
        for (const Graphic* graphic : scenes.FindAll<Graphic>()) {
            if (!CanBeHit(*graphic)) continue;
            const Node* target = TapTargetOf(*graphic);
            const auto seen = Seen(graphic->GetNode(), graphic->GetRect().Bounds(), 1);
            if (!target || !seen) continue;
            const auto known = std::ranges::find(buttons, target, &Button::node);
            if (known == buttons.end()) {
                buttons.push_back({target, *seen, LayerOf(*target)});
            } else {
                known->bounds = {glm::min(known->bounds.min, seen->min),
                                 glm::max(known->bounds.max, seen->max)};
            }
        }
    }

    std::vector<std::string> Faults() {
        std::vector<const Text*> shown;
        for (const Text& text : texts) {
            CheckText(text);
            if (!IsHidden(text)) shown.push_back(&text);
        }
        for (std::size_t i = 0; i < shown.size(); ++i) {
            for (std::size_t j = i + 1; j < shown.size(); ++j) {
                CheckPair(*shown[i], *shown[j]);
                CheckTitles(*shown[i], *shown[j]);
            }
        }
        for (const Piece& panel : panels) {
            const Image* outer = PanelOf(*panel.node);
            if (outer && !Inside(panel.bounds, outer->GetRect().WorldBounds()))
                Report("leaves its panel", *panel.node, &outer->GetNode(), "a panel on a panel");
        }
        CheckButtons();
        return std::move(faults);
    }

private:
    struct Piece {
        const Node* node;
        Rect bounds;
    };

    struct Text {
        const Label* label;
        Rect bounds;
        /// How many veils lie over it.
        int layer;

        const Node& GetNode() const {
            return label->GetNode();
        }

        std::string Quoted() const {
            return fmt::format("\"{}\"", label->Text());
        }
    };

    struct Button {
        const Node* node;
        Rect bounds;
        int layer;
    };

    bool Overlaps(const Rect& a, const Rect& b) const {
        const Vec2 shared = a.Intersection(b).Size();
        return shared.x > kTouch * unit && shared.y > kTouch * unit;
    }

    /// With a slack in canvas units.
    bool Inside(const Rect& inner, const Rect& outer, float slack = kSlack) const {
        slack *= unit;
        return inner.min.x >= outer.min.x - slack && inner.min.y >= outer.min.y - slack &&
               inner.max.x <= outer.max.x + slack && inner.max.y <= outer.max.y + slack;
    }

    /// Where it is drawn, in the world, cut to its clip; nothing when none of it is seen.
    std::optional<Rect> Seen(const Node& node, const Rect& local, float alpha) const {
        const DrawState state = DrawStateOf(node);
        if (state.alpha * alpha <= kFaint) return std::nullopt;
        Rect bounds = node.ToWorld().MapBounds(local);
        if (state.clip) bounds = bounds.Intersection(*state.clip);
        if (bounds.IsEmpty() || !Overlaps(bounds, window)) return std::nullopt;
        return bounds;
    }

    int LayerOf(const Node& node) const {
        return static_cast<int>(std::ranges::count_if(
            veils, [&](const Node* veil) { return !Related(node, *veil) && DrawsBefore(node, *veil); }));
    }

    /// Whether a scroll view could bring it out from under what lies at the edge of its view: the content
    /// reaches further that way.
    bool ScrollsIntoView(const Node& node, const Rect& bounds) const {
        for (const Node* above = node.Parent(); above; above = above->Parent()) {
            const auto* scroll = above->Get<ScrollView>();
            const UiRect* content = scroll ? scroll->content.Get() : nullptr;
            const UiRect* viewport = scroll ? scroll->Viewport() : nullptr;
            if (!content || !viewport || !node.IsWithin(content->GetNode())) continue;

            const Rect view = viewport->WorldBounds();
            const Rect whole = content->WorldBounds();
            const Vec2 center = bounds.Center();
            const float reach = kTouch * unit;
            const bool vertical = scroll->direction != ScrollDirection::Horizontal;
            const bool horizontal = scroll->direction != ScrollDirection::Vertical;
            if (vertical && center.y > view.Center().y && whole.max.y > view.max.y + reach) return true;
            if (vertical && center.y <= view.Center().y && whole.min.y < view.min.y - reach) return true;
            if (horizontal && center.x > view.Center().x && whole.max.x > view.max.x + reach) return true;
            if (horizontal && center.x <= view.Center().x && whole.min.x < view.min.x - reach) return true;
        }
        return false;
    }

    void Report(std::string_view kind, const Node& first, const Node* second, const std::string& detail) {
        const std::string firstPath = first.Path();
        const std::string secondPath = second ? second->Path() : std::string();
        const auto holds = [](const std::string& path, std::string_view part) {
            return part.empty() || path.find(part) != std::string::npos;
        };
        for (const Allowance& allowed : kAllowances) {
            if (allowed.kind != kind) continue;
            if ((holds(firstPath, allowed.first) && holds(secondPath, allowed.second)) ||
                (holds(secondPath, allowed.first) && holds(firstPath, allowed.second)))
                return;
        }
        faults.push_back(second ? fmt::format("{} {} {}: {}", firstPath, kind, secondPath, detail)
                                : fmt::format("{} {}: {}", firstPath, kind, detail));
    }

    /// Whether something solid drawn over it hides all of it.
    bool IsHidden(const Text& text) const {
        return std::ranges::any_of(solids, [&](const Piece& solid) {
            return Inside(text.bounds, solid.bounds, 0) && !Related(text.GetNode(), *solid.node) &&
                   DrawsBefore(text.GetNode(), *solid.node);
        });
    }

    void CheckText(const Text& text) {
        const Label& label = *text.label;
        const Node& node = text.GetNode();
        if (!Inside(text.bounds, window) && !ScrollsIntoView(node, text.bounds))
            Report("leaves the window", node, nullptr, text.Quoted());

        // What a player wrote is theirs to make long.
        if (!label.format.markup) return;
        const TextLayout& layout = label.Layout();
        // The box is in the label's own units.
        if (!Inside(layout.Bounds(), label.GetRect().Bounds(), kSlack / unit))
            Report("runs out of its box", node, nullptr, text.Quoted());
        if (label.format.autoSize && layout.FontSize() / label.format.maxSize < kLeastShare) {
            Report("is shrunk too far", node, nullptr,
                   fmt::format("{} at {:.0f} of {:.0f}", text.Quoted(), layout.FontSize(),
                               label.format.maxSize));
        }
        if (const Image* panel = PanelOf(node); panel && !Inside(text.bounds, panel->GetRect().WorldBounds()))
            Report("leaves its panel", node, nullptr, text.Quoted());

        for (const Piece& solid : solids) {
            if (!Overlaps(text.bounds, solid.bounds) || Inside(text.bounds, solid.bounds, 0)) continue;
            if (Related(node, *solid.node) || !DrawsBefore(node, *solid.node)) continue;
            if (LayerOf(*solid.node) != text.layer || ScrollsIntoView(node, text.bounds)) continue;
            Report("is cut by", node, solid.node, text.Quoted());
        }
    }

    void CheckPair(const Text& a, const Text& b) {
        if (Related(a.GetNode(), b.GetNode())) return;
        const Rect shared = a.bounds.Intersection(b.bounds);
        const float lower = std::min(a.bounds.Size().y, b.bounds.Size().y);
        if (shared.Size().x <= kTouch * unit || shared.Size().y <= lower * kLineRoom) return;

        const bool aFirst = DrawsBefore(a.GetNode(), b.GetNode());
        const Text& back = aFirst ? a : b;
        const Text& front = aFirst ? b : a;
        if (back.layer != front.layer) return;
        if (ScrollsIntoView(back.GetNode(), back.bounds)) return;
        // A solid piece between the two that covers where they meet cuts the one behind, which is told apart.
        const bool parted = std::ranges::any_of(solids, [&](const Piece& solid) {
            return Inside(shared, solid.bounds, 0) && !Related(back.GetNode(), *solid.node) &&
                   DrawsBefore(back.GetNode(), *solid.node) && DrawsBefore(*solid.node, front.GetNode());
        });
        if (!parted)
            Report("lies under", back.GetNode(), &front.GetNode(),
                   fmt::format("{} under {}", back.Quoted(), front.Quoted()));
    }

    /// The heading of a panel, on its ribbon.
    static bool IsTitle(const Text& text) {
        const Node* ribbon = text.GetNode().Parent();
        const Image* panel = PanelOf(text.GetNode());
        return ribbon && ribbon->Name() == "Title" && panel && panel->sprite.Name().starts_with("ui/ribbon");
    }

    /// Under a veil, a panel's title still shows through: one panel's heading at a time.
    void CheckTitles(const Text& a, const Text& b) {
        if (a.layer == b.layer || !IsTitle(a) || !IsTitle(b)) return;
        // More veils lie over the one behind.
        const Text& back = a.layer > b.layer ? a : b;
        const Text& front = a.layer > b.layer ? b : a;
        Report("shows behind the title", back.GetNode(), &front.GetNode(), front.Quoted());
    }

    void CheckButtons() {
        std::vector<const Button*> shown;
        for (const Button& button : buttons) {
            // A catch-all under a modal panel, or a tap anywhere to skip.
            if (!Inside(window, button.bounds, 2 * kSlack)) shown.push_back(&button);
        }
        for (std::size_t i = 0; i < shown.size(); ++i) {
            for (std::size_t j = i + 1; j < shown.size(); ++j) {
                const Button& a = *shown[i];
                const Button& b = *shown[j];
                if (a.layer != b.layer || !Overlaps(a.bounds, b.bounds) || Related(*a.node, *b.node))
                    continue;
                const bool aFirst = DrawsBefore(*a.node, *b.node);
                const Button& back = aFirst ? a : b;
                if (ScrollsIntoView(*back.node, back.bounds)) continue;
                Report("is covered by", *back.node, aFirst ? b.node : a.node, "a button over a button");
            }
        }
    }

    Rect window;
    /// World units to a canvas unit, as the canvas is fitted to the window.
    float unit = 1;
    /// Veils over the whole window, such as a modal panel's dimmer.
    std::vector<const Node*> veils;
    std::vector<Piece> solids;
    /// Panels and rows, which keep within the panel that they are on.
    std::vector<Piece> panels;
    std::vector<Text> texts;
    std::vector<Button> buttons;
    std::vector<std::string> faults;
};

} // namespace

std::vector<std::string> LayoutFaults() {
    return Audit().Faults();
}

} // namespace varelon
