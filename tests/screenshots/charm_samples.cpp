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
    const Charm rows[][6] = {
        {{"spotwing", "Spotwing"},
         {"corvel", "Corvel"},
         {"hummex", "Hummex"},
         {"sabrath", "Sabrath"},
         {"mordarro", "Mordarro"},
         {"signara", "Signara"}},
        {{"fizzwick", "Fizzwick"},
         {"kitsel", "Kitsel"},
         {"mirrax", "Mirrax"},
         {"shellon", "Shellon"},
         {"sandkhan", "Sandkhan"},
         {"silento", "Silento"}},
        {{"patrolex", "Patrolex"},
         {"coovet", "Coovet"},
         {"spotwingholiday", "Spotwing Holiday"},
         {"dreadmire", "Dreadmire"},
         {"perfumina", "Perfumina"},
         {"prowlet", "Prowlet"}},
        {{"selvane", "Selvane"}, {"galethra", "Galethra"}},
    };
    const auto sheet = kit.Frame("Charms", 1500).At(Align::kCenter, {0, 0});
    for (const auto& names : rows) {
        const auto row = kit.Row({}, 36);
        for (const Charm& charm : names) {
            if (!charm.art) continue;
            const auto cell = kit.Column({}, 6);
            cell.Add(kit.Icon(std::string("charms/") + charm.art + "/icon", 190));
            cell.Add(kit.Text(charm.name, Theme::kCaption));
            row.Add(cell);
        }
        sheet.Add(kit.Well({row}));
    }
}

} // namespace varelon
