/*
 * Runs a private Xvfb process and reads its screen back from a file. The constructor starts the
 * server with its frame buffer kept in the temporary folder, waits on a pipe until the server
 * reports its display number, and then points DISPLAY there for as long as the object lives. Look
 * copies pixels out of the frame buffer file, and the destructor ends the process.
 */
#include "platform/application/virtual_display.h"

#include "platform/library/disk/files.h"

#include <fmt/format.h>

#include <csignal>
#include <cstdlib>
#include <vector>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

/// libdbus keeps what SDL made it allocate.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1\n";
}

/// Libraries stay loaded. What an unloaded graphics driver's globals point to would count as leaked.
extern "C" int dlclose(void* /*library*/) {
    return 0;
}

namespace varelon {

ScopedVariable::ScopedVariable(std::string name, const std::optional<std::string>& value)
    : name(std::move(name)) {
    // The old value is copied before Set runs, since setenv may invalidate what getenv returned.
    // If there was none, before stays empty and the destructor removes the variable again.
    if (const char* current = std::getenv(this->name.c_str())) before = current;
    Set(value);
}

ScopedVariable::~ScopedVariable() {
    Set(before);
}

void ScopedVariable::Set(const std::optional<std::string>& value) const {
    if (value) {
        setenv(name.c_str(), value->c_str(), 1);
    } else {
        unsetenv(name.c_str());
    }
}

VirtualDisplay::VirtualDisplay() {
    int ends[2]{};
    if (pipe(ends) != 0) throw std::runtime_error("No pipe can be made.");
    const std::string writingEnd = std::to_string(ends[1]);
    const std::string screen = fmt::format("{}x{}x24", kWidth, kHeight);
    // Without a number the server takes the first free one.
    const char* const wanted = std::getenv("VARELON_XVFB_DISPLAY");
    const std::string name = wanted ? fmt::format(":{}", wanted) : std::string();
    std::vector<const char*> arguments{"Xvfb"};
    if (wanted) arguments.push_back(name.c_str());
    for (const char* argument : {"-displayfd", writingEnd.c_str(), "-screen", "0", screen.c_str(), "-fbdir",
                                 folder.Path().c_str(), "-nolisten", "tcp", "-noreset"}) {
        arguments.push_back(argument);
    }
    arguments.push_back(nullptr);

    server = fork();
    if (server == 0) {
        // Ends the server even if the test process dies without running the destructor.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        execvp("Xvfb", const_cast<char* const*>(arguments.data()));
        _exit(EXIT_FAILURE);
    }
    // While this end stayed open, the read below would never see the end of the pipe if Xvfb
    // failed to start.
    close(ends[1]);

    // The server writes the number that it took once it is ready.
    std::string number;
    for (char digit = 0; read(ends[0], &digit, 1) == 1 && digit != '\n';) {
        number += digit;
    }
    close(ends[0]);
    if (number.empty()) throw std::runtime_error("Xvfb did not start: install the package xvfb.");
    display.emplace("DISPLAY", ":" + number);
}

VirtualDisplay::~VirtualDisplay() {
    kill(server, SIGTERM);
    // Waits until the server is gone, before the members, its folder among them, are destroyed.
    waitpid(server, nullptr, 0);
}

PixelImage VirtualDisplay::Look(const PixelRect& area) const {
    // The file ends with the pixels, blue first.
    const Bytes file = ReadFile(folder / "Xvfb_screen0");
    const ByteView screen = ByteView(file).last(4 * kWidth * kHeight);

    PixelImage image(area.width, area.height);
    for (int row = 0; row < area.height; ++row) {
        for (int x = 0; x < area.width; ++x) {
            // Rows follow each other without gaps: the pixel at x 1, y 2 starts at byte 4 * (2 *
            // 800 + 1) = 6404.
            const ByteView bytes = screen.subspan(4 * ((area.y + row) * kWidth + area.x + x), 4);
            image.At(x, row) = {bytes[2], bytes[1], bytes[0], 255};
        }
    }
    return image;
}

} // namespace varelon
