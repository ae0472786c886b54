/*
 * Creates a unique folder under the system's temporary directory and deletes it recursively on
 * destruction.
 */
#include "support/temp_folder.h"

#include <cstdlib>
#include <system_error>

namespace varelon {

TempFolder::TempFolder() {
    std::string pattern = std::filesystem::temp_directory_path() / "varelon-test-XXXXXX";
    // mkdtemp overwrites the six X's in place, so pattern then holds the real path.
    if (!mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), pattern);
    path = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

} // namespace varelon
