#include "cli/difftext.h"

#include "cli/jsontext.h"
#include "cli/textline.h"
#include "support/textroutines.h"

namespace {

std::string Quoted(const std::string& text) {
    return "\"" + OneLineText(text) + "\"";
}

std::string KindName(TDiffItemKind kind) {
    switch (kind) {
    case TDiffItemKind::Assistant:
        return "Assistant";
    case TDiffItemKind::Screen:
        return "Screen";
    case TDiffItemKind::Option:
        return "Option";
    }
    return {};
}

std::string Header(const TItemChange& item) {
    std::string line = KindName(item.Kind) + " " + OneLineText(item.ID) + " " + Quoted(item.Caption);
    if (item.Kind == TDiffItemKind::Option)
        line += " on screen " + OneLineText(item.ScreenID);
    std::string what;
    const auto add = [&what](const std::string& part) { what += (what.empty() ? "" : ", ") + part; };
    if (item.Added)
        add("added at " + std::to_string(item.NewPosition + 1));
    if (item.Removed)
        add("removed from " + std::to_string(item.OldPosition + 1));
    if (item.Moved) {
        if (!item.OldScreenID.empty())
            add("moved from screen " + OneLineText(item.OldScreenID));
        else
            add("moved from " + std::to_string(item.OldPosition + 1) + " to " +
                std::to_string(item.NewPosition + 1));
    }
    if (!item.Fields.empty())
        add("changed");
    return line + ": " + what + "\n";
}

const char* ChangeName(const TItemChange& item) {
    if (item.Added)
        return "added";
    if (item.Removed)
        return "removed";
    if (item.Fields.empty())
        return "moved";
    return item.Moved ? "moved and changed" : "changed";
}

std::string Position(int position) {
    return position < 0 ? std::string("null") : std::to_string(position + 1);
}

void AppendField(std::string& text, int indent, const std::string& name, const std::string& value) {
    const std::string pad(static_cast<std::size_t>(indent), ' ');
    std::size_t start = 0;
    bool first = true;
    // Each line of the value on its own output line; continuation lines indented two more blanks.
    do {
        std::size_t end = value.find('\r', start);
        if (end == std::string::npos)
            end = value.size();
        text += first ? pad + name + ": " : pad + "  ";
        text += OneLineText(std::string_view(value).substr(start, end - start)) + "\n";
        first = false;
        start = end + 1;
    } while (start <= value.size());
}

} // namespace

std::string DiffText(const TAssistDiff& diff) {
    std::string text;
    for (const TItemChange& item : diff.Items) {
        text += Header(item);
        for (const TFieldDiff& field : item.Fields) {
            if (field.Lines.empty()) {
                text += "  " + field.Field + ": " + Quoted(field.Old) + " -> " + Quoted(field.New) + "\n";
                continue;
            }
            text += "  " + field.Field + ":\n";
            for (const TDiffLine& line : field.Lines)
                text += std::string("    ") + line.Mark + " " + OneLineText(line.Text) + "\n";
        }
    }
    return text;
}

std::string DiffJson(const TAssistDiff& diff) {
    std::string json = "[";
    bool firstItem = true;
    for (const TItemChange& item : diff.Items) {
        json += firstItem ? "\n" : ",\n";
        firstItem = false;
        std::string kind = KindName(item.Kind);
        kind[0] = static_cast<char>(kind[0] - 'A' + 'a');
        json += "{\"itemKind\": \"" + kind + "\", \"change\": \"" + ChangeName(item) +
                "\", \"itemId\": " + JsonString(item.ID) + ", \"caption\": " + JsonString(item.Caption);
        if (item.Kind == TDiffItemKind::Option)
            json += ", \"screenId\": " + JsonString(item.ScreenID) + ", \"oldScreenId\": " +
                    (item.OldScreenID.empty() ? std::string("null") : JsonString(item.OldScreenID));
        if (item.Kind != TDiffItemKind::Assistant)
            json += std::string(", \"moved\": ") + (item.Moved ? "true" : "false") +
                    ", \"oldPosition\": " + Position(item.OldPosition) +
                    ", \"newPosition\": " + Position(item.NewPosition);
        json += ", \"fields\": [";
        bool firstField = true;
        for (const TFieldDiff& field : item.Fields) {
            json += firstField ? "" : ", ";
            firstField = false;
            json += "{\"field\": " + JsonString(field.Field) + ", \"old\": " + JsonString(field.Old) +
                    ", \"new\": " + JsonString(field.New);
            if (!field.Lines.empty()) {
                json += ", \"lines\": [";
                for (std::size_t i = 0; i < field.Lines.size(); ++i)
                    json += (i ? ", " : "") + std::string("{\"mark\": \"") + field.Lines[i].Mark +
                            "\", \"text\": " + JsonString(field.Lines[i].Text) + "}";
                json += "]";
            }
            json += "}";
        }
        json += "]}";
    }
    return json + (diff.Items.empty() ? "]\n" : "\n]\n");
}

std::string AssistantText(const TAssistRoot& root, bool all) {
    std::string text = "Assistant " + OneLineText(root.ID) + "\n";
    const auto lines = [](const std::vector<std::string>& description) {
        std::string joined;
        for (std::size_t i = 0; i < description.size(); ++i)
            joined += (i ? "\r" : "") + description[i];
        return joined;
    };
    AppendField(text, 2, "caption", root.Caption);
    AppendField(text, 2, "explanation", lines(root.Description));
    AppendField(text, 2, "first screen", root.FirstScreen);
    AppendField(text, 2, "author", root.AuthorName);
    AppendField(text, 2, "author ID", root.AuthorID);
    AppendField(text, 2, "copyright", root.Copyright);
    AppendField(text, 2, "version", root.Version);
    if (all) {
        AppendField(text, 2, "build date", root.BuildDate);
        AppendField(text, 2, "modifier", root.ModifierID);
        AppendField(text, 2, "author signature", UIntToStr(root.AuthorCode));
        AppendField(text, 2, "modifier signature", UIntToStr(root.ModifierCode));
    }
    for (const TAssistScreen& screen : root.Screens) {
        text += "\nScreen " + OneLineText(screen.ID) + "\n";
        AppendField(text, 2, "caption", screen.Caption);
        AppendField(text, 2, "text", lines(screen.Description));
        if (!screen.Image.empty())
            AppendField(text, 2, "image", screen.Image);
        for (const TAssistOption& option : screen.Options) {
            text += "  Option " + OneLineText(option.ID) + "\n";
            AppendField(text, 4, "caption", option.Caption);
            if (!option.Description.empty())
                AppendField(text, 4, "description", lines(option.Description));
            AppendField(text, 4, "action", std::string(ActionKeyword(option.Action)));
            AppendField(text, 4, "command", option.Command);
            if (!option.Script.empty())
                AppendField(text, 4, "script", option.Script);
            for (const TNote& note : option.Notes) {
                text += "    Note " + OneLineText(note.ID) + "\n";
                AppendField(text, 6, "name", note.Name);
                AppendField(text, 6, "type", note.Type);
                AppendField(text, 6, "text", note.Text);
            }
        }
    }
    return text;
}
