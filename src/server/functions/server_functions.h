#pragma once

#include "server/function_registry.h"

#include <string>
#include <string_view>

namespace varelon::server {

/// Adds every function that the game calls, by its name ("Levels-ReportScore"), to the registry, together
/// with what a deleted user leaves behind.
void RegisterServerFunctions(FunctionRegistry& registry);

// The families, each in a file of its own.
void RegisterAccountFunctions(FunctionRegistry& registry);
void RegisterPlayerFunctions(FunctionRegistry& registry);
void RegisterFriendFunctions(FunctionRegistry& registry);
void RegisterHeartFunctions(FunctionRegistry& registry);
void RegisterLevelFunctions(FunctionRegistry& registry);
void RegisterParcelFunctions(FunctionRegistry& registry);
void RegisterStoreFunctions(FunctionRegistry& registry);
void RegisterUtilityFunctions(FunctionRegistry& registry);
void RegisterAdFunctions(FunctionRegistry& registry);
void RegisterImageFunctions(FunctionRegistry& registry);

/// Where the server notes a player's friends, beside the list that their client reads.
std::string FriendsNotePath(std::string_view playerId);

} // namespace varelon::server
