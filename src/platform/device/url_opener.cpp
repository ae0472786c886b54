/*
 * Checks a URL and then hands it either to a replacement function or to the desktop's `xdg-open`.
 * The check comes first, so a replacement receives only URLs that passed. The replacement and the
 * list of started helpers are both kept in the run's state.
 */
#include "platform/device/url_opener.h"

#include "platform/library/log.h"
#include "platform/library/run_state.h"
#include "platform/library/text/strings.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <system_error>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace varelon {
namespace {

class Desktop {
public:
    // Each call first collects helpers that have ended: waitpid gives 0 for one still running,
    // which stays listed, and anything else removes it. The URL is taken by value because the
    // argument array needs writable characters.
    bool Open(std::string url) {
        // A helper can live as long as the browser it starts, so it is collected later instead of waited for.
        std::erase_if(helpers, [](pid_t helper) { return waitpid(helper, nullptr, WNOHANG) != 0; });

        std::string program = "xdg-open";
        const std::array<char*, 3> arguments{program.data(), url.data(), nullptr};
        pid_t helper = 0;
        // Returns the error number itself instead of setting errno. Success means that the helper
        // started, not that a page was shown.
        if (const int error =
                posix_spawnp(&helper, program.c_str(), nullptr, nullptr, arguments.data(), environ)) {
            Log::Warning("[OpenUrl] Cannot start {}: {}", program, std::generic_category().message(error));
            return false;
        }

        helpers.push_back(helper);
        return true;
    }

private:
    std::vector<pid_t> helpers;
};

struct Replacement {
    std::function<void(const std::string&)> opener;
};

bool IsSafeToOpen(std::string_view url) {
    // The characters are taken as unsigned because iscntrl is undefined for negative values.
    if (std::ranges::any_of(url, [](unsigned char character) { return std::iscntrl(character); }))
        return false;

    const std::string lower = ToLower(url);
    return lower.starts_with("http://") || lower.starts_with("https://") || lower.starts_with("mailto:");
}

} // namespace

bool OpenUrl(const std::string& url) {
    if (!IsSafeToOpen(url)) {
        Log::Warning("[OpenUrl] Refused {:?}: only http, https and mailto links are opened", url);
        return false;
    }

    const auto& replacement = RunState<Replacement>().opener;
    if (!replacement) return RunState<Desktop>().Open(url);

    replacement(url);
    return true;
}

void ReplaceUrlOpener(std::function<void(const std::string& url)> opener) {
    // An empty function brings the desktop back.
    RunState<Replacement>().opener = std::move(opener);
}

} // namespace varelon
