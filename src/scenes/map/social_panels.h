#pragma once

namespace varelon {

class Kit;
class MainMenu;
class MacaronBoxPanel;
class Node;

/// The friends, mailbox and profile panels over the map, the three picture-choice panels (which nothing opens
/// yet), and the rewards panel of the daily gift and the parcels, with its row of login-streak days.
void BuildSocialPanels(Kit& map, MainMenu& menu);

/// The map's buttons to the friends and the mailbox, with its count of unseen mail, and the daily gift.
Node& SocialButtons(Kit& kit, MainMenu& menu);

/// The rows of the friends and mailbox lists.
void RegisterSocialTemplates();

} // namespace varelon
