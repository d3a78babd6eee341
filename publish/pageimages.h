#pragma once
// The images a published page embeds. A page goes to readers everywhere, so it may carry only what the
// author meant to show: a file is embedded only when
// - its name resolves (as the viewer resolves it: "\" is a folder separator, a leading "{$...}" folder
//   code is expanded) to a file inside the assistant's folder or one of the folders the author names,
//   after every symbolic link on the way is followed (a link that leads out is refused);
// - it is a regular file (never a named pipe, a device or a folder) no larger than the image limit;
// - its bytes are an image of a type browsers show: PNG, JPEG, GIF, WebP, BMP, ICO or SVG (an SVG
//   only as a plain document without entity declarations; inside <img> a browser runs no script of it
//   and loads nothing it names).
// Anything else is left out with a warning. Each file is embedded once however many screens show it;
// the page refers to it by its number, so no name or path of the author's machine reaches the page.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class FileFinder;

// The MIME type of `bytes` when they are an image of a type browsers show; empty otherwise.
std::string_view SniffImageType(std::string_view bytes);

// Whether `file` is `folder` or lies below it; both are expected in canonical form.
bool IsInsideFolder(const std::filesystem::path& file, const std::filesystem::path& folder);

class TPageImages {
public:
    // `baseFolder`: where relative names are looked for (and the first folder images may come from);
    // `moreFolders`: further folders images may come from. Folders that do not exist allow nothing.
    TPageImages(const std::filesystem::path& baseFolder, const std::vector<std::string>& moreFolders,
                std::size_t maxImageBytes, const FileFinder& finder);

    // The number of the image `name` in Uris(), embedding it on first use; nothing when it is left out,
    // with one warning per name ("image "NAME" REASON"), the first time it is asked for.
    std::optional<std::size_t> Find(const std::string& name, std::vector<std::string>& warnings,
                                    const std::string& where);

    // The embedded images as data: URIs, in the order of their numbers.
    const std::vector<std::string>& Uris() const { return m_uris; }
    // The bytes of all data: URIs together.
    std::uint64_t Bytes() const { return m_bytes; }

private:
    // The file the name stands for, or the reason it cannot be used.
    std::optional<std::filesystem::path> Resolve(const std::string& name, std::string& reason) const;
    std::optional<std::size_t> Embed(const std::string& name, std::string& reason);

    std::filesystem::path m_base;
    std::vector<std::filesystem::path> m_allowed; // canonical
    std::size_t m_maxImageBytes;
    const FileFinder& m_finder;
    std::vector<std::string> m_uris;
    std::uint64_t m_bytes = 0;
    std::map<std::string, std::optional<std::size_t>> m_byName; // name as written -> number or left out
    std::map<std::filesystem::path, std::size_t> m_byFile;      // canonical file -> number
};
