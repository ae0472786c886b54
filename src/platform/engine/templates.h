#pragma once

#include "platform/engine/node.h"

#include <string>
#include <vector>

namespace varelon {

/// An object template: the recipe of a node that is made many times. Data assets hold one by its registered
/// name; code may also hand over a builder directly.
class TemplateRef {
public:
    using MappedByName = void;

    TemplateRef() = default;
    explicit TemplateRef(std::string name) : name(std::move(name)) {}
    TemplateRef(std::string name, NodeBuilder build) : name(std::move(name)), build(std::move(build)) {}

    const std::string& Name() const {
        return name;
    }

    explicit operator bool() const {
        return !name.empty();
    }

    /// Makes a copy as the parent's last child, named after the template and served by the parent's scene.
    /// `adjust` sees it before any of its components is created. Throws for a name that is not registered.
    Node& Instantiate(Node& parent, const NodeBuilder& adjust = nullptr) const;

private:
    std::string name;
    NodeBuilder build;
};

/// The templates of this run that can be asked for by name.
namespace Templates {

/// Throws when the name is taken.
void Register(std::string name, NodeBuilder build);

/// In alphabetical order.
std::vector<std::string> Names();

} // namespace Templates
} // namespace varelon
