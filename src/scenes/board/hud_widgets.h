#pragma once

#include "scenes/kit/kit.h"

namespace varelon {

class BoonsparkDisplay;
class EnemyHealthDisplay;
class EnemyTurnDisplay;
class PlayerAbilityButton;
class PremiumItemDisplay;

/// The looks of the power controls of the board's heads-up display. Each returns its widget unplaced, with
/// its component (`PremiumItemDisplay`, `BoonsparkDisplay`, ...) on the returned node and its parts wired.

/// The three boosters that are tapped during a level, each in its slot with its count, and a cover for levels
/// that allow none.
Widget<> BoosterBar(Kit& kit, PremiumItemDisplay& display);

/// The charm's portrait in a ring that fills with its charge, and the charge in numbers below.
Widget<> CharmGauge(Kit& kit, BoonsparkDisplay& display);

/// The friendly hero's ability, whose face shows how many uses are left.
Widget<> AbilityButton(Kit& kit, PlayerAbilityButton& ability);

/// The enemy's health meter with the icons of the colours that hit it harder.
Widget<> EnemyHealthMeter(Kit& kit, EnemyHealthDisplay& display);

/// The enemy's portrait and the moves left before it acts.
Widget<> EnemyTurnCounter(Kit& kit, EnemyTurnDisplay& display);

/// The effects that the controls above make by name.
void RegisterHudWidgetTemplates();

} // namespace varelon
