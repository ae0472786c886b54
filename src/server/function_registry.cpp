/*
 * Looks server functions up by name, and separately keeps the clean-ups for deleted users, run in
 * the order they were added.
 */
#include "server/function_registry.h"

#include <stdexcept>

namespace varelon::server {

void FunctionRegistry::Add(std::string name, FunctionBody body, FunctionOptions options) {
    // Without this check, emplace would silently keep the earlier function.
    if (functions.contains(name))
        throw std::logic_error("The server function " + name + " is registered twice.");
    functions.emplace(std::move(name), RegisteredFunction{std::move(body), options});
}

// Null for an unknown name; otherwise the pointer survives later additions, as std::map never
// moves its entries.
const RegisteredFunction* FunctionRegistry::Find(std::string_view name) const {
    const auto found = functions.find(name);
    return found == functions.end() ? nullptr : &found->second;
}

void FunctionRegistry::OnUserDeleted(
    std::function<void(RecordTransaction& records, std::string_view uid, std::string_view playerId)>
        cleanUp) {
    cleanUps.push_back(std::move(cleanUp));
}

void FunctionRegistry::CleanUpDeletedUser(RecordTransaction& records, std::string_view uid,
                                          std::string_view playerId) const {
    // One that throws stops those after it.
    for (const auto& cleanUp : cleanUps)
        cleanUp(records, uid, playerId);
}

} // namespace varelon::server
