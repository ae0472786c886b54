#include "screenshots/charm_samples.h"

#include "scenes/kit/kit.h"

#include <string>

namespace varelon {

void BuildCharmSheet(Kit& kit) {
    kit.Box("Dimmer").Stretch().With<Image>(Theme::kDimmer.WithAlpha(0.3f));

    struct Charm {
        const char* art;
        const char* name;
    };
    const Charm rows[][7] = {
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
    const auto sheet = kit.Frame("Charms", 1600).At(Align::kCenter, {0, 0});
    for (const auto& names : rows) {
        const auto row = kit.Row({}, 28);
        for (const Charm& charm : names) {
            if (!charm.art) continue;
            const auto cell = kit.Column({}, 6);
            cell.Add(kit.Icon(std::string("charms/") + charm.art + "/icon", 160));
            cell.Add(kit.Text(charm.name, Theme::kCaption));
            row.Add(cell);
        }
        sheet.Add(kit.Well({row}));
    }
}

} // namespace varelon
