// Plays every level of the map many times with the developers' bot and reports how each one plays.

#include "balance/balance_report.h"
#include "balance/level_runner.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace varelon {
namespace {

// Goes to the standard output for --help and to the error output after unusable arguments. The
// defaults it names repeat those of Options and have to change with them.
constexpr std::string_view kUsage =
    R"(Usage: varelon-balance [--seeds N] [--levels LIST] [--jobs N] [--out FILE]

Plays each level of the map with the bot on the real board, N seeds each (30 unless told), on as many
processes as there are cores, prints a table and writes the same as a JSON list (build/balance.json unless
told). LIST picks levels by name or number, apart by commas or spaces. It ends with 1 when a level could not
be played to its end, and names the level and the seed.
)";

struct Options {
    int seeds = 30;
    std::string levels;
    // hardware_concurrency may answer 0 when it cannot tell, and at least one process is needed.
    int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::filesystem::path out = "build/balance.json";
};

// The whole text has to be the number: 12x, 0, -3, an empty text and a value too large for an int
// all throw.
int Whole(std::string_view text, std::string_view what) {
    int value = 0;
    const auto [past, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (fault != std::errc() || past != text.data() + text.size() || value < 1)
        throw std::invalid_argument(fmt::format("{} wants a whole number above 0, not \"{}\".", what, text));
    return value;
}

// Takes the words in pairs, an option and its value, apart from --help, which ends the program at
// once. An option given twice keeps the later value.
Options Parse(int argc, char** argv) {
    Options options;
    for (int at = 1; at < argc; ++at) {
        const std::string_view word = argv[at];
        if (word == "--help" || word == "-h") {
            std::cout << kUsage;
            std::exit(0);
        }
        if (at + 1 >= argc) throw std::invalid_argument(fmt::format("{} wants a value.", word));
        const std::string_view value = argv[++at];
        if (word == "--seeds") {
            options.seeds = Whole(value, word);
        } else if (word == "--levels") {
            options.levels = value;
        } else if (word == "--jobs") {
            options.jobs = Whole(value, word);
        } else if (word == "--out") {
            options.out = value;
        } else {
            throw std::invalid_argument(fmt::format("There is no option {}.", word));
        }
    }
    return options;
}

// The level is an index into the chosen levels, not its number on the map.
struct Job {
    std::size_t level = 0;
    std::uint64_t seed = 0;
};

/// The outcome of a game as one line: its job, then the fields, the error last.
std::string Encode(std::size_t job, const GameOutcome& outcome) {
    // A line break ends an answer, so one inside the error would split the answer in two.
    std::string error = outcome.error;
    std::ranges::replace(error, '\n', ' ');
    return fmt::format("{} {} {} {} {} {} {}\n", job, outcome.won ? 1 : 0, outcome.movesLeft, outcome.score,
                       outcome.stars, outcome.movesMade, error);
}

// Reads back what Encode wrote: "7 1 5 1200 2 18 " is job 7, won with 5 moves left, a score of
// 1200, 2 stars and 18 moves made, without an error. Throws when one of the numbers is missing.
std::pair<std::size_t, GameOutcome> Decode(const std::string& line) {
    std::istringstream in(line);
    std::size_t job = 0;
    int won = 0;
    GameOutcome outcome;
    in >> job >> won >> outcome.movesLeft >> outcome.score >> outcome.stars >> outcome.movesMade;
    if (!in) throw std::runtime_error(fmt::format("A worker wrote \"{}\".", line));
    outcome.won = won != 0;
    // The error is the rest of the line, spaces included, which is why it comes last. With nothing
    // behind the blank this read fails and the error stays empty, so the stream has to be checked
    // before it.
    std::getline(in >> std::ws, outcome.error);
    return {job, outcome};
}

/// A worker reads the number of a job a line and answers with its outcome, until its input closes.
[[noreturn]] void Work(const std::vector<MapLevel>& levels, const std::vector<Job>& jobs, int input,
                       int output) {
    std::optional<LevelRunner> runner;
    FILE* in = fdopen(input, "r");
    char* line = nullptr;
    std::size_t capacity = 0;
    int status = 0;
    while (getline(&line, &capacity, in) > 0) {
        const std::size_t index = std::strtoull(line, nullptr, 10);
        const Job& job = jobs.at(index);
        GameOutcome outcome;
        try {
            if (!runner) runner.emplace();
            outcome = runner->Play(levels[job.level], job.seed);
        } catch (const std::exception& failure) {
            // Play reports a game's failure in the outcome and the worker goes on. What escapes
            // Play lands here, and the worker ends after this answer.
            outcome.error = fmt::format("the game could not start: {}", failure.what());
            status = 1;
        }
        const std::string answer = Encode(index, outcome);
        if (write(output, answer.data(), answer.size()) != static_cast<ssize_t>(answer.size())) break;
        if (status != 0) break;
    }
    std::free(line);
    // _Exit runs no destructors and no exit handlers, so the child does not carry out those it
    // inherited from the parent; the runner has to be dropped by hand.
    runner.reset();
    std::_Exit(status);
}

// A worker as the parent sees it: input is the end that jobs are written to, output the end that
// answers are read from, and -1 marks either as closed.
struct Worker {
    pid_t pid = 0;
    int input = -1;
    int output = -1;
    // The start of an answer whose line break has not arrived yet.
    std::string buffer;
    // The game under way. If it is still set when the process ends, that game was never answered.
    std::optional<std::size_t> job;
    std::optional<std::size_t> lastLevel;
};

// Rounds to whole seconds before it splits them, so 59.6 becomes "1m 00s" and not "60s".
std::string Span(double seconds) {
    const auto whole = static_cast<long>(seconds + 0.5);
    return whole >= 60 ? fmt::format("{}m {:02}s", whole / 60, whole % 60) : fmt::format("{}s", whole);
}

// Spreads the jobs over forked processes and gathers their outcomes. Give writes the index of a
// job to a worker, Run waits for answers, and Read records each and gives out the next job. When
// nothing is waiting, Give closes the worker's input, the worker ends, and its closed pipe leads
// Read to End. The levels and jobs are held by reference and have to outlive the pool. Run is good
// for one call, as it moves the outcomes out.
class Pool {
public:
    Pool(const std::vector<MapLevel>& levels, const std::vector<Job>& jobs, int count)
        : levels(levels), jobs(jobs), outcomes(jobs.size()) {
        // Indices join their queue in rising order, so the games of a level are handed out by
        // rising seed. The outcomes already have their full size, since answers arrive in no fixed
        // order.
        for (std::size_t index = 0; index < jobs.size(); ++index)
            waiting[jobs[index].level].push_back(index);
        for (int made = 0; made < count; ++made)
            Start();
    }

    /// Every job's outcome, in the order of the jobs.
    std::vector<GameOutcome> Run() {
        const auto start = std::chrono::steady_clock::now();
        for (Worker& worker : workers)
            Give(worker);
        while (std::ranges::any_of(workers, [](const Worker& w) { return w.output >= 0; })) {
            // Built anew each round, because workers end and fresh ones join.
            std::vector<pollfd> watched;
            for (const Worker& worker : workers) {
                if (worker.output >= 0) watched.push_back({worker.output, POLLIN, 0});
            }
            // Waits without a time limit. A wait that fails, for instance when a signal breaks it,
            // is tried again.
            if (poll(watched.data(), watched.size(), -1) < 0) continue;
            for (Worker& worker : workers) {
                const auto found = std::ranges::find(watched, worker.output, &pollfd::fd);
                // A hang-up is reported too, although only POLLIN was asked for, and that is how
                // the end of a worker gets noticed.
                if (found != watched.end() && found->revents != 0) Read(worker);
            }
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            Progress(seconds);
        }
        if (isatty(STDERR_FILENO) != 0) std::cerr << '\n';
        elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        return std::move(outcomes);
    }

    double Elapsed() const {
        return elapsed;
    }

private:
    void Start() {
        int toWorker[2];
        int fromWorker[2];
        if (pipe(toWorker) != 0 || pipe(fromWorker) != 0) throw std::runtime_error("No pipe could be made.");
        // The child starts with a copy of whatever is still buffered, which could then be printed
        // twice.
        std::cout.flush();
        std::cerr.flush();
        const pid_t pid = fork();
        if (pid < 0) throw std::runtime_error("No worker could be started.");
        if (pid == 0) {
            close(toWorker[1]);
            close(fromWorker[0]);
            // The child inherits the parent's ends of the other workers' pipes. If it kept one of
            // their inputs open, that worker would not see its input close and would not end.
            for (const Worker& other : workers) {
                close(other.input);
                close(other.output);
            }
            // Work does not return, so the child never runs the parent's lines below. The fork
            // gave it a copy of the levels and jobs, so an index is enough to name a game.
            Work(levels, jobs, toWorker[0], fromWorker[1]);
        }
        // With the write end of fromWorker still open here, reading would never report that the
        // worker is gone.
        close(toWorker[0]);
        close(fromWorker[1]);
        workers.push_back({.pid = pid, .input = toWorker[1], .output = fromWorker[0]});
    }

    /// The next game of the level that the worker has open, else of the level with the most left.
    std::optional<std::size_t> Next(const Worker& worker) {
        auto from = waiting.end();
        if (worker.lastLevel) from = waiting.find(*worker.lastLevel);
        if (from == waiting.end() || from->second.empty()) {
            // Between equals max_element takes the first. With three levels of 30 games each, the
            // first worker gets level 0, which leaves 29 there, and the second gets level 1.
            from =
                std::ranges::max_element(waiting, {}, [](const auto& level) { return level.second.size(); });
        }
        if (from == waiting.end() || from->second.empty()) return std::nullopt;
        const std::size_t job = from->second.front();
        from->second.pop_front();
        return job;
    }

    void Give(Worker& worker) {
        worker.job = Next(worker);
        // Closing the input ends the worker's loop. The job is empty by then, so End takes the
        // exit for a regular one.
        if (!worker.job) {
            if (worker.input >= 0) close(worker.input);
            worker.input = -1;
            return;
        }
        worker.lastLevel = jobs[*worker.job].level;
        const std::string line = fmt::format("{}\n", *worker.job);
        if (write(worker.input, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
            close(worker.input);
            worker.input = -1;
        }
    }

    // One read may bring half an answer or several. "7 1 5 12" stays in the buffer until "00 2 18"
    // and its line break complete the line.
    void Read(Worker& worker) {
        char chunk[4096];
        const ssize_t got = read(worker.output, chunk, sizeof chunk);
        if (got <= 0) return End(worker);
        worker.buffer.append(chunk, static_cast<std::size_t>(got));
        for (std::size_t end = worker.buffer.find('\n'); end != std::string::npos;
             end = worker.buffer.find('\n')) {
            const std::string line = worker.buffer.substr(0, end);
            worker.buffer.erase(0, end + 1);
            auto [job, outcome] = Decode(line);
            Record(job, std::move(outcome));
            worker.job.reset();
            Give(worker);
        }
    }

    void End(Worker& worker) {
        close(worker.output);
        worker.output = -1;
        if (worker.input >= 0) close(worker.input);
        worker.input = -1;
        int status = 0;
        // Fetches the exit status, which also lets the system forget the ended process.
        waitpid(worker.pid, &status, 0);
        if (!worker.job) return;
        const std::string how = WIFSIGNALED(status) ? fmt::format("was killed by signal {}", WTERMSIG(status))
                                                    : fmt::format("ended with {}", WEXITSTATUS(status));
        // The game is recorded as failed and not dealt out again, so a game that brings down its
        // process does so once. It still counts as done, which keeps the progress right.
        Record(*worker.job, GameOutcome{.error = fmt::format("the game's process {} during the game", how)});
        // Its place is taken by a fresh one, for the games that are left.
        worker.job.reset();
        if (std::ranges::any_of(waiting, [](const auto& level) { return !level.second.empty(); })) {
            Start();
            Give(workers.back());
        }
    }

    void Record(std::size_t job, GameOutcome outcome) {
        if (!outcome.error.empty()) ++failed;
        outcomes[job] = std::move(outcome);
        ++done;
    }

    /// On a terminal, one line that is written over; elsewhere a line at each tenth of the games.
    void Progress(double seconds) {
        const bool terminal = isatty(STDERR_FILENO) != 0;
        // With 900 games a line is due at 90, 180 and so on; with fewer than 10 the maximum keeps
        // the divisor from being 0.
        const std::size_t tenth = std::max<std::size_t>(1, jobs.size() / 10);
        if (!terminal && done % tenth != 0 && done != jobs.size()) return;
        // Run reports after each round, even one in which a worker merely ended, and the same
        // count is not worth a second line.
        if (!terminal && done == shown) return;
        shown = done;
        const double rate = seconds > 0 ? static_cast<double>(done) / seconds : 0;
        const std::size_t left = jobs.size() - done;
        std::string line = fmt::format("\rplayed {}/{} on {} processes, {:.1f} games a second", done,
                                       jobs.size(), workers.size(), rate);
        if (failed > 0) line += fmt::format(", {} failed", failed);
        if (rate > 0 && left > 0)
            line += fmt::format(", about {} left", Span(static_cast<double>(left) / rate));
        // The line begins with a carriage return, which goes back over the old one on a terminal
        // and is cut off elsewhere. The blanks cover what a slightly longer line left behind.
        std::cerr << (terminal ? line + "   " : line.substr(1) + "\n") << std::flush;
    }

    const std::vector<MapLevel>& levels;
    const std::vector<Job>& jobs;
    std::vector<GameOutcome> outcomes;
    // Jobs not yet handed out, by the index of their level. A queue that runs empty stays in the
    // map, so a found entry still has to be checked for games.
    std::map<std::size_t, std::deque<std::size_t>> waiting;
    std::deque<Worker> workers;
    std::size_t done = 0;
    std::size_t failed = 0;
    std::size_t shown = 0;
    double elapsed = 0;
};

int Main(int argc, char** argv) {
    Options options;
    std::vector<MapLevel> levels;
    // Unusable arguments, an unknown level or an unreadable map end with 2, apart from the 1 that
    // stands for games that failed.
    try {
        options = Parse(argc, argv);
        levels = PickLevels(MapLevels(), options.levels);
    } catch (const std::exception& failure) {
        std::cerr << failure.what() << "\n\n" << kUsage;
        return 2;
    }

    std::vector<Job> jobs;
    for (std::size_t level = 0; level < levels.size(); ++level) {
        // Seeds run from 1 for each level, so the same options name the same games in each run.
        for (int seed = 1; seed <= options.seeds; ++seed)
            jobs.push_back({level, static_cast<std::uint64_t>(seed)});
    }
    // A process beyond the number of games would have nothing to play.
    const int processes = std::min<int>(options.jobs, static_cast<int>(jobs.size()));
    std::cerr << fmt::format("Playing {} levels, {} seeds each, on {} processes.\n", levels.size(),
                             options.seeds, processes);
    Pool pool(levels, jobs, processes);
    const std::vector<GameOutcome> outcomes = pool.Run();

    std::vector<LevelSummary> summaries;
    for (std::size_t level = 0; level < levels.size(); ++level) {
        std::vector<PlayedGame> games;
        // The outcomes stand in the order of the jobs, so one index joins a seed to its result.
        for (std::size_t job = 0; job < jobs.size(); ++job) {
            if (jobs[job].level == level) games.push_back({jobs[job].seed, outcomes[job]});
        }
        summaries.push_back(Summarise(levels[level], games));
    }

    std::cout << Table(summaries);
    std::cout << fmt::format("{} games in {} on {} processes: {:.2f} games a second.\n", jobs.size(),
                             Span(pool.Elapsed()), processes,
                             static_cast<double>(jobs.size()) / std::max(pool.Elapsed(), 1e-9));

    // A bare file name has no parent path, and so no folder to make.
    if (!options.out.parent_path().empty()) std::filesystem::create_directories(options.out.parent_path());
    std::ofstream(options.out) << ToJson(summaries).ToPrettyString() << '\n';
    std::cout << fmt::format("Written to {}.\n", options.out.string());

    // Each failure text already begins with its seed, so a line here names the level, its number,
    // the seed and the reason. A single failure is enough for the exit code 1.
    int failures = 0;
    for (const LevelSummary& summary : summaries) {
        for (const std::string& failure : summary.failures) {
            std::cout << fmt::format("{} ({}) could not be played to its end, {}\n", summary.level.name,
                                     summary.level.number, failure);
            ++failures;
        }
    }
    return failures > 0 ? 1 : 0;
}

} // namespace
} // namespace varelon

int main(int argc, char** argv) {
    return varelon::Main(argc, argv);
}
