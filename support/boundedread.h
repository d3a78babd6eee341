#pragma once
// Reading a whole file into memory with its kind and size checked first, so that no file can make the
// program wait for ever or fill its memory: a named pipe without a writer would block `open`, and a
// device such as /dev/zero never ends. The file is opened without waiting (O_NONBLOCK), looked at
// (fstat) and only then read:
// - a regular file larger than the limit is refused before a byte of it is read;
// - a folder, a named pipe and a socket are refused at once (a pipe is read only as standard input,
//   which the caller reads as a stream);
// - a device is refused too, unless the caller allows devices because the user named the file; it
//   is then read up to its own, smaller limit and refused as soon as it delivers more.
// Symbolic links are followed: what they point to decides.
#include "support/error.h"

#include <cstdint>
#include <memory>
#include <string>

enum class TFileReadFault {
    CannotOpen, // the system refused to open the file (Reason: its message)
    NotAFile,   // a folder, named pipe, socket or device that may not be read (Reason says which)
    CannotRead, // reading failed (Reason: the system's message)
    TooLarge,   // larger than the limit (Size when known, Limit)
};

// What may be read and how much of it.
struct TFileReadLimits {
    std::uint64_t MaxBytes = 0;       // regular files
    bool DevicesAllowed = false;      // whether a device is read at all
    std::uint64_t MaxDeviceBytes = 0; // a device is read up to this many bytes
    // What the file should be, in "too large to be an assistant" ("an assistant", "a word list").
    std::string Purpose = "read";
};

// A refused or failed read. Its message names the file: "Cannot open file "F": REASON." for the first
// three faults, "The file "F" is too large to be PURPOSE (N bytes; the limit is L bytes)." for a file
// that is too large ("more than L bytes; the limit for a device is L bytes" when the size was not known
// before reading). Callers that report the fault as something more specific (a word list, a
// dictionary) build their own message from the parts.
class FileReadError : public AppError {
public:
    FileReadError(TFileReadFault fault, std::string fileName, std::string reason, const std::string& message,
                  int error = 0)
        : AppError(message), m_fault(fault), m_error(error), m_fileName(std::move(fileName)),
          m_reason(std::move(reason)) {}

    TFileReadFault Fault() const { return m_fault; }
    // The system's error number of CannotOpen and CannotRead (ENOENT for a missing file), else 0.
    int Error() const { return m_error; }
    const std::string& FileName() const { return m_fileName; }
    // The system's message or what the file is ("it is a named pipe, not a regular file"), without a
    // full stop; for TooLarge the part in brackets ("600 bytes; the limit is 500 bytes").
    const std::string& Reason() const { return m_reason; }

private:
    TFileReadFault m_fault;
    int m_error;
    std::string m_fileName;
    std::string m_reason;
};

// The whole content of the file. Throws FileReadError.
std::string ReadFileBounded(const std::string& fileName, const TFileReadLimits& limits);

// Reads everything `read` delivers into a text and calls `tooLarge` (which must throw) as soon as more
// than `limit` bytes have arrived: the text never holds more than the limit. The `expected` bytes are
// read straight into the text, with room for one more byte (the end mark the tag reader adds); whatever
// comes beyond them (all of a stream of unknown size) comes in blocks and is appended, so that a text
// growing from nothing is never filled with zeros first only to be overwritten. `read` returns 0 at the
// end.
template <typename ReadFn, typename TooLargeFn>
std::string ReadLimited(std::uint64_t limit, std::size_t expected, ReadFn&& read, TooLargeFn&& tooLarge) {
    std::string data;
    if (expected > limit)
        tooLarge();
    data.reserve(expected + 1);
    data.resize(expected);
    for (std::size_t size = 0; size < expected;) {
        const std::size_t n = read(data.data() + size, expected - size);
        if (n == 0) {
            data.resize(size); // shorter than announced
            return data;
        }
        size += n;
    }
    constexpr std::size_t kBlock = 1 << 16;
    const auto block = std::make_unique_for_overwrite<char[]>(kBlock);
    for (;;) {
        const std::size_t n = read(block.get(), kBlock);
        if (n == 0)
            break;
        if (n > limit - data.size())
            tooLarge();
        data.append(block.get(), n);
    }
    return data;
}
