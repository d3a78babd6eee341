#include "publish/webpublisher.h"

#include "components/filefinder.h"
#include "model/assistroot.h"
#include "publish/pageaddress.h"
#include "publish/pageimages.h"
#include "publish/webruntime.h" // generated at build time from publish/web/
#include "support/error.h"
#include "support/htmltext.h"
#include "support/textroutines.h"

#include <filesystem>

namespace {

void AppendLines(std::string& out, const std::vector<std::string>& lines) {
    out += '[';
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i)
            out += ',';
        AppendScriptSafeJsonString(out, lines[i]);
    }
    out += ']';
}

void AppendField(std::string& out, std::string_view name, std::string_view value) {
    out += ",\"";
    out += name;
    out += "\":";
    AppendScriptSafeJsonString(out, value);
}

bool IsDesktopStep(TActionKind kind) {
    return kind == akRun || kind == akExec || kind == akBrowse || kind == akScript;
}

std::string DefaultAssistantPage(const std::string& file) {
    std::string name = file;
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0)
        name.erase(dot);
    return name.empty() ? std::string() : UriComponent(name + ".html");
}

class PageWriter {
public:
    PageWriter(const TAssistRoot& root, const TPublishOptions& options, TPublishResult& result)
        : m_root(root), m_options(options), m_result(result),
          m_images(ImageBase(root, options), options.ImageFolders, options.MaxImageBytes, m_finder) {}

    std::string Json() {
        std::string screens;
        for (const TAssistScreen& screen : m_root.Screens)
            AppendScreen(screens, screen);
        std::string out = "{\"caption\":";
        AppendScriptSafeJsonString(out, m_root.Caption);
        out += ",\"description\":";
        AppendLines(out, m_root.Description);
        AppendField(out, "first", m_root.FirstScreen);
        out += ",\"images\":[";
        for (std::size_t i = 0; i < m_images.Uris().size(); ++i) {
            if (i)
                out += ',';
            AppendScriptSafeJsonString(out, m_images.Uris()[i]);
        }
        out += "],\"screens\":[";
        out += screens;
        out += "]}";
        return out;
    }

private:
    static std::filesystem::path ImageBase(const TAssistRoot& root, const TPublishOptions& options) {
        if (!options.ImageFolder.empty())
            return options.ImageFolder;
        if (!root.FileName.empty())
            return std::filesystem::path(root.FileName).parent_path();
        return {};
    }

    void CheckSize(std::uint64_t bytes) const {
        if (bytes > m_options.MaxPageBytes)
            throw AppError("The page would be larger than " + std::to_string(m_options.MaxPageBytes) +
                           " bytes, the limit set for pages; leave out or shrink images, or raise the "
                           "limit.");
    }

    void AppendScreen(std::string& out, const TAssistScreen& screen) {
        if (!out.empty())
            out += ',';
        out += "{\"id\":";
        AppendScriptSafeJsonString(out, screen.ID);
        AppendField(out, "caption", screen.Caption);
        out += ",\"text\":";
        AppendLines(out, screen.Description);
        if (!Trim(screen.Image).empty()) {
            const std::optional<std::size_t> image =
                m_images.Find(screen.Image, m_result.Warnings, "Screen " + screen.ID);
            CheckSize(m_images.Bytes());
            if (image) {
                out += ",\"image\":{\"ref\":" + std::to_string(*image);
                // The caption tells what the screen is about; it is the image's text for those who
                // cannot see it.
                AppendField(out, "alt", screen.Caption.empty() ? screen.ID : screen.Caption);
                out += '}';
            }
        }
        out += ",\"options\":[";
        bool first = true;
        for (const TAssistOption& option : screen.Options) {
            if (!first)
                out += ',';
            first = false;
            AppendOption(out, screen, option);
        }
        out += "]}";
        CheckSize(out.size() + m_images.Bytes());
    }

    void AppendOption(std::string& out, const TAssistScreen& screen, const TAssistOption& option) {
        out += "{\"caption\":";
        AppendScriptSafeJsonString(out, option.Caption);
        out += ",\"text\":";
        AppendLines(out, option.Description);
        AppendField(out, "kind", ActionKeyword(option.Action));
        if (IsGoto(option.Action)) {
            AppendField(out, "target", option.Command);
        } else if (option.Action == akInternet) {
            if (const std::optional<std::string> address = PageWebAddress(option.Command))
                AppendField(out, "href", *address);
        } else if (option.Action == akAssistant) {
            const TAssistantLink link = SplitAssistantLink(option.Command);
            std::optional<std::string> page;
            if (!link.File.empty())
                page = m_options.AssistantPage ? m_options.AssistantPage(link.File)
                                               : std::optional(DefaultAssistantPage(link.File));
            if (page && !page->empty()) {
                AppendField(out, "href",
                            link.Screen.empty() ? *page : *page + "#" + UriComponent(link.Screen));
            } else {
                m_result.MissingAssistants.push_back("Screen " + screen.ID + ", option " + option.ID +
                                                     ": the assistant \"" +
                                                     (link.File.empty() ? Trim(option.Command) : link.File) +
                                                     "\" is not published with this one");
            }
        } else if (IsDesktopStep(option.Action) && m_options.ShowCommands) {
            if (option.Action == akScript)
                AppendField(out, "script", option.Script);
            else
                AppendField(out, "command", option.Command);
        }
        if (option.Notes.Count() > 0) {
            out += ",\"notes\":[";
            bool firstNote = true;
            for (const TNote& note : option.Notes) {
                if (!firstNote)
                    out += ',';
                firstNote = false;
                out += "{\"name\":";
                AppendScriptSafeJsonString(out, note.Name);
                AppendField(out, "type", note.Type);
                AppendField(out, "text", note.Text);
                out += '}';
            }
            out += ']';
        }
        out += '}';
    }

    const TAssistRoot& m_root;
    const TPublishOptions& m_options;
    TPublishResult& m_result;
    FileFinder m_finder;
    TPageImages m_images;
};

} // namespace

void AppendScriptSafeJsonString(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '<':
        case '>':
        case '&':
            out += "\\u00";
            out += kHex[c >> 4];
            out += kHex[c & 15];
            break;
        default:
            if (c < 0x20) {
                out += "\\u00";
                out += kHex[c >> 4];
                out += kHex[c & 15];
            } else if (c == 0xE2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
                       (static_cast<unsigned char>(text[i + 2]) == 0xA8 ||
                        static_cast<unsigned char>(text[i + 2]) == 0xA9)) {
                // U+2028 and U+2029 end a line in older JavaScript; escaped, they are plain characters.
                out += static_cast<unsigned char>(text[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
                i += 2;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    out += '"';
}

TAssistantLink SplitAssistantLink(std::string_view command) {
    std::string rest(command);
    std::string file = Trim(SplitAt(rest, ','));
    if (file.rfind("{$", 0) == 0) {
        const std::size_t close = file.find('}');
        file.erase(0, close == std::string::npos ? file.size() : close + 1);
    }
    const std::size_t slash = file.find_last_of("/\\");
    if (slash != std::string::npos)
        file.erase(0, slash + 1);
    return {Trim(file), Trim(rest)};
}

std::string UriComponent(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char ch : text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '_' || c == '.' || c == '~') {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string_view WebRuntimeScript() {
    return kWebRuntimeScript;
}
std::string_view WebRuntimeStyle() {
    return kWebRuntimeStyle;
}
std::string_view WebRuntimeTemplate() {
    return kWebRuntimeTemplate;
}

namespace {

// The page: the template with its @NAME@ fields filled in one pass over the template, so that text
// placed into one field is never searched for another.
std::string FillTemplate(const std::string& language, const std::string& title, const std::string& json) {
    static const std::string policy =
        "default-src 'none'; script-src '" + std::string(kWebRuntimeScriptHash) + "'; style-src '" +
        std::string(kWebRuntimeStyleHash) + "'; img-src data:; base-uri 'none'; form-action 'none'";
    const std::string_view page = kWebRuntimeTemplate;
    std::string out;
    out.reserve(page.size() + json.size() + kWebRuntimeScript.size() + kWebRuntimeStyle.size() + 256);
    std::size_t at = 0;
    while (at < page.size()) {
        const std::size_t open = page.find('@', at);
        const std::size_t close = open == std::string_view::npos ? open : page.find('@', open + 1);
        if (close == std::string_view::npos) {
            out.append(page.substr(at));
            break;
        }
        out.append(page.substr(at, open - at));
        const std::string_view field = page.substr(open + 1, close - open - 1);
        if (field == "LANG")
            AppendHtmlEscaped(out, language);
        else if (field == "CSP")
            out += policy;
        else if (field == "TITLE")
            AppendHtmlEscaped(out, title);
        else if (field == "STYLE")
            out += kWebRuntimeStyle;
        else if (field == "DATA")
            out += json;
        else if (field == "SCRIPT")
            out += kWebRuntimeScript;
        else {
            out.append(page.substr(open, close - open));
            at = close;
            continue;
        }
        at = close + 1;
    }
    return out;
}

} // namespace

TPublishResult PublishWebPage(const TAssistRoot& root, const TPublishOptions& options) {
    TPublishResult result;
    const std::string json = PageWriter(root, options, result).Json();
    result.Html =
        FillTemplate(options.Language, root.Caption.empty() ? std::string("Assistant") : root.Caption, json);
    const std::string& out = result.Html;
    if (out.size() > options.MaxPageBytes)
        throw AppError("The page would be " + std::to_string(out.size()) + " bytes, larger than " +
                       std::to_string(options.MaxPageBytes) + " bytes, the limit set for pages.");
    return result;
}

std::string AssistantSearchText(const TAssistRoot& root) {
    std::string text;
    const auto add = [&text](const std::string& line) {
        if (line.empty())
            return;
        if (!text.empty())
            text += '\n';
        text += line;
    };
    for (const std::string& line : root.Description)
        add(line);
    for (const TAssistScreen& screen : root.Screens) {
        add(screen.Caption);
        for (const std::string& line : screen.Description)
            add(line);
    }
    return text;
}

std::string PublishSiteIndex(const std::string& caption, const std::vector<TSiteEntry>& entries,
                             const std::string& language) {
    std::string json = "{\"site\":true,\"caption\":";
    AppendScriptSafeJsonString(json, caption);
    json += ",\"pages\":[";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i)
            json += ',';
        json += "{\"caption\":";
        AppendScriptSafeJsonString(json, entries[i].Caption);
        AppendField(json, "href", entries[i].Href);
        AppendField(json, "summary", entries[i].Summary);
        AppendField(json, "text", entries[i].Text);
        json += '}';
    }
    json += "]}";
    return FillTemplate(language, caption, json);
}
