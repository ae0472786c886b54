#pragma once

#include "platform/di/container.h"
#include "platform/engine/node.h"
#include "platform/engine/templates.h"

#include <functional>
#include <string>

namespace varelon {

/// A tree of nodes and the container that serves them. Both end together, the nodes first.
class Scene {
public:
    /// Binds the scene's services and adds its nodes; a binding must come before the components that ask for
    /// it. When it returns, the eager services are made, and then the components are created and enabled.
    /// Until then no node is active, so a service's Init cannot start a sequence on a component of the same
    /// scene.
    using Builder = std::function<void(Scene&)>;

    /// For the scene manager.
    Scene(std::string name, int index, Container* parentContext);

    const std::string& Name() const {
        return root.Name();
    }

    /// Its place in the order the scenes were defined; -1 for the run-long scene.
    int Index() const {
        return index;
    }

    Node& Root() {
        return root;
    }

    Container& Services() {
        return services;
    }

    /// Binds a component on a new node of its own, made when it is first asked for.
    template <std::derived_from<Component> T, class... Args>
    Binding<T> BindComponent(Args... args) {
        const auto build = [... args = std::move(args)](Node& node) { node.Add<T>(args...); };
        return BindTemplate<T>(TemplateRef(std::string(TypeName<T>()), build));
    }

    /// Binds the `T` on the top node of a copy of the template, made when it is first asked for.
    template <std::derived_from<Component> T>
    Binding<T> BindTemplate(TemplateRef source) {
        return services.BindMethod<T>(
            [this, source = std::move(source)]() -> T& { return source.Instantiate(root).Require<T>(); });
    }

private:
    friend class SceneManager;

    void Build(const Builder& build);

    int index;
    Container services;
    Node root;
};

} // namespace varelon
