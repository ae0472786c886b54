// Plays the game with the seeded random player for as long as it is told, on several processes, and says
// which seed and step repeat each fault that it meets.
//
//     varelon-soak --seconds 600 --jobs 3      seeds 1, 2, 3... until the time is up
//     varelon-soak --seed 17 [--steps 80]      that run alone, in this process, saying each step

#include "soak/soak_player.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves it to the program to declare this. Launch hands it on, so that a child run sees the
// same environment as its parent.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// What PlayMany remembers of a process until waitpid reports its end. The killed mark keeps a
// stuck run from being signalled again at each later poll.
struct Child {
    std::uint64_t seed = 0;
    fs::path output;
    Clock::time_point started = Clock::now();
    bool killed = false;
};

// Real time since the launch of one child, whatever its --steps. A run played alone with --seed
// has no such limit.
constexpr auto kLongestRun = std::chrono::minutes(10);

std::string ReadAll(const fs::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Starts this same program for one seed, so that a crash ends that process and not the whole soak.
// The path is used as it stands, without a search of PATH, and the caller must reap the returned
// pid.
pid_t Launch(const std::string& self, std::uint64_t seed, int steps, const fs::path& output) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    // Comes after the file is opened as stdout, so that both streams share one file and one write
    // position. The other way round, stderr would still go to the parent's.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    const std::string seedText = std::to_string(seed);
    const std::string stepsText = std::to_string(steps);
    std::vector<std::string> words = {self, "--seed", seedText, "--steps", stepsText, "--quiet"};
    // These pointers lead into the strings of words, which must neither grow nor go away before
    // the spawn returns.
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn returns the error number instead of setting errno, so the message is made from
    // the returned value.
    const int failed = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0)
        throw std::runtime_error(fmt::format("Cannot start {}: {}", self, std::strerror(failed)));
    return pid;
}

// The result becomes the exit status that PlayMany judges a child by: 0 for no fault, 1 for a
// fault. Quiet or not, the fault is printed, as the parent shows it from the child's output.
int PlayOne(std::uint64_t seed, int steps, bool quiet) {
    const auto fault = varelon::PlaySoak({.seed = seed, .steps = steps, .verbose = !quiet});
    if (!fault) {
        if (!quiet)
            std::printf("Seed %llu: %d steps, no fault.\n", static_cast<unsigned long long>(seed), steps);
        return 0;
    }
    std::printf("%s\n", varelon::Describe(*fault).c_str());
    return 1;
}

// Keeps up to jobs children running, one seed each, and polls for the ones that end. Exceptions
// from Launch pass through to main.
int PlayMany(const std::string& self, double seconds, int jobs, int steps, std::uint64_t firstSeed) {
    const fs::path folder = fs::temp_directory_path() / fmt::format("varelon-soak-{}", getpid());
    fs::create_directories(folder);
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    std::map<pid_t, Child> running;
    std::uint64_t next = firstSeed;
    int runs = 0;
    std::vector<std::string> faults;

    const auto progress = [&] {
        const double left = std::max(0.0, std::chrono::duration<double>(end - Clock::now()).count());
        // Rewrites one line of stderr by way of the carriage return; stdout is left to the
        // summary. As next is the seed still to come, three launches from seed 1 leave it at 4 and
        // show 1-3.
        std::fprintf(stderr, "\r[soak] %d runs of %d steps, seeds %llu-%llu, %zu faults, %.0f s left   ",
                     runs, steps, static_cast<unsigned long long>(firstSeed),
                     static_cast<unsigned long long>(next - 1), faults.size(), left);
    };

    while (true) {
        // The deadline stops new launches but not the runs under way, so the whole may last longer
        // than seconds by the length of a run.
        while (static_cast<int>(running.size()) < jobs && Clock::now() < end) {
            const fs::path output = folder / fmt::format("seed-{}.txt", next);
            running.emplace(Launch(self, next, steps, output), Child{.seed = next, .output = output});
            ++next;
        }
        if (running.empty()) break;
        progress();
        int status = 0;
        // Does not block: 0 means that children exist but none has ended, and a negative result
        // ends the loop.
        const pid_t done = waitpid(-1, &status, WNOHANG);
        if (done < 0) break;
        if (done == 0) {
            // A run that goes on far longer than its steps take is stuck in a loop of its own.
            for (auto& [pid, child] : running) {
                if (Clock::now() - child.started > kLongestRun && !child.killed) {
                    std::fprintf(stderr, "\n---- seed %llu runs for too long: stopped\n",
                                 static_cast<unsigned long long>(child.seed));
                    // The child stays in the map until waitpid reports its death by signal, which
                    // then counts as a fault like any other.
                    kill(pid, SIGABRT);
                    child.killed = true;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            continue;
        }
        const auto found = running.find(done);
        if (found == running.end()) continue;
        // Copied, because the erase below destroys the entry, while its seed and output path are
        // still needed.
        const Child child = found->second;
        running.erase(found);
        ++runs;
        const bool clean = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (!clean) {
            std::string said = ReadAll(child.output);
            // The tail holds the report: the seed and step, or the sanitizer's account and then the seed.
            constexpr std::size_t kTail = 6000;
            if (said.size() > kTail) said = "..." + said.substr(said.size() - kTail);
            const std::string how = WIFSIGNALED(status) ? fmt::format("killed by signal {}", WTERMSIG(status))
                                                        : fmt::format("exit {}", WEXITSTATUS(status));
            std::fprintf(stderr, "\n---- seed %llu failed (%s)\n%s\n",
                         static_cast<unsigned long long>(child.seed), how.c_str(), said.c_str());
            faults.push_back(fmt::format("seed {} ({}): make soak SEED={}", child.seed, how, child.seed));
        }
        fs::remove(child.output);
    }
    progress();
    std::fprintf(stderr, "\n");
    fs::remove_all(folder);
    for (const std::string& fault : faults)
        std::printf("FAULT %s\n", fault.c_str());
    std::printf("%d runs, %zu faults.\n", runs, faults.size());
    return faults.empty() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app("Plays the game at random, looking for crashes, errors and dead ends.");
    double seconds = 60;
    int jobs = 3;
    int steps = 300;
    std::uint64_t seed = 0;
    std::uint64_t firstSeed = 1;
    bool quiet = false;
    app.add_option("--seconds", seconds, "How long to play, in all");
    // With no jobs nothing would be launched, and PlayMany would leave its loop at once with no
    // runs and no faults.
    app.add_option("--jobs", jobs, "Runs side by side")->check(CLI::PositiveNumber);
    app.add_option("--steps", steps, "Steps of each run")->check(CLI::PositiveNumber);
    app.add_option("--seed", seed, "Plays this seed alone, saying each step");
    app.add_option("--first-seed", firstSeed, "The seed of the first run");
    app.add_flag("--quiet", quiet, "Says nothing but the fault");
    CLI11_PARSE(app, argc, argv);

    try {
        // Zero stands for no --seed given.
        if (seed != 0) return PlayOne(seed, steps, quiet);
        // The resolved path of the running program lets the children start from it whatever name
        // or folder it was called from.
        return PlayMany(fs::canonical("/proc/self/exe").string(), seconds, jobs, steps, firstSeed);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s\n", failure.what());
        return 2;
    }
}
