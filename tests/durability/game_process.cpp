/*
 * Starts a child program with its standard output and error joined in one pipe, reads that pipe
 * line by line under a time limit, and ends or reaps the child. ReadLine does all the reading, and
 * RunsUntil just calls it until nothing more comes. Kill and Wait both reap the child and set pid
 * to 0, so whichever comes first settles its status. StoreCheck stands apart and opens a database
 * file read-only.
 */
#include "durability/game_process.h"

#include <sqlite3.h>

#include <cerrno>
#include <stdexcept>
#include <system_error>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace varelon {

GameProcess::GameProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments) {
    std::vector<std::string> words = {program.string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    // execv needs the null at the end, and the pointers stay good only while words is alive and
    // unchanged.
    argv.push_back(nullptr);

    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) throw std::system_error(errno, std::generic_category(), "pipe");
    pid = fork();
    if (pid < 0) throw std::system_error(errno, std::generic_category(), "fork");
    if (pid == 0) {
        // The copies that dup2 makes lack the close-on-exec flag, so they survive execv while both
        // original ends close.
        dup2(ends[1], STDOUT_FILENO);
        dup2(ends[1], STDERR_FILENO);
        execv(argv[0], argv.data());
        // Reached only if execv fails; _exit skips the exit handlers and the unflushed output
        // copied from the parent, and Wait then answers 127.
        _exit(127);
    }
    // While the parent held a write end, read would never report the end of the output.
    close(ends[1]);
    output = ends[0];
}

GameProcess::~GameProcess() {
    if (pid > 0) Kill(SIGKILL);
    if (output >= 0) close(output);
}

std::optional<GameLine> GameProcess::ReadLine(std::optional<std::chrono::steady_clock::time_point> deadline,
                                              std::chrono::seconds silence) {
    using Clock = std::chrono::steady_clock;
    // Set once per call, so bytes that do not complete a line do not extend it.
    const auto quietUntil = Clock::now() + silence;
    while (true) {
        // Lines already buffered come first, even after the deadline or once the pipe is closed.
        if (const auto end = buffer.find('\n'); end != std::string::npos) {
            GameLine line;
            const std::string text = buffer.substr(0, end);
            buffer.erase(0, end + 1);
            const auto space = text.find(' ');
            line.kind = text.substr(0, space);
            line.rest = space == std::string::npos ? "" : text.substr(space + 1);
            if (line.kind == "SENT") lastSent = line.rest;
            return line;
        }
        const auto until = deadline ? std::min(*deadline, quietUntil) : quietUntil;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
        if (left <= 0 || output < 0) return std::nullopt;

        pollfd wanted{.fd = output, .events = POLLIN, .revents = 0};
        const int ready = poll(&wanted, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR) continue;
        // On a timeout the next pass finds no time left and returns nothing.
        if (ready <= 0) continue;
        char chunk[4096];
        const ssize_t count = read(output, chunk, sizeof chunk);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) {
            close(output);
            output = -1;
            continue;
        }
        buffer.append(chunk, static_cast<std::size_t>(count));
        said.append(chunk, static_cast<std::size_t>(count));
    }
}

bool GameProcess::RunsUntil(std::chrono::steady_clock::time_point deadline) {
    while (ReadLine(deadline, std::chrono::hours(1))) {
    }
    return output >= 0;
}

int GameProcess::Kill(int signal) {
    if (pid <= 0) return 0;
    ::kill(pid, signal);
    int status = 0;
    waitpid(pid, &status, 0);
    // A reaped id may be given to another process, so the destructor must not signal it.
    pid = 0;
    return status;
}

int GameProcess::Wait() {
    if (pid <= 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    pid = 0;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::filesystem::path PlayerProgram() {
    return std::filesystem::read_symlink("/proc/self/exe").replace_filename("varelon-durability-player");
}

std::string StoreCheck(const std::filesystem::path& file) {
    sqlite3* database = nullptr;
    if (sqlite3_open_v2(file.c_str(), &database, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        const std::string why = sqlite3_errmsg(database);
        sqlite3_close(database);
        return "cannot be opened: " + why;
    }
    std::string verdict;
    sqlite3_exec(
        database, "PRAGMA integrity_check",
        [](void* out, int, char** values, char**) {
            *static_cast<std::string*>(out) += values[0] ? values[0] : "";
            return 0;
        },
        &verdict, nullptr);
    sqlite3_close(database);
    return verdict;
}

} // namespace varelon
