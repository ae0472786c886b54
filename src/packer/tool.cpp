/*
 * Runs a program and collects what it prints through a pipe. `RunTool` starts it with `Spawn`,
 * drains the pipe with `ReadToEnd`, and only then waits in `EndsWell`, since a program that fills
 * the pipe would block while nobody reads.
 */
#include "packer/tool.h"

#include "packer/pack_error.h"

#include <array>
#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace varelon {
namespace {

/// Answers 0, or the error number.
int Spawn(std::vector<std::string>& arguments, int output, pid_t& process) {
    // These point into the strings of `arguments`, which must stay unchanged until the spawn
    // returns.
    std::vector<char*> pointers;
    for (std::string& argument : arguments) {
        pointers.push_back(argument.data());
    }
    pointers.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // The duplicates do not inherit close-on-exec, so the program keeps its two outputs while the
    // pipe's original ends close.
    posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output, STDERR_FILENO);
    const int error = posix_spawnp(&process, pointers[0], &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return error;
}

std::string ReadToEnd(int descriptor) {
    std::string text;
    std::array<char, 4096> buffer{};
    while (true) {
        const ssize_t count = read(descriptor, buffer.data(), buffer.size());
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return text;
        text.append(buffer.data(), count);
    }
}

bool EndsWell(pid_t process) {
    int status = 0;
    while (waitpid(process, &status, 0) < 0) {
        if (errno != EINTR) return false;
    }
    // A program killed by a signal counts as failed, like one with a nonzero exit code.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

std::string RunTool(std::vector<std::string> arguments) {
    // Close-on-exec, or a tool started by another thread would hold this pipe open.
    std::array<int, 2> ends{};
    if (pipe2(ends.data(), O_CLOEXEC) != 0) throw std::system_error(errno, std::generic_category(), "pipe");
    const auto [readEnd, writeEnd] = ends;

    pid_t process = 0;
    const int error = Spawn(arguments, writeEnd, process);
    // The pipe ends only when its last writer is closed, so keeping this end open would make the
    // read below wait forever. After a failed spawn no writer remains, and the read returns at
    // once.
    close(writeEnd);
    std::string printed = ReadToEnd(readEnd);
    close(readEnd);

    // Comes before the wait, because a failed spawn leaves no process to wait for.
    if (error != 0) {
        throw PackError("cannot run {} ({}); `make build` installs the tools that are missing", arguments[0],
                        std::generic_category().message(error));
    }
    if (!EndsWell(process)) {
        printed.erase(printed.find_last_not_of('\n') + 1);
        throw PackError("{} failed: {}", arguments[0], printed);
    }
    return printed;
}

} // namespace varelon
