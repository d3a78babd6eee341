#pragma once
// Publishing an assistant as one self-contained web page: the runtime (HTML, CSS, JavaScript) inline,
// the assistant as JSON inside a <script type="application/json"> block, images as data: URIs, and a
// Content-Security-Policy that lets only the inline runtime (by its SHA-256 hash) and data: images in.
//
// The page goes to readers anywhere, so it carries nothing of the author's machine: no file or folder
// name (images are numbered, see publish/pageimages.h; another assistant is named by its page), no
// command line or script of a desktop step unless the author asks for them (ShowCommands), no address
// that is not a web or mail address, and no mail parameter that attaches a file.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TAssistRoot;

struct TPublishOptions {
    // Images larger than this are not embedded; they are left out with a warning.
    std::size_t MaxImageBytes = 2 * 1024 * 1024;
    // Folder against which relative image names are resolved, and from which images may come; empty:
    // the assistant file's folder (the current folder for an assistant without a file name).
    std::string ImageFolder;
    // Further folders images may come from (with their subfolders).
    std::vector<std::string> ImageFolders;
    // A page larger than this is refused (AppError) before it is put together.
    std::uint64_t MaxPageBytes = 50 * 1024 * 1024;
    // Whether the command lines and scripts of desktop-only steps are shown.
    bool ShowCommands = false;
    // The page an option that opens another assistant links to, given the assistant's file as the
    // option names it ("{$EXE}\Second.amf"): a relative address, or nothing when that assistant is
    // not published with this one (the reader then sees a sentence, and MissingAssistants names it).
    // Empty: the page NAME.html beside this one.
    std::function<std::optional<std::string>(const std::string& file)> AssistantPage;
    // The page's language (its lang attribute). The data block keeps the texts of one language; a page
    // of several languages would add one such block per language and let the runtime choose.
    std::string Language = "en";
};

struct TPublishResult {
    std::string Html;                           // the whole page
    std::vector<std::string> Warnings;          // images left out, one line each
    std::vector<std::string> MissingAssistants; // options whose assistant has no page, one line each
};

// Builds the page. Never fails for the assistant's texts, which are carried as JSON data and become
// text nodes in the browser; throws AppError when the page would be larger than MaxPageBytes.
TPublishResult PublishWebPage(const TAssistRoot& root, const TPublishOptions& options = {});

// The file name an option that opens another assistant names ("{$EXE}\Second.amf,S4" gives
// "Second.amf") and the screen it starts at ("S4"; empty when none).
struct TAssistantLink {
    std::string File;
    std::string Screen;
};
TAssistantLink SplitAssistantLink(std::string_view command);

// Writes `text` as a JSON string literal (with quotes) that is also safe inside an HTML <script>
// element: <, >, & and the line separators U+2028/U+2029 are written as \u escapes.
void AppendScriptSafeJsonString(std::string& out, std::string_view text);

// Percent-encodes everything of `text` but unreserved URI characters, for a relative address.
std::string UriComponent(std::string_view text);

// The runtime pieces as embedded at build time.
std::string_view WebRuntimeScript();
std::string_view WebRuntimeStyle();
std::string_view WebRuntimeTemplate();

// One assistant in a help site's index.
struct TSiteEntry {
    std::string Caption; // the assistant's caption
    std::string Href;    // its page, relative to the index
    std::string Summary; // the first line of its description
    std::string Text;    // what the search looks through besides the caption (screens' captions and texts)
};

// The index page of a help site: its assistants listed by caption (in the order given) with a search of
// their captions and texts. Same runtime and security policy as an assistant's page.
std::string PublishSiteIndex(const std::string& caption, const std::vector<TSiteEntry>& entries,
                             const std::string& language = "en");

// The search text of an assistant for the index: its description and its screens' captions and texts.
std::string AssistantSearchText(const TAssistRoot& root);
