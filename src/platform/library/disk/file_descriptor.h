#pragma once

#include <filesystem>
#include <string_view>

namespace varelon {

/// An open file of the operating system, closed with this object. Child processes do not inherit it.
class FileDescriptor {
public:
    /// Takes the flags and mode of open(2). Throws std::filesystem::filesystem_error.
    FileDescriptor(std::filesystem::path path, int flags, unsigned mode = 0666);
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor();

    int Number() const {
        return number;
    }

    /// Throws the error of the system call that has just failed: "cannot ACTION", the reason and the path.
    [[noreturn]] void Fail(std::string_view action) const;

private:
    std::filesystem::path path;
    int number;
};

} // namespace varelon
