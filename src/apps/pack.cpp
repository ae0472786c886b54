/*
 * Turns the three required folder options into a `PackOptions`, hands it to `varelon::Pack` and
 * maps the outcome to an exit status.
 */
#include "packer/pack.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

int main(int argc, char** argv) {
    constexpr int kUsageError = 2;

    varelon::PackOptions options;
    CLI::App app("Renders and packs the game's content. docs/content.md describes the sources.");
    app.add_option("--sources", options.sources, "The folder of sources")->required();
    app.add_option("--output", options.output,
                   "Gets Bundles/, media/ and server/; stale files in them are removed")
        ->required();
    app.add_option("--cache", options.cache, "Keeps rendered media between runs")->required();
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // A request for help arrives here too, with code 0; every other parse error ends with 2.
        return app.exit(error) == 0 ? EXIT_SUCCESS : kUsageError;
    }

    try {
        // A count of 0 prints nothing and is still a success.
        if (const int rendered = varelon::Pack(options)) fmt::print("Rendered {} media files\n", rendered);
        return EXIT_SUCCESS;
    } catch (const std::exception& failure) {
        fmt::print(stderr, "{}\n", failure.what());
        return EXIT_FAILURE;
    }
}
