/*
 * Ties an open file to the lifetime of an object and turns failed system calls into exceptions
 * that carry errno and the path.
 */
#include "platform/library/disk/file_descriptor.h"

#include <cerrno>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace varelon {

FileDescriptor::FileDescriptor(std::filesystem::path path, int flags, unsigned mode)
    : path(std::move(path)), number(open(this->path.c_str(), flags | O_CLOEXEC, mode)) {
    if (number < 0) Fail("open");
}

FileDescriptor::~FileDescriptor() {
    close(number);
}

void FileDescriptor::Fail(std::string_view action) const {
    // Reads errno first, before building the message can change it.
    const std::error_code reason(errno, std::generic_category());
    throw std::filesystem::filesystem_error("cannot " + std::string(action), path, reason);
}

} // namespace varelon
