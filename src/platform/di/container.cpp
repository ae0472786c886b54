/*
 * Makes bound objects on demand and ends their lives in reverse order. A type leads to an Entry,
 * the Entry to a Source, and InstanceOf makes the Source's object once and keeps it; types not
 * bound here are looked up in the parent. Services are also listed in the order they were made,
 * which Close walks backwards.
 */
#include "platform/di/container.h"

#include "platform/library/log.h"
#include "platform/library/scope_exit.h"

#include <fmt/format.h>

namespace varelon {

Container::Container(std::string name, Container* parent) : name(std::move(name)), parent(parent) {
    BindInstance(*this);
}

Container::~Container() {
    Close();
    // Removed one by one from the back, so the last added goes first.
    while (!owned.empty()) {
        owned.pop_back();
    }
}

void Container::CreateEager() {
    // By index: making one instance may bind others.
    for (std::size_t i = 0; i < sources.size(); ++i) {
        if (sources[i]->eager) InstanceOf(*sources[i]);
    }
}

void Container::Close() {
    // One at a time, since a Dispose may be the first to use a lazy service.
    std::vector<Service*> disposed;
    // A service made during a Dispose lands at the back of the list and is disposed next. With A,
    // B and C listed, if C's Dispose makes D, the order is C, D, B, A.
    while (!services.empty()) {
        disposed.push_back(services.back());
        services.pop_back();
        Log::CatchAll("Dispose", [&] { disposed.back()->Dispose(); });
    }
    // EndLife waits until every Dispose has run. A second Close finds the list empty and does
    // nothing.
    for (Service* service : disposed) {
        service->EndLife();
    }
}

Container::Source& Container::AddSource(TypeId type) {
    auto source = std::make_unique<Source>(Source{type});
    AddEntry(type, {source.get(), [](void* instance) { return instance; }});
    return *sources.emplace_back(std::move(source));
}

void Container::AddEntry(TypeId type, Entry entry) {
    if (!entries.emplace(type, entry).second) {
        throw BindingError(fmt::format("{} is bound twice in the context \"{}\".", type.Name(), name));
    }
}

void* Container::InstanceOf(Source& source) {
    if (source.instance) return source.instance;
    if (source.inMaking) {
        throw BindingError(fmt::format("{} is needed to build itself{}. Take one of them as Lazy<>.",
                                       source.type.Name(), DescribeAskers()));
    }

    source.inMaking = true;
    // Resets the flag even when `make` throws, so a later request can try again.
    const ScopeExit done([&] { source.inMaking = false; });
    source.instance = source.make();

    if (Service* service = std::exchange(source.uninitialized, nullptr)) {
        // Listed before Init, so services first made during Init come later in the list and are
        // disposed earlier. The instance is already stored, so a request for it from within Init
        // gets it instead of the error above.
        services.push_back(service);
        service->Init();
    }
    return source.instance;
}

void* Container::Find(TypeId type) {
    const auto found = entries.find(type);
    // A binding here hides the parent's binding for the same type.
    if (found != entries.end()) return found->second.convert(InstanceOf(*found->second.source));
    return parent ? parent->Find(type) : nullptr;
}

void* Container::Require(TypeId type) {
    if (void* instance = Find(type)) return instance;
    throw BindingError(
        fmt::format("Nothing is bound to {} in the context \"{}\"{}.", type.Name(), name, DescribeAskers()));
}

std::string Container::DescribeAskers() {
    std::string text;
    const auto& chain = Root().askers;
    // Starts from the innermost asker: with A asking for B and B for the missing type, the text is
    // "; asked for by B, for A".
    for (auto asker = chain.rbegin(); asker != chain.rend(); ++asker) {
        text += fmt::format("{} {}", text.empty() ? "; asked for by" : ", for", asker->Name());
    }
    return text;
}

Container& Container::Root() {
    return parent ? parent->Root() : *this;
}

// The stack is the root's, so a chain that crosses from child to parent stays whole.
Container::Asking::Asking(Container& container, TypeId type) : askers(container.Root().askers) {
    askers.push_back(type);
}

Container::Asking::~Asking() {
    askers.pop_back();
}

} // namespace varelon
