#pragma once
// amftool publish: one assistant as one web page, or several as a help site in a folder (-d DIR) with
// an index page and links between the assistants' pages.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TAssistRoot;

// publish's own options.
struct TPublishCommandOptions {
    std::optional<std::string> Folder;     // -d, --dir: publish a site into this folder
    std::vector<std::string> ImageFolders; // --images-from: more folders images may come from
    std::optional<std::uint64_t> MaxSize;  // --max-size: the largest page, in bytes
    bool ShowCommands = false;             // --show-commands
};

// The help text of the command after its usage line, and its usage.
extern const std::string_view kPublishUsage;
extern const std::string_view kPublishDetails;

// Takes publish's option at args[i] (with its value, moving i past it) and returns true, or returns
// false when args[i] is none of them. A wrong value sets `problem`.
bool TakePublishOption(const std::vector<std::string>& args, std::size_t& i, TPublishCommandOptions& into,
                       std::string& problem);

// Checks the files and options together; the usage problem, or empty.
std::string PublishUsageProblem(const std::vector<std::string>& files,
                                const std::optional<std::string>& output,
                                const TPublishCommandOptions& options);

// Opens an assistant file into a fresh assistant as amftool opens files (throws AppError).
using TAssistantOpener = std::function<void(TAssistRoot& root, const std::string& file)>;
// Writes a page to -o OUT or standard output.
using TPageEmitter = std::function<void(const std::string& html)>;

// Runs the command: 0 written, 1 a site with links to assistants that are not part of it, 2 a file that
// could not be read or written or a page over the size limit (AppError is thrown for those).
int RunPublishCommand(const std::vector<std::string>& files, const TPublishCommandOptions& options,
                      const std::string& userID, const TAssistantOpener& open, const TPageEmitter& emit,
                      std::ostream& err);
