/*
 * Keeps the node templates of a run in one map by name and builds nodes from them. Instantiate
 * consults the map only when the reference carries no builder of its own, so a name has to be
 * registered by the time it is used, not when the reference is made.
 */
#include "platform/engine/templates.h"

#include "platform/library/run_state.h"

#include <fmt/format.h>

#include <map>

namespace varelon {
namespace {

struct TemplateTable {
    std::map<std::string, NodeBuilder> builders;
};

const NodeBuilder& RegisteredBuilder(const std::string& name) {
    const auto& builders = RunState<TemplateTable>().builders;
    const auto found = builders.find(name);
    if (found == builders.end()) throw std::logic_error(fmt::format("There is no template \"{}\".", name));
    // Map entries do not move, so this reference survives a builder that registers further
    // templates.
    return found->second;
}

} // namespace

Node& TemplateRef::Instantiate(Node& parent, const NodeBuilder& adjust) const {
    const NodeBuilder& builder = build ? build : RegisteredBuilder(name);
    return parent.AddChild(name, [&](Node& node) {
        builder(node);
        if (adjust) adjust(node);
    });
}

void Templates::Register(std::string name, NodeBuilder build) {
    // The name is copied, not moved, because the message below still needs it.
    if (!RunState<TemplateTable>().builders.emplace(name, std::move(build)).second) {
        throw std::logic_error(fmt::format("The template \"{}\" is registered twice.", name));
    }
}

std::vector<std::string> Templates::Names() {
    std::vector<std::string> names;
    for (const auto& [name, builder] : RunState<TemplateTable>().builders) {
        names.push_back(name);
    }
    return names;
}

} // namespace varelon
