/*
 * Builds two sheets of labelled pictures for screenshots. Both lay a faint dimmer, centre a frame
 * on it and hand that frame to AddCharmRows, which turns the fixed charm table into wells of icons
 * with captions. The second sheet first fills the frame with enemy faces, so the charms follow
 * below with smaller icons and tighter spacing.
 */
#include "screenshots/charm_samples.h"

#include "scenes/board/enemy_looks.h"
#include "scenes/kit/kit.h"

#include <algorithm>
#include <span>
#include <string>

namespace varelon {

namespace {

struct Charm {
    const char* art;
    const char* name;
};

// The inner size is fixed at seven, and the last row names six charms, so its seventh entry is
// zero-filled and has null pointers for art and name. A new charm can take that place; an eighth
// in a row does not compile.
constexpr Charm kCharmRows[][7] = {
    {{"spotwing", "Spotwing"},
     {"signara", "Signara"},
     {"silento", "Silento"},
     {"corvel", "Corvel"},
     {"hummex", "Hummex"},
     {"sabrath", "Sabrath"},
     {"mordarro", "Mordarro"}},
    {{"fizzwick", "Fizzwick"},
     {"prowlet", "Prowlet"},
     {"kitsel", "Kitsel"},
     {"mirrax", "Mirrax"},
     {"shellon", "Shellon"},
     {"sandkhan", "Sandkhan"},
     {"patrolex", "Patrolex"}},
    {{"selvane", "Selvane"},
     {"galethra", "Galethra"},
     {"coovet", "Coovet"},
     {"spotwingholiday", "Spotwing Holiday"},
     {"dreadmire", "Dreadmire"},
     {"perfumina", "Perfumina"}},
};

/// The charms' icons with their names, a well a row.
void AddCharmRows(Kit& kit, const Widget<VerticalLayout>& sheet, float iconSize, float spacing) {
    for (const auto& names : kCharmRows) {
        const auto row = kit.Row({}, spacing);
        for (const Charm& charm : names) {
            // Skips the zero-filled end of a short row before the null art reaches the string
            // concatenation below.
            if (!charm.art) continue;
            const auto cell = kit.Column({}, 6);
            cell.Add(kit.Icon(std::string("charms/") + charm.art + "/icon", iconSize));
            cell.Add(kit.Text(charm.name, Theme::kCaption));
            row.Add(cell);
        }
        sheet.Add(kit.Well({row}));
    }
}

} // namespace

void BuildCharmSheet(Kit& kit) {
    kit.Box("Dimmer").Stretch().With<Image>(Theme::kDimmer.WithAlpha(0.3f));
    const auto sheet = kit.Frame("Charms", 1600).At(Align::kCenter, {0, 0});
    AddCharmRows(kit, sheet, 160, 28);
}

void BuildPowersSheet(Kit& kit) {
    kit.Box("Dimmer").Stretch().With<Image>(Theme::kDimmer.WithAlpha(0.3f));
    const auto sheet = kit.Frame("Enemies and charms", 1700).At(Align::kCenter, {0, 0});
    const std::span<const EnemyLook> looks = EnemyLooks();
    // Steps through the looks eight at a time. With 20 looks the rows start at 0, 8 and 16, and
    // std::min ends the last one at 20 instead of 24. With no looks, no row is made.
    for (std::size_t first = 0; first < looks.size(); first += 8) {
        const auto row = kit.Row({}, 14);
        for (std::size_t i = first; i < std::min(first + 8, looks.size()); ++i) {
            const auto round = kit.Picture("ui/round/purple").Size({176, 176});
            round.Add(kit.Icon("enemies/" + std::string(looks[i].name), 150).At(Align::kCenter, {0, 4}));
            row.Add(round);
        }
        sheet.Add(row);
    }
    AddCharmRows(kit, sheet, 128, 22);
}

} // namespace varelon
