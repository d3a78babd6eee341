#include "support/boundedread.h"

#include "support/textroutines.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
std::string MessageOf(TFileReadFault fault, const std::string& fileName, const std::string& reason,
                      const std::string& purpose) {
    switch (fault) {
    case TFileReadFault::TooLarge:
        return "The file \"" + fileName + "\" is too large to be " + purpose + " (" + reason + ").";
    case TFileReadFault::CannotRead:
        return "Cannot read file \"" + fileName + "\": " + reason + ".";
    case TFileReadFault::CannotOpen:
    case TFileReadFault::NotAFile:
        break;
    }
    return "Cannot open file \"" + fileName + "\": " + reason + ".";
}

std::string TooLargeReason(std::uint64_t size, bool sizeKnown, std::uint64_t limit, bool device) {
    const std::string limitText = UIntToStr(limit);
    return (sizeKnown ? UIntToStr(size) : "more than " + limitText) + " bytes; the limit " +
           (device ? "for a device " : "") + "is " + limitText + " bytes";
}

// What a file that is neither a regular file nor a folder is, for the message.
const char* KindOf(mode_t mode) {
    if (S_ISFIFO(mode))
        return "a named pipe";
    if (S_ISSOCK(mode))
        return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    return "of an unknown kind";
}

[[noreturn]] void ThrowSystemError(TFileReadFault fault, const std::string& fileName, int error,
                                   const std::string& purpose) {
    const std::string reason = std::strerror(error);
    throw FileReadError(fault, fileName, reason, MessageOf(fault, fileName, reason, purpose), error);
}

[[noreturn]] void ThrowTooLarge(const std::string& fileName, std::uint64_t size, bool sizeKnown,
                                std::uint64_t limit, bool device, const std::string& purpose) {
    const std::string reason = TooLargeReason(size, sizeKnown, limit, device);
    throw FileReadError(TFileReadFault::TooLarge, fileName, reason,
                        MessageOf(TFileReadFault::TooLarge, fileName, reason, purpose));
}
} // namespace

std::string ReadFileBounded(const std::string& fileName, const TFileReadLimits& limits) {
    const auto fail = [&](TFileReadFault fault, int error) {
        ThrowSystemError(fault, fileName, error, limits.Purpose);
    };
    // O_NONBLOCK: opening a named pipe for reading would otherwise wait for a writer, for ever if none
    // comes. O_NOCTTY: a terminal named as the file must not become the controlling terminal.
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        fail(TFileReadFault::CannotOpen, errno);
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        fail(TFileReadFault::CannotOpen, errno);
    if (S_ISDIR(st.st_mode))
        fail(TFileReadFault::CannotOpen, EISDIR);
    const bool regular = S_ISREG(st.st_mode);
    const bool device = S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode);
    if (!regular && !(device && limits.DevicesAllowed)) {
        const std::string reason = std::string("it is ") + KindOf(st.st_mode) + ", not a regular file";
        throw FileReadError(TFileReadFault::NotAFile, fileName, reason,
                            MessageOf(TFileReadFault::NotAFile, fileName, reason, limits.Purpose));
    }
    // A device the user named is read as it comes, waiting for input (a terminal) like any reader.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags != -1 && (flags & O_NONBLOCK) != 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    const std::uint64_t limit = regular ? limits.MaxBytes : limits.MaxDeviceBytes;
    if (regular && static_cast<std::uint64_t>(st.st_size) > limit)
        ThrowTooLarge(fileName, static_cast<std::uint64_t>(st.st_size), true, limit, false, limits.Purpose);
    // A device reports no size; it is read up to its limit and refused as soon as it delivers more.
    return ReadLimited(
        limit, regular ? static_cast<std::size_t>(st.st_size) : 0,
        [&](char* buffer, std::size_t room) -> std::size_t {
            for (;;) {
                const ssize_t n = ::read(fd, buffer, room);
                if (n >= 0)
                    return static_cast<std::size_t>(n);
                if (errno != EINTR)
                    fail(TFileReadFault::CannotRead, errno);
            }
        },
        [&] { ThrowTooLarge(fileName, 0, false, limit, device, limits.Purpose); });
}
