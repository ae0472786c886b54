#pragma once

#include "platform/engine/node.h"
#include "platform/widgets/layout/content_fitter.h"
#include "platform/widgets/layout/layout_element.h"
#include "platform/widgets/layout/layout_group.h"
#include "platform/widgets/ui_rect.h"

#include <functional>
#include <string>
#include <utility>

namespace varelon {

namespace detail {
[[noreturn]] void ThrowUnwired(const Node& node, std::string_view className);
} // namespace detail

/// A piece of a screen while it is being built: a node, and the component that it is there for. It owns
/// nothing and is not for keeping; a panel keeps the Handle that `Into` gives it.
template <class Main = UiRect>
class Widget {
public:
    Widget(Node& node, Main& main) : Widget(node, main, node) {}
    /// `inside` receives what is added to it.
    Widget(Node& node, Main& main, Node& inside) : node(&node), main(&main), inside(&inside) {}

    Main* operator->() const {
        return main;
    }

    Main& operator*() const {
        return *main;
    }

    Node& GetNode() const {
        return *node;
    }

    operator Node&() const {
        return *node;
    }

    // ---- What it holds

    template <class... Children>
    Widget Add(Children&&... children) const {
        (static_cast<Node&>(children).SetParent(*inside), ...);
        return *this;
    }

    /// Adds a component to its node.
    template <std::derived_from<Component> T, class... Args>
    Widget With(Args&&... args) const {
        node->Add<T>(std::forward<Args>(args)...);
        return *this;
    }

    Widget Named(std::string name) const {
        node->SetName(std::move(name));
        return *this;
    }

    Widget Hidden() const {
        node->SetActive(false);
        return *this;
    }

    // ---- Its size, in a column or a row and outside of one

    Widget Width(float width) const {
        Layout().width = {width, width, 0};
        UiRect::Of(*node).SetSize(kHorizontal, width);
        return *this;
    }

    Widget Height(float height) const {
        Layout().height = {height, height, 0};
        UiRect::Of(*node).SetSize(kVertical, height);
        return *this;
    }

    Widget Size(Vec2 size) const {
        return Width(size.x).Height(size.y);
    }

    /// Takes the whole width of its column, or an equal share of what is left of its row.
    Widget Wide() const {
        Layout().width = {0, 0, 1};
        return *this;
    }

    // ---- Placing it by hand. A column or a row then leaves it alone.

    /// Puts its middle at an offset from a point of its parent, such as `Align::kTopRight`. A column or row
    /// placed so takes the height that its children need, unless it was given one, since nothing else
    /// sizes it.
    Widget At(Vec2 point, Vec2 offset = {}) const {
        Layout().ignoreLayout = true;
        if (node->Get<LayoutGroup>() && !node->Get<ContentFitter>()) {
            node->Add<ContentFitter>(FitContent::Height);
        }
        UiRect& rect = UiRect::Of(*node);
        rect.CenterOn(point, rect.Size(), offset);
        return *this;
    }

    /// Fills its parent, less the insets.
    Widget Stretch(const Insets& insets = {}) const {
        Layout().ignoreLayout = true;
        UiRect::Of(*node).Stretch(insets);
        return *this;
    }

    // ---- Wiring

    /// Sets a panel's field to its node, to its main component, or else to the first `T` in it: of a button,
    /// a panel may keep the Button, the Label or the LocalizedString. Throws when there is none.
    template <class T>
    Widget Into(Handle<T>& field) const {
        if constexpr (std::same_as<T, Node>) {
            field = *node;
        } else if constexpr (std::derived_from<Main, T>) {
            field = *main;
        } else {
            field = node->GetInChildren<T>(Search::IncludeInactive);
            if (!field) detail::ThrowUnwired(*node, TypeName<T>());
        }
        return *this;
    }

    /// Calls a member of the panel, which is the nearest component of that class above this widget, with
    /// these arguments. Throws when there is none.
    template <class Panel, class Member, class... Args>
        requires std::invocable<Member Panel::*, Panel&, const Args&...>
    Widget OnClick(Member Panel::* member, Args... args) const {
        Panel& panel = Above<Panel>();
        return OnClick(panel, [&panel, member, ... args = std::move(args)] { (panel.*member)(args...); });
    }

    /// For a receiver that is not above it.
    template <std::derived_from<Owner> O, class Function>
    Widget OnClick(O& owner, Function function) const {
        main->clicked.Add(owner, std::move(function));
        return *this;
    }

    /// As OnClick, for a control with a value. The member takes the new value, or nothing.
    template <class Panel, class Member>
    Widget OnChange(Member Panel::* member) const {
        main->changed.Add(Above<Panel>(), member);
        return *this;
    }

private:
    LayoutElement& Layout() const {
        return node->GetOrAdd<LayoutElement>();
    }

    template <class Panel>
    Panel& Above() const {
        Panel* panel = node->GetInParents<Panel>();
        if (!panel) detail::ThrowUnwired(*node, TypeName<Panel>());
        return *panel;
    }

    Node* node;
    Main* main;
    Node* inside;
};

} // namespace varelon
