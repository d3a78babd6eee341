#include "cli/publishcommand.h"

#include "cli/textline.h"
#include "model/assistroot.h"
#include "publish/webpublisher.h"
#include "support/error.h"
#include "support/savetextfile.h"
#include "support/textroutines.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <system_error>

namespace fs = std::filesystem;

const std::string_view kPublishUsage = "amftool publish FILE [-o OUT.html] [OPTIONS]\n"
                                       "       amftool publish FILE... -d DIR [OPTIONS]";

const std::string_view kPublishDetails =
    "Writes one self-contained HTML page that shows the assistant in any browser, offline, or with\n"
    "-d DIR a help site: a page for each FILE (named after it: NAME.html) and index.html, which\n"
    "lists the assistants by caption and searches their captions and texts.\n"
    "The page starts with the assistant's description, as the viewer does. Web and mail options\n"
    "link out (mail addresses lose attach=, attachment= and any parameter naming a file: address);\n"
    "options that open another assistant link to its page: NAME.html beside the page, or in a site\n"
    "the page of that assistant. A site's link to an assistant that is not part of it is reported\n"
    "on standard error and shown to the reader as a sentence (exit status 1). Program, script,\n"
    "browse and run steps show their caption, description and a sentence that they run on the\n"
    "desktop; their command lines and scripts only with --show-commands. The options that can be\n"
    "chosen are numbered 1, 2, 3... without gaps. Pages work from the keyboard alone (the keys 1-9\n"
    "choose options; a check box on the page turns them off), move the focus to each new screen's\n"
    "heading and announce it, follow the reader's dark colours, forced colours and reduced motion,\n"
    "and print the current screen with its notes.\n"
    "Nothing of the author's machine goes into the page: no file or folder name. An image is\n"
    "embedded once, however many screens show it, with the screen's caption as its text, and only\n"
    "when it is a regular file of at most 2 MiB inside FILE's folder (or its subfolders, or a\n"
    "folder named with --images-from) after links are followed, and its bytes are a PNG, JPEG,\n"
    "GIF, WebP, BMP, ICO or SVG image. Image names are read as the viewer reads them: \"\\\" separates\n"
    "folders and {$HOME}, {$DOCS}, {$DATA}, {$TEMP} and {$EXE} name folders. Anything else is left\n"
    "out and reported on standard error as \"amftool: warning: ...\".\n"
    "  -d, --dir DIR          publish FILE... as a site into DIR (created when missing)\n"
    "  --images-from DIR      also take images from DIR and its subfolders (may be repeated)\n"
    "  --max-size SIZE        refuse a page larger than SIZE bytes (K, M or G for KiB, MiB, GiB;\n"
    "                         default 50M)\n"
    "  --show-commands        show the command lines and scripts of desktop steps\n"
    "Exit status: 0 written (also with warnings), 1 a site links to assistants not in it, 2 a FILE\n"
    "unreadable, a page over SIZE or OUT not written.\n";

namespace {

// The page, with the size limit's option named when the page is refused for its size.
TPublishResult Publish(const TAssistRoot& root, const TPublishOptions& options, const std::string& file) {
    try {
        return PublishWebPage(root, options);
    } catch (const AppError& e) {
        throw AppError((file.empty() ? std::string() : file + ": ") + e.what() +
                       " (--max-size sets the limit.)");
    }
}

bool TakeValue(const std::vector<std::string>& args, std::size_t& i, std::string_view name,
               std::string& value, std::string& problem) {
    const std::string& arg = args[i];
    if (arg.size() > name.size() && arg.compare(0, name.size(), name) == 0 && arg[name.size()] == '=') {
        value = arg.substr(name.size() + 1);
    } else if (i + 1 >= args.size()) {
        problem = "option " + std::string(name) + " needs a value";
        return false;
    } else {
        value = args[++i];
    }
    if (value.empty())
        problem = "option " + std::string(name) + " needs a value";
    return problem.empty();
}

bool IsOption(const std::string& arg, std::string_view name) {
    return arg == name ||
           (arg.size() > name.size() && arg.compare(0, name.size(), name) == 0 && arg[name.size()] == '=');
}

std::optional<std::uint64_t> ParseSize(const std::string& text) {
    std::uint64_t value = 0;
    std::size_t at = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        if (value > (UINT64_MAX - 9) / 10)
            return std::nullopt;
        value = value * 10 + static_cast<unsigned>(text[at] - '0');
    }
    if (at == 0)
        return std::nullopt;
    const std::string unit = AsciiLower(text.substr(at));
    int shift = 0;
    if (unit == "k" || unit == "kib")
        shift = 10;
    else if (unit == "m" || unit == "mib")
        shift = 20;
    else if (unit == "g" || unit == "gib")
        shift = 30;
    else if (!unit.empty())
        return std::nullopt;
    if (value == 0 || value > (UINT64_MAX >> shift))
        return std::nullopt;
    return value << shift;
}

// The assistant's file name as options name it, for comparing: lower case, ".amf" added when missing.
std::string LinkKey(std::string name) {
    name = AsciiLower(name);
    if (fs::path(name).extension() != ".amf")
        name += ".amf";
    return name;
}

std::string FirstLine(const std::vector<std::string>& lines) {
    for (const std::string& line : lines)
        if (!Trim(line).empty())
            return Trim(line);
    return {};
}

} // namespace

bool TakePublishOption(const std::vector<std::string>& args, std::size_t& i, TPublishCommandOptions& into,
                       std::string& problem) {
    const std::string& arg = args[i];
    std::string value;
    if (arg == "-d" || IsOption(arg, "--dir")) {
        if (TakeValue(args, i, arg == "-d" ? "-d" : "--dir", value, problem))
            into.Folder = value;
    } else if (IsOption(arg, "--images-from")) {
        if (TakeValue(args, i, "--images-from", value, problem))
            into.ImageFolders.push_back(value);
    } else if (IsOption(arg, "--max-size")) {
        if (TakeValue(args, i, "--max-size", value, problem)) {
            into.MaxSize = ParseSize(value);
            if (!into.MaxSize)
                problem = "invalid size \"" + value +
                          "\" for --max-size: a number of bytes above 0, "
                          "optionally followed by K, M or G";
        }
    } else if (arg == "--show-commands") {
        into.ShowCommands = true;
    } else {
        return false;
    }
    return true;
}

std::string PublishUsageProblem(const std::vector<std::string>& files,
                                const std::optional<std::string>& output,
                                const TPublishCommandOptions& options) {
    if (options.Folder) {
        if (output)
            return "-o and -d cannot be used together: -o writes one page, -d a site";
        if (std::find(files.begin(), files.end(), "-") != files.end())
            return "a site (-d) is published from named files, not standard input";
    } else if (files.size() > 1) {
        return "several assistants are published as a site: give -d DIR";
    }
    for (const std::string& folder : options.ImageFolders) {
        std::error_code ec;
        if (!fs::is_directory(folder, ec))
            return "--images-from \"" + folder + "\" is not a folder";
    }
    return {};
}

int RunPublishCommand(const std::vector<std::string>& files, const TPublishCommandOptions& options,
                      const std::string& userID, const TAssistantOpener& open, const TPageEmitter& emit,
                      std::ostream& err) {
    TPublishOptions page;
    page.ImageFolders = options.ImageFolders;
    if (options.MaxSize)
        page.MaxPageBytes = *options.MaxSize;
    page.ShowCommands = options.ShowCommands;

    if (!options.Folder) {
        TAssistRoot root(userID);
        open(root, files.front());
        const TPublishResult result = Publish(root, page, {});
        for (const std::string& warning : result.Warnings)
            err << "amftool: warning: " << OneLineText(warning) << '\n';
        emit(result.Html);
        return 0;
    }

    // Every assistant is read first, so that links between them resolve to their pages and a file that
    // cannot be read leaves the folder as it was.
    std::vector<std::unique_ptr<TAssistRoot>> roots;
    std::vector<std::string> pages;
    std::set<std::string> taken{"index.html"};
    std::map<std::string, std::string> pageOf; // LinkKey of the file name -> page
    for (const std::string& file : files) {
        roots.push_back(std::make_unique<TAssistRoot>(userID));
        open(*roots.back(), file);
        const fs::path path(file);
        std::string stem = path.stem().string();
        if (stem.empty())
            stem = "assistant";
        std::string name = stem + ".html";
        for (int n = 2; taken.count(AsciiLower(name)); ++n)
            name = stem + "-" + std::to_string(n) + ".html";
        taken.insert(AsciiLower(name));
        pages.push_back(name);
        pageOf.emplace(LinkKey(path.filename().string()), UriComponent(name));
    }

    const fs::path folder(*options.Folder);
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec)
        throw AppError("Cannot create folder \"" + folder.string() + "\": " + ec.message() + ".");

    page.AssistantPage = [&pageOf](const std::string& file) -> std::optional<std::string> {
        const auto found = pageOf.find(LinkKey(file));
        if (found == pageOf.end())
            return std::nullopt;
        return found->second;
    };
    int status = 0;
    std::vector<TSiteEntry> entries;
    for (std::size_t i = 0; i < roots.size(); ++i) {
        const TAssistRoot& root = *roots[i];
        const TPublishResult result = Publish(root, page, files[i]);
        for (const std::string& warning : result.Warnings)
            err << "amftool: warning: " << OneLineText(files[i]) << ": " << OneLineText(warning) << '\n';
        for (const std::string& missing : result.MissingAssistants) {
            err << "amftool: " << OneLineText(files[i]) << ": " << OneLineText(missing) << '\n';
            status = 1;
        }
        SaveTextToFile(result.Html, (folder / pages[i]).string());
        entries.push_back({root.Caption.empty() ? pages[i] : root.Caption, UriComponent(pages[i]),
                           FirstLine(root.Description), AssistantSearchText(root)});
    }
    std::stable_sort(entries.begin(), entries.end(), [](const TSiteEntry& a, const TSiteEntry& b) {
        return AsciiLower(a.Caption) < AsciiLower(b.Caption);
    });
    SaveTextToFile(PublishSiteIndex("Assistants", entries), (folder / "index.html").string());
    return status;
}
