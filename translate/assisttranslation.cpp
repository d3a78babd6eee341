#include "translate/assisttranslation.h"

#include "model/assistroot.h"
#include "model/assistscreen.h"
#include "model/note.h"
#include "support/savetextfile.h"

#include <string_view>
#include <type_traits>
#include <unordered_set>

namespace {
enum class TextField { Caption, Description, Text, Image, WebAddress, NoteText };

std::string_view FieldName(TextField field) {
    switch (field) {
    case TextField::Caption:
        return "caption";
    case TextField::Description:
        return "description";
    case TextField::Text:
    case TextField::NoteText:
        return "text";
    case TextField::Image:
        return "image";
    case TextField::WebAddress:
        return "web address";
    }
    return {};
}

// Appends an ID to a context so that no ID can be mistaken for another or for the separators: "\" and
// "|" get a backslash, line breaks and tabs their C escapes, other control characters \xHH.
void AppendEscapedID(std::string& out, std::string_view id) {
    static constexpr char kHex[] = "0123456789abcdef";
    for (const char ch : id) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '|':
            out += "\\|";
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
        default:
            if (c < 0x20 || c == 0x7f) {
                out += "\\x";
                out += kHex[c >> 4];
                out += kHex[c & 15];
            } else {
                out += ch;
            }
        }
    }
}

// Where a text is: its item (the screen, option and note it belongs to, with their positions) and its
// field. Labels, comments and references are made from it only when they are needed.
struct TextPlace {
    std::string Context; // "<item key>|<field>"
    TextField Field = TextField::Caption;
    const TAssistScreen* Screen = nullptr;
    const TAssistOption* Option = nullptr;
    const TNote* Note = nullptr;
    int ScreenNumber = 0; // positions from 1
    int OptionNumber = 0;
    int NoteNumber = 0;
};

// The item keys given so far: an item whose key is taken (its IDs repeat those of an earlier item) gets
// the first free "|2", "|3", ... appended, so every key is unique. A context is its key, "|" and a field
// name, which holds no "|": two different keys or fields never give the same context.
class ItemKeys {
public:
    std::string Unique(std::string key) {
        if (m_keys.insert(key).second)
            return key;
        for (unsigned n = 2;; ++n) {
            std::string numbered = key + "|" + std::to_string(n);
            if (m_keys.insert(numbered).second)
                return numbered;
        }
    }

private:
    std::unordered_set<std::string> m_keys;
};

// Calls visit(place, value) for every text of the assistant that a translation may replace, in document
// order; `value` is the field itself (a std::string, or the description's std::vector<std::string>),
// const when the assistant is. Every field gets its context, empty or not, so that export and import
// give an item the same context.
template <typename Root, typename Visit> void WalkTexts(Root& root, Visit&& visit) {
    ItemKeys keys;
    TextPlace place;
    std::string key;
    auto field = [&](TextField which, auto& value) {
        place.Field = which;
        place.Context.assign(key);
        place.Context += '|';
        place.Context += FieldName(which);
        visit(static_cast<const TextPlace&>(place), value);
    };

    key = keys.Unique("assistant");
    field(TextField::Caption, root.Caption);
    field(TextField::Description, root.Description);
    for (auto& screen : root.Screens) {
        place.Screen = &screen;
        place.Option = nullptr;
        place.Note = nullptr;
        ++place.ScreenNumber;
        place.OptionNumber = 0;
        place.NoteNumber = 0;
        std::string screenID;
        AppendEscapedID(screenID, screen.ID);
        key = keys.Unique("screen|" + screenID);
        field(TextField::Caption, screen.Caption);
        field(TextField::Text, screen.Description);
        field(TextField::Image, screen.Image);
        for (auto& option : screen.Options) {
            place.Option = &option;
            place.Note = nullptr;
            ++place.OptionNumber;
            place.NoteNumber = 0;
            std::string optionKey = "option|" + screenID + "|";
            AppendEscapedID(optionKey, option.ID);
            key = keys.Unique(optionKey);
            field(TextField::Caption, option.Caption);
            field(TextField::Description, option.Description);
            if (option.Action == akInternet)
                field(TextField::WebAddress, option.Command);
            for (auto& note : option.Notes) {
                place.Note = &note;
                ++place.NoteNumber;
                std::string noteKey = "note|" + screenID + "|";
                AppendEscapedID(noteKey, option.ID);
                noteKey += '|';
                AppendEscapedID(noteKey, note.ID);
                key = keys.Unique(std::move(noteKey));
                field(TextField::NoteText, note.Text);
            }
        }
    }
}

// A description's lines as one text, a line feed between two lines.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text += '\n';
        text += lines[i];
    }
    return text;
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            return lines;
        start = end + 1;
    }
}

// A caption on one line, for comments and labels.
std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\r' || c == '\n' || c == '\t')
            c = ' ';
    return text;
}

std::string ItemLabel(const TextPlace& place) {
    std::string label;
    if (place.Screen == nullptr)
        label = "assistant";
    else if (place.Option == nullptr)
        label = "screen " + place.Screen->ID;
    else if (place.Note == nullptr)
        label = "option " + place.Option->ID + " on screen " + place.Screen->ID;
    else
        label =
            "note " + place.Note->ID + " of option " + place.Option->ID + " on screen " + place.Screen->ID;
    return label + ", " + std::string(FieldName(place.Field));
}

// The translator comment: the screen's caption (and the option's and note's) so that the translator
// sees where a text appears, and what to do with the fields that are not prose.
std::string TranslatorComment(const TextPlace& place) {
    std::string comment;
    if (place.Screen == nullptr) {
        comment = "The assistant's " + std::string(FieldName(place.Field)) + ".";
    } else {
        comment = "Screen: " + OneLine(place.Screen->Caption);
        // The option's caption, unless the entry is that caption.
        if (place.Option != nullptr && (place.Note != nullptr || place.Field != TextField::Caption))
            comment += "\nOption: " + OneLine(place.Option->Caption);
        if (place.Note != nullptr)
            comment += "\nNote: " + OneLine(place.Note->Name);
    }
    if (place.Field == TextField::WebAddress)
        comment += "\nA web address: give the page in this language, else copy it.";
    else if (place.Field == TextField::Image)
        comment += "\nAn image file: give one made for this language, else copy it.";
    return comment;
}

// Where the text is, by positions: "assistant", "screen3", "screen3/option2", "screen3/option2/note1".
std::string Reference(const TextPlace& place) {
    if (place.Screen == nullptr)
        return "assistant";
    std::string reference = "screen" + std::to_string(place.ScreenNumber);
    if (place.Option != nullptr)
        reference += "/option" + std::to_string(place.OptionNumber);
    if (place.Note != nullptr)
        reference += "/note" + std::to_string(place.NoteNumber);
    return reference;
}

// A header value on one line.
std::string HeaderValue(const std::string& text) {
    std::string value;
    for (const char c : text)
        value += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
    return value;
}

std::string TemplateHeader(const TAssistRoot& root) {
    std::string project = HeaderValue(root.Caption.empty() ? root.ID : root.Caption);
    if (!root.Version.empty())
        project += " " + HeaderValue(root.Version);
    std::string header = "Project-Id-Version: " + project + "\n";
    header += "Report-Msgid-Bugs-To: \n";
    // The build date rather than the clock: exporting the same assistant twice gives the same template.
    const std::string& date = root.BuildDate;
    bool digits = date.size() == 8;
    for (const char c : date)
        digits = digits && c >= '0' && c <= '9';
    if (digits)
        header += "POT-Creation-Date: " + date.substr(0, 4) + "-" + date.substr(4, 2) + "-" +
                  date.substr(6, 2) + " 00:00+0000\n";
    header += "PO-Revision-Date: YEAR-MO-DA HO:MI+ZONE\n"
              "Last-Translator: FULL NAME <EMAIL@ADDRESS>\n"
              "Language-Team: LANGUAGE <LL@li.org>\n"
              "Language: \n"
              "MIME-Version: 1.0\n"
              "Content-Type: text/plain; charset=UTF-8\n"
              "Content-Transfer-Encoding: 8bit\n";
    return header;
}
} // namespace

std::string ExportTemplate(const TAssistRoot& root) {
    TPoCatalogue po;
    po.Header = TemplateHeader(root);
    po.HeaderFuzzy = true;
    WalkTexts(root, [&po](const TextPlace& place, const auto& value) {
        TPoEntry entry;
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(value)>, std::vector<std::string>>)
            entry.MsgId = Joined(value);
        else
            entry.MsgId = value;
        // A PO msgid cannot be empty (the empty one is the header).
        if (entry.MsgId.empty())
            return;
        entry.HasContext = true;
        entry.Context = place.Context;
        entry.Comment = TranslatorComment(place);
        entry.Reference = Reference(place);
        po.Entries.push_back(std::move(entry));
    });
    return WritePoText(po);
}

void WriteTemplate(const TAssistRoot& root, const std::string& fileName) {
    SaveTextToFile(ExportTemplate(root), fileName);
}

TTranslationCatalogue CatalogueOf(TPoCatalogue&& po) {
    TTranslationCatalogue catalogue;
    catalogue.Entries.reserve(po.Entries.size());
    for (TPoEntry& entry : po.Entries) {
        if (!entry.HasContext) {
            ++catalogue.WithoutContext;
            continue;
        }
        catalogue.Entries.insert_or_assign(
            std::move(entry.Context),
            TTranslation{std::move(entry.MsgId), std::move(entry.MsgStr), entry.Fuzzy});
    }
    return catalogue;
}

TTranslationCatalogue ReadTranslation(const std::string& fileName) {
    return CatalogueOf(ReadPoFile(fileName));
}

TTranslationSummary ApplyTranslation(TAssistRoot& root, const TTranslationCatalogue& catalogue) {
    TTranslationSummary summary;
    std::size_t matched = 0;
    bool changed = false;
    WalkTexts(root, [&](const TextPlace& place, auto& value) {
        constexpr bool lines = std::is_same_v<std::remove_cvref_t<decltype(value)>, std::vector<std::string>>;
        std::string joined;
        if constexpr (lines)
            joined = Joined(value);
        const std::string& current = [&]() -> const std::string& {
            if constexpr (lines)
                return joined;
            else
                return value;
        }();
        if (current.empty())
            return;
        const auto found = catalogue.Entries.find(place.Context);
        const TTranslation* translation = found == catalogue.Entries.end() ? nullptr : &found->second;
        if (translation != nullptr)
            ++matched;
        TKeptReason reason = TKeptReason::Untranslated;
        if (translation == nullptr || translation->Text.empty()) {
            ++summary.Untranslated;
        } else if (translation->Fuzzy || translation->Original != current) {
            reason = translation->Fuzzy ? TKeptReason::Fuzzy : TKeptReason::Changed;
            ++summary.Fuzzy;
        } else {
            ++summary.Translated;
            if (translation->Text != current) {
                if constexpr (lines)
                    value = SplitLines(translation->Text);
                else
                    value = translation->Text;
                changed = true;
            }
            return;
        }
        summary.Kept.push_back({place.Context, ItemLabel(place), current, reason});
    });
    summary.Unknown = catalogue.Entries.size() - matched + catalogue.WithoutContext;
    if (changed)
        root.MarkChanged();
    return summary;
}
