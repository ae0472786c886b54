// A language table as the game takes it from the server: gzip, then the packed table of keys and texts.
// Damaged bytes throw the table's own error and change nothing; what reads is what the table holds.

#include "content/localization/language_data.h"
#include "fuzz_backend.h"
#include "platform/library/encoding/gzip.h"

#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace varelon;
    // Half the inputs are the packed stream itself, as the server sends it; the rest are its contents.
    Bytes bytes(data, data + size);
    if (size > 0 && data[0] == 0x1f) {
        try {
            bytes = Gunzip(bytes, std::size_t{1} << 20);
        } catch (const GzipError&) {
            return 0;
        }
    }

    LanguageData table;
    table.UpdateValue("$Kept", "kept");
    try {
        table.SetLocData(bytes);
    } catch (const LanguageDataError&) {
        if (!table.Exists("$Kept") || table.LocDictionary().size() != 1) {
            std::fprintf(stderr, "A damaged table changed what was there.\n");
            std::abort();
        }
        return 0;
    }
    for (const auto& [key, text] : table.LocDictionary()) {
        if (!table.Exists(key) || table[key] != text) {
            std::fprintf(stderr, "A key of the table does not read as its text.\n");
            std::abort();
        }
    }
    (void)table.FilterKeys("a");
    return 0;
}
