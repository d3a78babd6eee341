#include "publish/pageimages.h"

#include "components/filefinder.h"
#include "support/base64.h"
#include "support/boundedread.h"
#include "support/textroutines.h"

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace fs = std::filesystem;

namespace {

bool StartsWith(std::string_view bytes, std::string_view start) {
    return bytes.substr(0, start.size()) == start;
}

unsigned Byte(std::string_view bytes, std::size_t at) {
    return static_cast<unsigned char>(bytes[at]);
}

// An SVG document: optional byte order mark, XML declaration, comments and a document type without an
// internal subset, then the <svg> element. Entity declarations are refused anywhere (they can make a
// small file expand into gigabytes in a parser), and so is a NUL byte, which no text holds.
bool IsPlainSvg(std::string_view bytes) {
    if (bytes.find('\0') != std::string_view::npos)
        return false;
    const std::string lower = AsciiLower(bytes.substr(0, std::min<std::size_t>(bytes.size(), 1 << 20)));
    if (lower.find("<!entity") != std::string::npos)
        return false;
    std::string_view rest = lower;
    if (StartsWith(rest, "\xEF\xBB\xBF"))
        rest.remove_prefix(3);
    for (;;) {
        const std::size_t start = rest.find_first_not_of(" \t\r\n");
        if (start == std::string_view::npos)
            return false;
        rest.remove_prefix(start);
        std::string_view close;
        if (StartsWith(rest, "<?"))
            close = "?>";
        else if (StartsWith(rest, "<!--"))
            close = "-->";
        else if (StartsWith(rest, "<!doctype")) {
            const std::size_t end = rest.find('>');
            if (end == std::string_view::npos || rest.substr(0, end).find('[') != std::string_view::npos)
                return false;
            rest.remove_prefix(end + 1);
            continue;
        } else {
            return StartsWith(rest, "<svg") && rest.size() > 4 &&
                   std::string_view(" \t\r\n>/").find(rest[4]) != std::string_view::npos;
        }
        const std::size_t end = rest.find(close);
        if (end == std::string_view::npos)
            return false;
        rest.remove_prefix(end + close.size());
    }
}

} // namespace

std::string_view SniffImageType(std::string_view bytes) {
    if (StartsWith(bytes, std::string_view("\x89PNG\r\n\x1a\n", 8)))
        return "image/png";
    if (StartsWith(bytes, "\xFF\xD8\xFF"))
        return "image/jpeg";
    if (StartsWith(bytes, "GIF87a") || StartsWith(bytes, "GIF89a"))
        return "image/gif";
    if (bytes.size() >= 12 && StartsWith(bytes, "RIFF") && bytes.substr(8, 4) == "WEBP")
        return "image/webp";
    if (bytes.size() >= 26 && StartsWith(bytes, "BM")) {
        // The size of the information header that follows the 14-byte file header names the BMP kind.
        const unsigned header =
            Byte(bytes, 14) | Byte(bytes, 15) << 8 | Byte(bytes, 16) << 16 | Byte(bytes, 17) << 24;
        if (header == 12 || header == 40 || header == 52 || header == 56 || header == 64 || header == 108 ||
            header == 124)
            return "image/bmp";
    }
    if (bytes.size() >= 22 && StartsWith(bytes, std::string_view("\0\0\1\0", 4)) &&
        (Byte(bytes, 4) | Byte(bytes, 5)) != 0)
        return "image/x-icon";
    if (IsPlainSvg(bytes))
        return "image/svg+xml";
    return {};
}

bool IsInsideFolder(const fs::path& file, const fs::path& folder) {
    auto f = file.begin();
    for (auto d = folder.begin(); d != folder.end(); ++d, ++f) {
        if (d->empty()) // a trailing separator
            continue;
        if (f == file.end() || *f != *d)
            return false;
    }
    return true;
}

TPageImages::TPageImages(const fs::path& baseFolder, const std::vector<std::string>& moreFolders,
                         std::size_t maxImageBytes, const FileFinder& finder)
    : m_base(baseFolder), m_maxImageBytes(maxImageBytes), m_finder(finder) {
    std::error_code ec;
    if (m_base.empty())
        m_base = fs::current_path(ec);
    std::vector<fs::path> folders{m_base};
    folders.insert(folders.end(), moreFolders.begin(), moreFolders.end());
    for (const fs::path& folder : folders) {
        const fs::path canonical = fs::canonical(folder, ec);
        if (!ec && fs::is_directory(canonical, ec))
            m_allowed.push_back(canonical);
    }
}

std::optional<fs::path> TPageImages::Resolve(const std::string& name, std::string& reason) const {
    std::string text = Trim(name);
    if (text.rfind("{$", 0) == 0) {
        const std::optional<std::string> expanded = m_finder.ExpandCodes(text);
        if (!expanded) {
            reason = "starts with a folder code that is not known";
            return std::nullopt;
        }
        text = *expanded;
    }
    std::replace(text.begin(), text.end(), '\\', '/');
    const fs::path given(text);
    const fs::path file = given.is_absolute() ? given : m_base / given;
    std::error_code ec;
    // Every link on the way is followed, so that the folder test sees where the bytes really are.
    const fs::path real = fs::canonical(file, ec);
    if (ec) {
        reason =
            ec == std::errc::no_such_file_or_directory ? "was not found" : "cannot be read: " + ec.message();
        return std::nullopt;
    }
    const bool allowed = std::any_of(m_allowed.begin(), m_allowed.end(),
                                     [&](const fs::path& folder) { return IsInsideFolder(real, folder); });
    if (!allowed) {
        reason = "is outside the assistant's folder and the folders named for images";
        return std::nullopt;
    }
    const fs::file_status status = fs::status(real, ec);
    if (ec || !fs::is_regular_file(status)) {
        reason = "is not a regular file";
        return std::nullopt;
    }
    return real;
}

std::optional<std::size_t> TPageImages::Embed(const std::string& name, std::string& reason) {
    const std::optional<fs::path> file = Resolve(name, reason);
    if (!file)
        return std::nullopt;
    if (const auto known = m_byFile.find(*file); known != m_byFile.end())
        return known->second;
    // Read without waiting on a named pipe and never from a device (the file may have been swapped
    // since it was looked at), up to the size limit.
    std::string bytes;
    try {
        bytes = ReadFileBounded(file->string(), {.MaxBytes = m_maxImageBytes, .Purpose = "an image"});
    } catch (const FileReadError& e) {
        if (e.Fault() == TFileReadFault::TooLarge)
            reason = "is larger than " + std::to_string(m_maxImageBytes) + " bytes";
        else
            reason = "cannot be read: " + e.Reason();
        return std::nullopt;
    }
    const std::string_view mime = SniffImageType(bytes);
    if (mime.empty()) {
        reason = "is not a PNG, JPEG, GIF, WebP, BMP, ICO or SVG image";
        return std::nullopt;
    }
    std::string uri = "data:" + std::string(mime) + ";base64," + Base64(bytes);
    m_bytes += uri.size();
    m_uris.push_back(std::move(uri));
    m_byFile.emplace(*file, m_uris.size() - 1);
    return m_uris.size() - 1;
}

std::optional<std::size_t> TPageImages::Find(const std::string& name, std::vector<std::string>& warnings,
                                             const std::string& where) {
    if (const auto known = m_byName.find(name); known != m_byName.end())
        return known->second;
    std::string reason;
    const std::optional<std::size_t> number = Embed(name, reason);
    if (!number)
        warnings.push_back(where + ": image \"" + name + "\" " + reason + "; it is left out");
    m_byName.emplace(name, number);
    return number;
}
