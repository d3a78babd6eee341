#include "translate/pofile.h"

#include "support/boundedread.h"
#include "support/textroutines.h"
#include "support/utf8.h"

#include <gettext-po.h>

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace {
// A PO file larger than this is refused before it is read (an assistant file may have 64 MiB of texts;
// its translation, with comments and quoting, stays well below this).
constexpr std::uint64_t kMaxPoBytes = 512ull * 1024 * 1024;
constexpr std::uint64_t kMaxPoDeviceBytes = 16ull * 1024 * 1024;

// libgettextpo reads and writes files by name only. The texts go through an anonymous file in memory,
// named by its descriptor's path in /proc, so that a PO file is read once with our own limits and a
// template is written without a temporary file on disk.
class MemoryFile {
public:
    MemoryFile() : m_fd(::memfd_create("amf-po", MFD_CLOEXEC)) {
        if (m_fd < 0)
            throw AppError(std::string("Cannot create a file in memory for gettext: ") +
                           std::strerror(errno) + ".");
    }
    ~MemoryFile() { ::close(m_fd); }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    std::string Path() const { return "/proc/self/fd/" + std::to_string(m_fd); }

    void Write(const std::string& text) {
        std::size_t done = 0;
        while (done < text.size()) {
            const ssize_t n =
                ::pwrite(m_fd, text.data() + done, text.size() - done, static_cast<off_t>(done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                throw AppError(std::string("Cannot write to a file in memory: ") + std::strerror(errno) +
                               ".");
            done += static_cast<std::size_t>(n);
        }
    }

    std::string ReadAll() const {
        struct stat st {};
        if (::fstat(m_fd, &st) != 0)
            throw AppError(std::string("Cannot read a file in memory: ") + std::strerror(errno) + ".");
        std::string text(static_cast<std::size_t>(st.st_size), '\0');
        std::size_t done = 0;
        while (done < text.size()) {
            const ssize_t n = ::pread(m_fd, text.data() + done, text.size() - done, static_cast<off_t>(done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                throw AppError(std::string("Cannot read a file in memory: ") + std::strerror(errno) + ".");
            if (n == 0)
                break;
            done += static_cast<std::size_t>(n);
        }
        text.resize(done);
        return text;
    }

private:
    int m_fd;
};

// libgettextpo keeps its reader's and writer's state in globals.
std::mutex& LibraryLock() {
    static std::mutex lock;
    return lock;
}

// The problems libgettextpo reports while it reads or writes. Its handler gets no pointer of ours, so
// the log of the running call is found through a thread-local pointer (calls are serialised anyway).
struct ProblemLog {
    struct Problem {
        std::size_t Line; // 0 when unknown
        std::string Text;
    };
    std::vector<Problem> Problems;
    std::jmp_buf Fatal;
};
thread_local ProblemLog* t_log = nullptr;

void Record(int severity, std::size_t lineno, const char* text) {
    if (severity == PO_SEVERITY_WARNING || t_log == nullptr)
        return;
    std::string message = text != nullptr ? text : "unknown problem";
    while (!message.empty() && (message.back() == '\n' || message.back() == '.'))
        message.pop_back();
    t_log->Problems.push_back({lineno == static_cast<std::size_t>(-1) ? 0 : lineno, std::move(message)});
}

// Called by libgettextpo for each problem. Errors and fatal errors are recorded; the library's default
// handler would end the process on a fatal error, and its handler must not return then: it returns to
// the call that started the read or write instead (the library's memory of that call is lost).
void RecordProblem(int severity, po_message_t, const char*, std::size_t lineno, std::size_t, int,
                   const char* text) {
    Record(severity, lineno, text);
    if (severity == PO_SEVERITY_FATAL_ERROR && t_log != nullptr)
        std::longjmp(t_log->Fatal, 1);
}

void RecordProblem2(int severity, po_message_t, const char*, std::size_t lineno1, std::size_t, int,
                    const char* text1, po_message_t, const char*, std::size_t, std::size_t, int,
                    const char* text2) {
    // "duplicate message definition" at the second entry, "...this is the location of the first
    // definition" at the first: the first part names the line where the problem shows.
    std::string text = std::string(text1 != nullptr ? text1 : "");
    if (text2 != nullptr && *text2 != '\0') {
        while (!text.empty() && (text.back() == '\n' || text.back() == '.'))
            text.pop_back();
        text += std::string(" (") + text2;
        while (text.back() == '\n' || text.back() == '.')
            text.pop_back();
        text += ")";
    }
    Record(severity, lineno1, text.c_str());
    if (severity == PO_SEVERITY_FATAL_ERROR && t_log != nullptr)
        std::longjmp(t_log->Fatal, 1);
}

const po_xerror_handler kHandler = {RecordProblem, RecordProblem2};

// The calls that may reach the handler. No object with a destructor lives in these frames between
// setjmp and a possible longjmp.
po_file_t GuardedRead(const char* path, ProblemLog& log) {
    t_log = &log;
    if (setjmp(log.Fatal) != 0) {
        t_log = nullptr;
        return nullptr;
    }
    po_file_t file = po_file_read(path, &kHandler);
    t_log = nullptr;
    return file;
}

bool GuardedWrite(po_file_t file, const char* path, ProblemLog& log) {
    t_log = &log;
    if (setjmp(log.Fatal) != 0) {
        t_log = nullptr;
        return false;
    }
    po_file_write(file, path, &kHandler);
    t_log = nullptr;
    return true;
}

struct FileGuard {
    po_file_t File;
    ~FileGuard() {
        if (File != nullptr)
            po_file_free(File);
    }
};

std::string Text(const char* text) {
    return text != nullptr ? std::string(text) : std::string();
}

// The line (from 1) of the byte at `offset`.
std::size_t LineAt(const std::string& text, std::size_t offset) {
    std::size_t line = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i)
        line += text[i] == '\n' ? 1 : 0;
    return line;
}

// Offset of the first byte that is not part of valid UTF-8; npos when there is none.
std::size_t FirstInvalidUtf8(const std::string& text) {
    const auto* begin = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = begin + text.size();
    for (const unsigned char* p = begin; p < end;) {
        if (*p < 0x80) {
            ++p;
            continue;
        }
        char32_t cp = 0;
        std::size_t bad = 0;
        const std::size_t length = Utf8Sequence(p, end, cp, bad);
        if (length == 0)
            return static_cast<std::size_t>(p - begin);
        p += length;
    }
    return std::string::npos;
}

std::size_t FirstNonAscii(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i)
        if (static_cast<unsigned char>(text[i]) >= 0x80)
            return i;
    return std::string::npos;
}

std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// The charset of a header's Content-Type field ("text/plain; charset=UTF-8"); empty when none is given.
std::string HeaderCharset(const std::string& header) {
    const std::string lower = Lower(header);
    const std::size_t field = lower.find("content-type:");
    if (field == std::string::npos)
        return {};
    const std::size_t lineEnd = lower.find('\n', field);
    const std::string line =
        header.substr(field, lineEnd == std::string::npos ? std::string::npos : lineEnd - field);
    const std::size_t at = Lower(line).find("charset=");
    if (at == std::string::npos)
        return {};
    std::string charset = line.substr(at + 8);
    const std::size_t stop = charset.find_first_of("; \t\r");
    return charset.substr(0, stop);
}

// The text of a line (from 1); empty past the end.
std::string_view LineText(const std::string& text, std::size_t line) {
    std::size_t start = 0;
    for (std::size_t n = 1; n < line; ++n) {
        start = text.find('\n', start);
        if (start == std::string::npos)
            return {};
        ++start;
    }
    const std::size_t end = text.find('\n', start);
    return std::string_view(text).substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// Whether a line of PO text leaves a string open: an odd number of quotes outside backslash escapes (a
// comment line never does).
bool LeavesStringOpen(std::string_view line) {
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos || line[first] == '#')
        return false;
    bool open = false;
    for (std::size_t i = first; i < line.size(); ++i) {
        if (open && line[i] == '\\')
            ++i;
        else if (line[i] == '"')
            open = !open;
    }
    return open;
}

// The line to name for a problem gettext reports at `line`. gettext finds a string left open only when
// it reads the line break, and names the line after it; the line that opened the string is meant.
std::size_t ProblemLine(const std::string& text, std::size_t line) {
    if (line > 1 && !LeavesStringOpen(LineText(text, line)) && LeavesStringOpen(LineText(text, line - 1)))
        return line - 1;
    return line;
}

// Checks that the file's bytes are what its header declares and that we read only UTF-8 (ASCII is a
// part of it). A file in another charset is refused, with the command that converts it.
void CheckEncoding(const std::string& text, const std::string& header, const std::string& fileName) {
    const std::string charset = HeaderCharset(header);
    const std::string name = Lower(charset);
    // Where the header declares it (the first "charset=" in any letter case), without copying the text.
    static constexpr std::string_view kCharset = "charset=";
    const auto declared =
        std::search(text.begin(), text.end(), kCharset.begin(), kCharset.end(),
                    [](char a, char b) { return (a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) == b; });
    const std::size_t declaredAt =
        declared == text.end() ? std::string::npos : static_cast<std::size_t>(declared - text.begin());
    const std::size_t declaredLine = declaredAt == std::string::npos ? 0 : LineAt(text, declaredAt);
    if (name == "utf-8" || name == "utf8") {
        const std::size_t bad = FirstInvalidUtf8(text);
        if (bad != std::string::npos)
            throw PoFileError(fileName, LineAt(text, bad),
                              "the header declares UTF-8, but this line holds bytes that are not UTF-8");
        return;
    }
    const bool asciiName = name.empty() || name == "charset" || name == "ascii" || name == "us-ascii" ||
                           name == "ansi_x3.4-1968";
    const std::size_t nonAscii = FirstNonAscii(text);
    if (asciiName && nonAscii == std::string::npos)
        return;
    if (asciiName)
        throw PoFileError(fileName, LineAt(text, nonAscii),
                          charset.empty() ? "the file declares no charset in its header, but this line holds "
                                            "characters beyond ASCII; declare charset=UTF-8"
                                          : "the header declares the charset \"" + charset +
                                                "\", but this line holds characters beyond ASCII; declare "
                                                "charset=UTF-8");
    throw PoFileError(fileName, declaredLine,
                      "the header declares the charset \"" + charset +
                          "\"; translations are read in UTF-8 only (convert the file with msgconv "
                          "--to-code=UTF-8)");
}
} // namespace

PoFileError::PoFileError(std::string fileName, std::size_t line, std::string problem)
    : AppError("Cannot read the translation \"" + fileName + "\"" +
               (line > 0 ? ", line " + UIntToStr(line) : std::string()) + ": " + problem + "."),
      m_fileName(std::move(fileName)), m_line(line), m_problem(std::move(problem)) {}

std::string WritePoText(const TPoCatalogue& catalogue) {
    std::lock_guard<std::mutex> lock(LibraryLock());
    FileGuard file{po_file_create()};
    po_message_iterator_t iterator = po_message_iterator(file.File, nullptr);
    po_message_t header = po_message_create();
    po_message_set_msgid(header, "");
    po_message_set_msgstr(header, catalogue.Header.c_str());
    po_message_set_fuzzy(header, catalogue.HeaderFuzzy ? 1 : 0);
    po_message_insert(iterator, header);
    for (const TPoEntry& entry : catalogue.Entries) {
        po_message_t message = po_message_create();
        if (entry.HasContext)
            po_message_set_msgctxt(message, entry.Context.c_str());
        po_message_set_msgid(message, entry.MsgId.c_str());
        po_message_set_msgstr(message, entry.MsgStr.c_str());
        if (entry.Fuzzy)
            po_message_set_fuzzy(message, 1);
        if (!entry.Comment.empty())
            po_message_set_extracted_comments(message, entry.Comment.c_str());
        if (!entry.Reference.empty())
            po_message_add_filepos(message, entry.Reference.c_str(), static_cast<std::size_t>(-1));
        po_message_insert(iterator, message);
    }
    po_message_iterator_free(iterator);

    MemoryFile out;
    ProblemLog log;
    const bool finished = GuardedWrite(file.File, out.Path().c_str(), log);
    if (!finished || !log.Problems.empty())
        throw AppError("gettext could not write the translation template: " +
                       (log.Problems.empty() ? std::string("unknown problem") : log.Problems.front().Text) +
                       ".");
    return out.ReadAll();
}

TPoCatalogue ReadPoFile(const std::string& fileName) {
    return ReadPoText(ReadFileBounded(fileName, {.MaxBytes = kMaxPoBytes,
                                                 .DevicesAllowed = true,
                                                 .MaxDeviceBytes = kMaxPoDeviceBytes,
                                                 .Purpose = "a translation"}),
                      fileName);
}

TPoCatalogue ReadPoText(const std::string& text, const std::string& fileName) {
    std::lock_guard<std::mutex> lock(LibraryLock());
    MemoryFile in;
    in.Write(text);
    ProblemLog log;
    FileGuard file{GuardedRead(in.Path().c_str(), log)};
    if (!log.Problems.empty()) {
        const ProblemLog::Problem& first = log.Problems.front();
        std::string problem = first.Text;
        if (log.Problems.size() > 1)
            problem += " (and " + UIntToStr(log.Problems.size() - 1) + " more problem(s))";
        throw PoFileError(fileName, ProblemLine(text, first.Line), problem);
    }
    if (file.File == nullptr)
        throw PoFileError(fileName, 0, "gettext could not read it");

    TPoCatalogue catalogue;
    bool headerSeen = false;
    for (const char* const* domain = po_file_domains(file.File); domain != nullptr && *domain != nullptr;
         ++domain) {
        po_message_iterator_t iterator = po_message_iterator(file.File, *domain);
        while (po_message_t message = po_next_message(iterator)) {
            if (po_message_is_obsolete(message))
                continue;
            const char* context = po_message_msgctxt(message);
            const char* msgid = po_message_msgid(message);
            if (context == nullptr && (msgid == nullptr || *msgid == '\0')) {
                if (!headerSeen) {
                    catalogue.Header = Text(po_message_msgstr(message));
                    catalogue.HeaderFuzzy = po_message_is_fuzzy(message) != 0;
                    headerSeen = true;
                }
                continue;
            }
            TPoEntry entry;
            entry.HasContext = context != nullptr;
            entry.Context = Text(context);
            entry.MsgId = Text(msgid);
            entry.MsgStr = Text(po_message_msgstr(message));
            entry.Fuzzy = po_message_is_fuzzy(message) != 0;
            entry.Comment = Text(po_message_extracted_comments(message));
            if (po_filepos_t position = po_message_filepos(message, 0))
                entry.Reference = Text(po_filepos_file(position));
            catalogue.Entries.push_back(std::move(entry));
        }
        po_message_iterator_free(iterator);
    }
    CheckEncoding(text, catalogue.Header, fileName);
    return catalogue;
}
