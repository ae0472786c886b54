/*
 * Copies the fonts named in fonts.json to the output and records them in the run, where the text
 * step later finds them for its glyph check.
 */
#include "packer/source_fields.h"
#include "packer/steps.h"

namespace varelon {

void PackFonts(PackRun& run) {
    const auto list = run.sources.Find("fonts.json");
    if (!list) return;

    list->Blame([&] {
        const Json document = Json::Parse(list->Text());
        const JsonReader fonts = StrictReader(document);
        for (const auto& [name, _] : fonts.AsObject()) {
            CheckPlainName(name);
            const JsonReader path = fonts.Member(name);
            // A relative path starts at the folder of fonts.json, while an absolute one replaces
            // that folder altogether, so a font installed on the system can be named.
            const std::filesystem::path file = list->path.parent_path() / path.AsString();
            if (!std::filesystem::is_regular_file(file)) {
                path.Fail(fmt::format("there is no {}; install the package that has it", file.string()));
            }

            run.output.Copy("media/fonts/" + name + ".ttf", file);
            run.fonts[name] = file;
            run.catalogue.AddName("font", name);
        }
    });
}

} // namespace varelon
