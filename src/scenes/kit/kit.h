#pragma once

#include "platform/engine/animation/animator.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/controls/dropdown.h"
#include "platform/widgets/controls/scroll_view.h"
#include "platform/widgets/controls/slider.h"
#include "platform/widgets/controls/text_input.h"
#include "platform/widgets/controls/toggle.h"
#include "platform/widgets/graphics/image.h"
#include "platform/widgets/graphics/label.h"
#include "platform/widgets/layout/grid_layout.h"
#include "platform/widgets/layout/linear_layout.h"
#include "scenes/kit/theme.h"
#include "scenes/kit/widget.h"

#include <functional>
#include <initializer_list>
#include <string>

namespace varelon {

struct DialogOptions {
    /// Its height follows from what it holds.
    float width = Theme::kDialogWidth;
    /// Opens whenever its node is activated, without waiting for the "Present" trigger.
    bool opensAtOnce = false;
};

/// Makes the pieces that every screen is built from, in the game's look. `make screenshots` draws them all.
///
///     Node& BuildHeartsPanel(Kit& kit) {
///         auto dialog = kit.Dialog<HeartsPanel>("$Hearts_Header");
///         dialog.Add(kit.Counter("Hearts", "ui/icon/heart").Into(dialog->heartCount));
///         dialog.Add(kit.Button("WatchAd", "$Hearts_WatchAd", Tone::Green).OnClick(&HeartsPanel::WatchAd));
///         return dialog;
///     }
///
/// - A piece starts as the last child of the kit's node; `Add` moves it into another piece.
/// - A text that starts with "$" is a key, and follows the language. Any other is shown as it is.
///   What a player wrote goes into an empty Text with `SetText`, with `format.markup` off.
/// - A control's name is that of its node, by which a test finds it.
/// - Every control answers a tap with motion and sound, and shakes its head while it is disabled.
class Kit {
public:
    using Children = std::initializer_list<std::reference_wrapper<Node>>;

    /// For use while the node is being built, by a scene or a template.
    explicit Kit(Node& root) : root(root) {}

    /// For a template or a child that is built with a kit of its own.
    static NodeBuilder Builder(std::function<void(Kit&)> build);

    Node& Root() const {
        return root;
    }

    // ---- Frames

    /// Makes the kit's own node a modal dialog with a `Panel` component, made from the arguments.
    /// What is added to it forms a column. The node's Animator opens it on "Present" and closes it on
    /// "Dismiss"; the node itself stays active throughout.
    template <std::derived_from<Component> Panel, class... Args>
    Widget<Panel> Dialog(std::string title, DialogOptions options = {}, Args&&... args) {
        Node& frame = MakeDialog(std::move(title), options);
        return {root, root.Add<Panel>(std::forward<Args>(args)...), frame};
    }

    /// A column on a cream panel, as tall as what it holds. An empty title leaves out the ribbon.
    Widget<VerticalLayout> Frame(std::string title = {}, float width = Theme::kDialogWidth);

    /// Named "Close". It sits on the corner of the dialog or frame that it is added to.
    Widget<varelon::Button> CloseButton();

    // ---- Arranging

    /// Empty and unseen, for pieces that are placed by hand.
    Widget<> Box(std::string name);

    Widget<VerticalLayout> Column(Children children = {}, float spacing = Theme::kGap);
    Widget<HorizontalLayout> Row(Children children = {}, float spacing = Theme::kGap);
    Widget<GridLayout> Grid(Vec2 cellSize, int columns);

    /// A column sunk into the panel.
    Widget<VerticalLayout> Well(Children children = {});

    /// A row on a raised plate: an entry of a list, or a setting.
    Widget<HorizontalLayout> ListRow(Children children = {});

    /// A column in a well, which scrolls. Entries made later go under the view's `content`.
    Widget<ScrollView> List(std::string name, float height);

    // ---- Showing

    /// Lettering on a ribbon.
    Widget<Label> Title(std::string text);

    /// Wraps, and is as tall as it needs to be unless it is given a height.
    Widget<Label> Text(std::string text, const TextStyle& style = Theme::kBody);

    /// A sprite at the size it was drawn in. Pictures let the pointer through.
    Widget<Image> Picture(std::string sprite);
    Widget<Image> Icon(std::string sprite, float size = Theme::kIconSize);

    /// A number on the lower right corner of what it is added to.
    Widget<Label> Badge(std::string text = {});

    /// Green, pink or gold. Set the image's `fillAmount`.
    Widget<Image> Meter(std::string name, Tone tone = Tone::Green);

    /// A pill with an icon on its left end, for hearts or gems.
    Widget<Label> Counter(std::string name, std::string icon, std::string text = {});

    // ---- Controls

    Widget<varelon::Button> Button(std::string name, std::string text, Tone tone = Tone::Green,
                                   Vec2 size = Theme::kButtonSize);

    /// Round, with one of the white sprites of "ui/glyph/".
    Widget<varelon::Button> IconButton(std::string name, std::string glyph, Tone tone = Tone::Purple,
                                       float width = Theme::kIconButtonWidth);

    /// A cream square with a picture, as for a booster.
    Widget<varelon::Button> SlotButton(std::string name, std::string icon);

    Widget<Toggle> Tab(std::string name, std::string text);
    /// A row of tabs of which one is on, at first the first.
    Widget<HorizontalLayout> Tabs(std::initializer_list<Widget<Toggle>> tabs);

    Widget<Toggle> Switch(std::string name, bool on = false);
    Widget<Toggle> CheckBox(std::string name, bool on = false);
    Widget<varelon::Slider> Slider(std::string name);
    /// Its list scrolls when there are more than a few options.
    Widget<varelon::Dropdown> Dropdown(std::string name);
    Widget<TextInput> TextField(std::string name, std::string placeholder,
                                TextContent content = TextContent::Line);

private:
    /// A control's node, which holds still for the pointer, and its face, which moves.
    struct ControlBody {
        Node& node;
        Widget<> face;
    };

    Node& MakeDialog(std::string title, const DialogOptions& options);
    ControlBody MakeControlBody(std::string name, Vec2 size);

    /// Hangs the content in a window of the holder, with a hint beside it of how far it has been scrolled.
    ScrollView& Scroll(Node& content, Widget<> holder, const Insets& insets);
    /// A dropdown's list, as tall as its rows up to a limit. The rows go into the column.
    Widget<VerticalLayout> Choices();

    /// A sprite that fills what it is added to.
    Widget<Image> Plate(SpriteRef sprite, const Insets& insets = {});
    /// One line that shrinks to fit what it is added to.
    Widget<Label> Line(std::string text, const TextStyle& style, const Insets& insets);

    Node& root;
};

/// Gives the node an animator that plays the clip from the start, as its one state; returns the node.
Node& Animated(Node& node, AnimationClip clip);

} // namespace varelon
