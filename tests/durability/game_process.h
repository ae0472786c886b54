#pragma once

#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>
#include <sys/wait.h>

namespace varelon {

/// One line that the game's process wrote: its first word, and the rest.
struct GameLine {
    std::string kind;
    std::string rest;
};

/// A program of the game's, run as a process of its own, whose standard output the test reads line by line
/// and which it may kill outright. Its standard error goes to the same place.
class GameProcess {
public:
    GameProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments);
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;
    /// Kills it if it still runs.
    ~GameProcess();

    /// The next line; nothing once the deadline has passed, the program has ended, or it has said nothing
    /// for that long.
    std::optional<GameLine> ReadLine(std::optional<std::chrono::steady_clock::time_point> deadline,
                                     std::chrono::seconds silence);

    /// Reads what it writes until then; false if it ended before.
    bool RunsUntil(std::chrono::steady_clock::time_point deadline);

    /// Everything it has written so far.
    const std::string& Said() const {
        return said;
    }

    /// The rest of its last SENT line.
    const std::string& LastSent() const {
        return lastSent;
    }

    /// Answers the status that waitpid gives.
    int Kill(int signal);

    /// Waits for it to end by itself, and answers its exit code, or -1 when a signal ended it.
    int Wait();

    pid_t Id() const {
        return pid;
    }

private:
    pid_t pid = 0;
    int output = -1;
    std::string buffer;
    std::string said;
    std::string lastSent;
};

/// The program that plays the game through its own handlers, beside this test's.
std::filesystem::path PlayerProgram();

/// What SQLite's integrity check says of the store in that file: "ok" when all is well.
std::string StoreCheck(const std::filesystem::path& file);

} // namespace varelon
