#pragma once

namespace varelon {

class Kit;
class MainMenu;

/// Where a player's complaint goes: the support form's address, and the review prompt's.
constexpr const char* kSupportAddress = "support@varelon-pomtrix.example";

/// The panels of the map's options and inventory buttons: options with the support form and the credits,
/// the inventory with its charms, items and wallpapers, and the charm selection and information.
void BuildOptionsPanels(Kit& kit, MainMenu& menu);

/// The entries of their lists.
void RegisterOptionsTemplates();

} // namespace varelon
