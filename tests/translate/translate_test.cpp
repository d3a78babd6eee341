// Translation through PO files: the template of an assistant's texts, a translation applied to it, the
// round trip of awkward texts through gettext's own reader and writer, gettext's tools on what we write
// (msgfmt --check, msgmerge --update) and PO files that must be refused.
#include "model/assistroot.h"
#include "model/note.h"
#include "support/boundedread.h"
#include "translate/assisttranslation.h"
#include "translate/pofile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {
namespace fs = std::filesystem;

const std::string kUser = "{1F0C2B7E-0000-4000-8000-00000000000A} Ann Lee";

class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "amf-translate-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("mkdtemp failed");
        m_path = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        fs::remove_all(m_path, ignored);
    }
    std::string operator/(const std::string& name) const { return (m_path / name).string(); }

private:
    fs::path m_path;
};

void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The assistant as the file reader gives it: the texts as a file holds them, nothing marked changed.
std::unique_ptr<TAssistRoot> Reload(TAssistRoot& root) {
    const std::string text = root.SaveToText();
    auto loaded = std::make_unique<TAssistRoot>(kUser);
    std::istringstream in(text);
    loaded->LoadFromStream(in);
    return loaded;
}

TAssistScreen& AddScreen(TAssistRoot& root, const std::string& id, const std::string& caption) {
    TAssistScreen& screen = *TAssistScreen::Create(root);
    screen.ID = id;
    screen.Caption = caption;
    return screen;
}

TAssistOption& AddOption(TAssistScreen& screen, const std::string& id, const std::string& caption,
                         TActionKind action = akGoto, const std::string& command = "S1") {
    TAssistOption& option = *TAssistOption::Create(screen);
    option.ID = id;
    option.Caption = caption;
    option.Action = action;
    option.Command = command;
    return option;
}

// Two screens with every kind of exported field; both screens have an option captioned "Next".
std::unique_ptr<TAssistRoot> Sample() {
    TAssistRoot root(kUser);
    root.Caption = "Printer help";
    root.Description = {"Finds out why the printer does not print."};
    TAssistScreen& s1 = AddScreen(root, "S1", "Welcome");
    s1.Description = {"Is the printer switched on?", "Look at the green light."};
    s1.Image = "printer-en.png";
    AddOption(s1, "S1.1", "Next", akGoto, "S2").Description = {"On to the cable."};
    TAssistOption& web = AddOption(s1, "S1.2", "Maker's page", akInternet, "https://example.org/en/");
    TNote& note = *web.Notes.Add();
    note.ID = "N1";
    note.Name = "Cable";
    note.Text = "Use a short cable.\nLonger ones fail.";
    TAssistScreen& s2 = AddScreen(root, "S2", "Cable");
    s2.Description = {"Is the cable plugged in?"};
    AddOption(s2, "S2.1", "Next", akGoto, "S1");
    return Reload(root);
}

// The exported template read back: msgctxt -> msgid (and the entries themselves, in order).
TPoCatalogue TemplateOf(const TAssistRoot& root) {
    return ReadPoText(ExportTemplate(root), "template.pot");
}

// A PO file of the template with each entry translated by `translate` (msgid, context) -> msgstr.
std::string Translated(const TAssistRoot& root,
                       const std::function<std::string(const std::string&, const std::string&)>& translate) {
    TPoCatalogue po = TemplateOf(root);
    po.HeaderFuzzy = false;
    for (TPoEntry& entry : po.Entries)
        entry.MsgStr = translate(entry.MsgId, entry.Context);
    return WritePoText(po);
}

TTranslationSummary Import(TAssistRoot& root, const std::string& poText) {
    TempDir dir;
    WriteFile(dir / "de.po", poText);
    return ApplyTranslation(root, ReadTranslation(dir / "de.po"));
}

std::map<std::string, std::string> ContextsToTexts(const TPoCatalogue& po) {
    std::map<std::string, std::string> texts;
    for (const TPoEntry& entry : po.Entries)
        texts[entry.Context] = entry.MsgId;
    return texts;
}

std::string Tool(const char* path) {
    return path != nullptr ? std::string(path) : std::string();
}

// Runs a command line; its exit status (output and errors go to `log`).
int RunCommand(const std::string& command, const std::string& log) {
    return std::system((command + " >'" + log + "' 2>&1").c_str());
}
} // namespace

TEST(TranslateTemplate, OneEntryPerTextWithItsContext) {
    const auto root = Sample();
    const TPoCatalogue po = TemplateOf(*root);
    const std::map<std::string, std::string> expected = {
        {"assistant|caption", "Printer help"},
        {"assistant|description", "Finds out why the printer does not print."},
        {"screen|S1|caption", "Welcome"},
        {"screen|S1|text", "Is the printer switched on?\nLook at the green light."},
        {"screen|S1|image", "printer-en.png"},
        {"option|S1|S1.1|caption", "Next"},
        {"option|S1|S1.1|description", "On to the cable."},
        {"option|S1|S1.2|caption", "Maker's page"},
        {"option|S1|S1.2|web address", "https://example.org/en/"},
        {"note|S1|S1.2|N1|text", "Use a short cable.\nLonger ones fail."},
        {"screen|S2|caption", "Cable"},
        {"screen|S2|text", "Is the cable plugged in?"},
        {"option|S2|S2.1|caption", "Next"},
    };
    EXPECT_EQ(ContextsToTexts(po), expected);
    ASSERT_EQ(po.Entries.size(), expected.size()); // no context twice
    // Document order, untranslated, with where it is and the screen's caption for the translator.
    EXPECT_EQ(po.Entries.front().Context, "assistant|caption");
    EXPECT_EQ(po.Entries.back().Context, "option|S2|S2.1|caption");
    for (const TPoEntry& entry : po.Entries) {
        EXPECT_TRUE(entry.MsgStr.empty()) << entry.Context;
        EXPECT_FALSE(entry.Reference.empty()) << entry.Context;
    }
    const auto entry = [&po](const std::string& context) {
        for (const TPoEntry& e : po.Entries)
            if (e.Context == context)
                return e;
        return TPoEntry{};
    };
    EXPECT_EQ(entry("option|S2|S2.1|caption").Reference, "screen2/option1");
    EXPECT_EQ(entry("note|S1|S1.2|N1|text").Reference, "screen1/option2/note1");
    EXPECT_EQ(entry("screen|S2|caption").Comment, "Screen: Cable\n");
    EXPECT_EQ(entry("option|S2|S2.1|caption").Comment, "Screen: Cable\n");
    EXPECT_EQ(entry("option|S1|S1.1|description").Comment, "Screen: Welcome\nOption: Next\n");
    EXPECT_EQ(entry("note|S1|S1.2|N1|text").Comment, "Screen: Welcome\nOption: Maker's page\nNote: Cable\n");
    EXPECT_NE(entry("option|S1|S1.2|web address").Comment.find("A web address"), std::string::npos);
    EXPECT_NE(entry("screen|S1|image").Comment.find("An image file"), std::string::npos);
    EXPECT_TRUE(po.HeaderFuzzy);
    EXPECT_NE(po.Header.find("charset=UTF-8"), std::string::npos);
}

TEST(TranslateTemplate, EmptyTextsAndOtherActionsAreLeftOut) {
    TAssistRoot root(kUser);
    root.Caption = "";
    TAssistScreen& screen = AddScreen(root, "S1", "");
    AddOption(screen, "S1.1", "Run it", akExec, "https://example.org/not-a-page");
    screen.Options.Item(0)->Notes.Add()->ID = "N1"; // a note without text
    const auto loaded = Reload(root);
    const std::map<std::string, std::string> expected = {{"option|S1|S1.1|caption", "Run it"}};
    EXPECT_EQ(ContextsToTexts(TemplateOf(*loaded)), expected);
}

TEST(TranslateTemplate, RepeatedAndOddIDsStillGiveDistinctContexts) {
    TAssistRoot root(kUser);
    AddScreen(root, "S1", "First");
    AddScreen(root, "S1", "Second");                       // the same ID again
    AddScreen(root, "a|b", "Bar");                         // the separator inside an ID
    AddScreen(root, "a", "A").Description = {"b|caption"}; // no context of "a" may meet one of "a|b"
    AddScreen(root, "x\\", "Backslash");
    const auto loaded = Reload(root);
    const std::map<std::string, std::string> expected = {
        {"assistant|caption", "Assistant A1"},
        {"screen|S1|caption", "First"},
        {"screen|S1|2|caption", "Second"},
        {"screen|a\\|b|caption", "Bar"},
        {"screen|a|caption", "A"},
        {"screen|a|text", "b|caption"},
        {"screen|x\\\\|caption", "Backslash"},
    };
    EXPECT_EQ(ContextsToTexts(TemplateOf(*loaded)), expected);

    // A translation reaches each of the two screens with the same ID.
    const TTranslationSummary summary =
        Import(*loaded,
               Translated(*loaded, [](const std::string& text, const std::string&) { return "DE " + text; }));
    EXPECT_EQ(summary.Translated, expected.size());
    EXPECT_EQ(loaded->Screens.Item(0)->Caption, "DE First");
    EXPECT_EQ(loaded->Screens.Item(1)->Caption, "DE Second");
}

// Awkward texts in every exported field: exported, translated ("DE " before the text) and imported, each
// field holds exactly "DE " and its text after the assistant is saved and read again; imported without
// translations, the saved file is byte for byte the one saved without importing.
TEST(TranslateRoundTrip, TableOfTexts) {
    struct Case {
        const char* Name;
        std::string Text;
    };
    const std::vector<Case> cases = {
        {"quotes", "Say \"yes\" or 'no'"},
        {"backslashes", "C:\\Printers\\new \\n is not a line break"},
        {"percent and braces", "100 % of {name} at %s"},
        {"non-Latin scripts", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xE4\xB8\x96\xE7\x95\x8C "
                              "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85 \xF0\x9F\x96\xA8"},
        {"leading and trailing line break", "\nmiddle\n"},
        {"tab", "a\tb"},
        {"carriage return (a line break as files keep captions)", "first\rsecond"},
        {"long line", std::string(300, 'x') + " " + std::string(300, 'y')},
    };
    // The fields that hold a text as it is (a description's lines are tried below).
    struct Field {
        const char* Name;
        std::function<std::string&(TAssistRoot&)> Of;
    };
    const std::vector<Field> fields = {
        {"assistant caption", [](TAssistRoot& r) -> std::string& { return r.Caption; }},
        {"screen caption", [](TAssistRoot& r) -> std::string& { return r.Screens.Item(0)->Caption; }},
        {"screen image", [](TAssistRoot& r) -> std::string& { return r.Screens.Item(0)->Image; }},
        {"option caption",
         [](TAssistRoot& r) -> std::string& { return r.Screens.Item(1)->Options.Item(0)->Caption; }},
        {"web address",
         [](TAssistRoot& r) -> std::string& { return r.Screens.Item(0)->Options.Item(1)->Command; }},
        {"note text",
         [](TAssistRoot& r) -> std::string& {
             return r.Screens.Item(0)->Options.Item(1)->Notes.Item(0)->Text;
         }},
    };
    for (const Case& c : cases) {
        for (const Field& field : fields) {
            SCOPED_TRACE(std::string(c.Name) + " in " + field.Name);
            auto root = Sample();
            field.Of(*root) = c.Text;
            root = Reload(*root);
            const std::string stored = field.Of(*root); // what a file keeps of the text
            if (stored.empty() || stored.find("\n\n") != std::string::npos)
                continue;
            const std::string expectedFile = Reload(*root)->SaveToText();

            // Untranslated: nothing changes.
            auto untranslated = Reload(*root);
            const TTranslationSummary none = Import(*untranslated, ExportTemplate(*untranslated));
            EXPECT_EQ(none.Translated, 0u);
            EXPECT_EQ(none.Untranslated, ContextsToTexts(TemplateOf(*root)).size());
            EXPECT_FALSE(untranslated->Changed);
            EXPECT_EQ(untranslated->SaveToText(), expectedFile);

            // Translated: the text arrives exactly, at its field.
            auto translated = Reload(*root);
            const TTranslationSummary all = Import(
                *translated,
                Translated(*translated, [](const std::string& t, const std::string&) { return "DE " + t; }));
            EXPECT_TRUE(all.Complete());
            EXPECT_EQ(all.Unknown, 0u);
            EXPECT_EQ(field.Of(*Reload(*translated)), "DE " + stored);
            EXPECT_EQ(translated->Screens.Item(1)->Options.Item(0)->Command, "S1"); // actions stay
        }
    }
}

TEST(TranslateRoundTrip, DescriptionLinesAreLinesOfTheText) {
    auto root = Sample();
    root->Screens.Item(0)->Description = {"One \"quoted\"", "Two \\ back",
                                          "\xCE\x95\xCE\xBB\xCE\xBB\xCE\xAC\xCE\xB4\xCE\xB1"};
    root = Reload(*root);
    const TTranslationSummary summary =
        Import(*root, Translated(*root, [](const std::string& text, const std::string& context) {
            return context == "screen|S1|text" ? "Eins\nZwei \"x\"\nDrei" : text;
        }));
    EXPECT_TRUE(summary.Complete());
    EXPECT_EQ(Reload(*root)->Screens.Item(0)->Description,
              (std::vector<std::string>{"Eins", "Zwei \"x\"", "Drei"}));
}

TEST(TranslateImport, EqualTextsInDifferentPlacesAndReorderedItems) {
    auto root = Sample();
    const std::string po = Translated(*root, [](const std::string& text, const std::string& context) {
        if (context == "option|S1|S1.1|caption")
            return std::string("Weiter");
        if (context == "option|S2|S2.1|caption")
            return std::string("Zur\xC3\xBC"
                               "ck zum Anfang");
        return "DE " + text;
    });
    // The translation was made before the screens and the first screen's options were reordered.
    root->Screens.Move(1, 0);
    root->Screens.Item(1)->Options.Move(1, 0);
    const TTranslationSummary summary = Import(*root, po);
    EXPECT_TRUE(summary.Complete());
    EXPECT_EQ(summary.Translated, 13u);
    const TAssistScreen& s1 = *root->Screens.Item(1);
    const TAssistScreen& s2 = *root->Screens.Item(0);
    EXPECT_EQ(s1.ID, "S1");
    EXPECT_EQ(s1.Options.Item(1)->Caption, "Weiter");
    EXPECT_EQ(s1.Options.Item(1)->Description, (std::vector<std::string>{"DE On to the cable."}));
    EXPECT_EQ(s2.Options.Item(0)->Caption, "Zur\xC3\xBC"
                                           "ck zum Anfang");
    EXPECT_EQ(s1.Image, "DE printer-en.png");
    EXPECT_EQ(s1.Options.Item(0)->Command, "DE https://example.org/en/");
    EXPECT_EQ(s1.Options.Item(0)->Notes.Item(0)->Text, "DE Use a short cable.\nLonger ones fail.");
    // IDs, actions and go-to targets stay; the assistant is marked changed.
    EXPECT_EQ(s1.Options.Item(1)->ID, "S1.1");
    EXPECT_EQ(s1.Options.Item(1)->Command, "S2");
    EXPECT_TRUE(root->Changed);
}

TEST(TranslateImport, FuzzyUntranslatedChangedAndUnknownEntriesAreCounted) {
    auto root = Sample();
    TPoCatalogue po = TemplateOf(*root);
    for (TPoEntry& entry : po.Entries) {
        entry.MsgStr = "DE " + entry.MsgId;
        if (entry.Context == "screen|S1|caption")
            entry.Fuzzy = true;
        if (entry.Context == "screen|S2|caption")
            entry.MsgStr.clear();
        if (entry.Context == "option|S2|S2.1|caption")
            entry.MsgId = "Continue"; // made for an older original
    }
    po.Entries.push_back({"screen|S9|caption", true, "Gone", "Weg", false, "", ""});
    po.Entries.push_back({"option|S1|S1.1|script", true, "x", "y", false, "", ""}); // no such field
    po.Entries.push_back({"", false, "No context", "Kein Kontext", false, "", ""});
    po.Entries.erase(po.Entries.begin() + 1); // the assistant's description has no entry
    const TTranslationSummary summary = Import(*root, WritePoText(po));
    EXPECT_EQ(summary.Translated, 9u);
    EXPECT_EQ(summary.Fuzzy, 2u);
    EXPECT_EQ(summary.Untranslated, 2u);
    EXPECT_EQ(summary.Unknown, 3u);
    EXPECT_FALSE(summary.Complete());
    ASSERT_EQ(summary.Kept.size(), 4u);
    EXPECT_EQ(summary.Kept[0].Context, "assistant|description");
    EXPECT_EQ(summary.Kept[0].Reason, TKeptReason::Untranslated);
    EXPECT_EQ(summary.Kept[1].Context, "screen|S1|caption");
    EXPECT_EQ(summary.Kept[1].Reason, TKeptReason::Fuzzy);
    EXPECT_EQ(summary.Kept[1].Item, "screen S1, caption");
    EXPECT_EQ(summary.Kept[1].Text, "Welcome");
    EXPECT_EQ(summary.Kept[2].Reason, TKeptReason::Untranslated);
    EXPECT_EQ(summary.Kept[3].Reason, TKeptReason::Changed);
    EXPECT_EQ(summary.Kept[3].Item, "option S2.1 on screen S2, caption");
    // Kept texts are the originals; the others are translated.
    EXPECT_EQ(root->Screens.Item(0)->Caption, "Welcome");
    EXPECT_EQ(root->Screens.Item(1)->Caption, "Cable");
    EXPECT_EQ(root->Screens.Item(1)->Options.Item(0)->Caption, "Next");
    EXPECT_EQ(root->Caption, "DE Printer help");
}

TEST(TranslateGettextTools, MsgfmtChecksTemplateAndTranslation) {
    const std::string msgfmt = Tool(AMF_MSGFMT);
    if (msgfmt.empty())
        GTEST_SKIP() << "msgfmt not installed";
    auto root = Sample();
    // Texts that gettext is strict about: line breaks at the ends, quotes, backslashes, IDs with escapes.
    root->Screens.Item(0)->Options.Item(1)->Notes.Item(0)->Text = "\nStarts and ends with a line break\n";
    root->Screens.Item(1)->Caption = "\"Quoted\" \\ back";
    AddScreen(*root, "odd|ID\\", "Odd");
    AddScreen(*root, "S1", "Again");
    TempDir dir;
    WriteFile(dir / "a.pot", ExportTemplate(*root));
    // A translation begins and ends with a line break where its original does (msgfmt checks it).
    WriteFile(dir / "de.po", Translated(*root, [](const std::string& text, const std::string&) {
                  return text.front() == '\n' ? "\nDE " + text.substr(1) : "DE " + text;
              }));
    for (const char* file : {"a.pot", "de.po"}) {
        SCOPED_TRACE(file);
        const int status =
            RunCommand("'" + msgfmt + "' --check -o /dev/null '" + dir / file + "'", dir / "log");
        EXPECT_EQ(status, 0) << ReadFile(dir / "log");
    }
}

// A translation made before the assistant changed, brought up to date by msgmerge: exactly the changed
// and the new texts are left without a valid translation and keep their new originals on import.
TEST(TranslateGettextTools, MsgmergeLeavesExactlyTheChangedTexts) {
    const std::string msgmerge = Tool(AMF_MSGMERGE);
    if (msgmerge.empty())
        GTEST_SKIP() << "msgmerge not installed";
    auto root = Sample();
    TempDir dir;
    WriteFile(dir / "de.po",
              Translated(*root, [](const std::string& text, const std::string&) { return "DE " + text; }));

    // The changes: a caption and a note edited (a little: msgmerge keeps their old translations as fuzzy
    // guesses), an option removed, an option added, screens reordered.
    root->Screens.Item(0)->Caption = "Welcome!";
    root->Screens.Item(0)->Options.Item(1)->Notes.Item(0)->Text =
        "Use a short cable.\nLonger ones often fail.";
    root->Screens.Item(1)->DeleteOption(root->Screens.Item(1)->Options.Item(0));
    AddOption(*root->Screens.Item(1), "S2.2", "Try again").Description = {"Start over."};
    root->Screens.Move(1, 0);
    WriteFile(dir / "new.pot", ExportTemplate(*root));
    const int status = RunCommand("'" + msgmerge + "' --quiet --update --backup=off '" + dir / "de.po" +
                                      "' '" + dir / "new.pot" + "'",
                                  dir / "log");
    ASSERT_EQ(status, 0) << ReadFile(dir / "log");

    const TTranslationSummary summary = ApplyTranslation(*root, ReadTranslation(dir / "de.po"));
    std::vector<std::string> kept;
    for (const TKeptText& text : summary.Kept)
        kept.push_back(text.Context + " = " + text.Text);
    EXPECT_EQ(kept, (std::vector<std::string>{
                        "option|S2|S2.2|caption = Try again",
                        "option|S2|S2.2|description = Start over.",
                        "screen|S1|caption = Welcome!",
                        "note|S1|S1.2|N1|text = Use a short cable.\nLonger ones often fail.",
                    }));
    EXPECT_EQ(summary.Translated, 10u);
    EXPECT_EQ(summary.Fuzzy, 2u);
    EXPECT_EQ(summary.Untranslated, 2u);
    EXPECT_EQ(summary.Unknown, 0u); // the removed option's entry is obsolete now
    EXPECT_EQ(root->Screens.Item(1)->Caption, "Welcome!");
    EXPECT_EQ(root->Screens.Item(1)->Options.Item(0)->Caption, "DE Next");
    EXPECT_EQ(root->Screens.Item(0)->Options.Item(0)->Caption, "Try again");
}

TEST(TranslateReading, InvalidFilesAreRefusedWithTheirLine) {
    const std::string header = "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n\n";
    struct Case {
        const char* Name;
        std::string Text;
        std::size_t Line;
        const char* Problem; // a part of the problem's text
    };
    const std::vector<Case> cases = {
        {"quote not closed", header + "msgctxt \"screen|S1|caption\"\nmsgid \"Welcome\nmsgstr \"Hallo\"\n", 6,
         ""},
        {"msgstr missing",
         header + "msgctxt \"screen|S1|caption\"\nmsgid \"Welcome\"\n\nmsgid \"x\"\nmsgstr \"y\"\n", 0, ""},
        {"unknown keyword", header + "msgctxt \"a\"\nmsgid \"b\"\nmsgtext \"c\"\n", 7, ""},
        {"invalid escape", header + "msgctxt \"a\"\nmsgid \"b\\q\"\nmsgstr \"c\"\n", 6, ""},
        {"the same entry twice",
         header + "msgctxt \"a\"\nmsgid \"b\"\nmsgstr \"c\"\n\nmsgctxt \"a\"\nmsgid \"b\"\nmsgstr \"d\"\n",
         10, "duplicate"},
        {"another charset",
         "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=ISO-8859-1\\n\"\n\nmsgctxt "
         "\"a\"\nmsgid "
         "\"b\"\nmsgstr \"\xE4\"\n",
         3, "ISO-8859-1"},
        {"bytes that are not UTF-8", header + "msgctxt \"a\"\nmsgid \"b\"\nmsgstr \"\xE4x\"\n", 7, ""},
        {"no charset and not ASCII", "msgctxt \"a\"\nmsgid \"b\"\nmsgstr \"\xC3\xA4\"\n", 3, "no charset"},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteFile(dir / "de.po", c.Text);
        try {
            ReadTranslation(dir / "de.po");
            ADD_FAILURE() << "read without complaint";
        } catch (const PoFileError& e) {
            EXPECT_EQ(e.FileName(), dir / "de.po");
            if (c.Line != 0)
                EXPECT_EQ(e.Line(), c.Line) << e.what();
            else
                EXPECT_GT(e.Line(), 0u) << e.what();
            EXPECT_NE(e.Problem().find(c.Problem), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("\"" + dir / "de.po" + "\", line "), std::string::npos)
                << e.what();
        }
    }
}

TEST(TranslateReading, FilesThatAreNotPoAtAllAndTheLibraryStaysUsable) {
    TempDir dir;
    EXPECT_THROW(ReadTranslation(dir / "missing.po"), FileReadError);
    EXPECT_THROW(ReadTranslation(dir.operator/("")), FileReadError); // a folder
    WriteFile(dir / "binary.po", std::string("\x00\x01\x02garbage\"\n\x7f", 13));
    EXPECT_THROW(ReadTranslation(dir / "binary.po"), PoFileError);
    // An empty file and a header only are translations of nothing.
    WriteFile(dir / "empty.po", "");
    EXPECT_TRUE(ReadTranslation(dir / "empty.po").Entries.empty());
    // After all these, a good file still reads.
    auto root = Sample();
    WriteFile(dir / "good.po", ExportTemplate(*root));
    EXPECT_EQ(ReadTranslation(dir / "good.po").Entries.size(), 13u);
}
