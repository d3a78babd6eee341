// The published web page: the assistant's texts travel as JSON that nothing in them can break out of,
// the content policy names the hashes of exactly the inline runtime, and images are embedded or
// reported.
#include "publish/webpublisher.h"

#include "../cli/minijson.h"
#include "assistantbuilder.h"
#include "publish/pageimages.h"
#include "support/base64.h"
#include "support/error.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {
namespace fs = std::filesystem;
using namespace std::string_literals;

// Publishing options with some fields set.
template <typename Set> TPublishOptions Options(Set set) {
    TPublishOptions options;
    set(options);
    return options;
}

std::string Json(std::string_view text) {
    std::string out;
    AppendScriptSafeJsonString(out, text);
    return out;
}

// "sha256-BASE64" of the bytes as coreutils' sha256sum computes the digest: a check of the hashes the
// build computed that shares no code with it.
std::string CspHashBySha256sum(std::string_view bytes) {
    const fs::path file = fs::temp_directory_path() / ("amf-csp-hash-" + std::to_string(getpid()));
    std::ofstream(file, std::ios::binary) << bytes;
    std::string hex;
    if (FILE* pipe = popen(("sha256sum '" + file.string() + "'").c_str(), "r")) {
        char buffer[65] = {};
        if (std::fread(buffer, 1, 64, pipe) == 64)
            hex = buffer;
        pclose(pipe);
    }
    fs::remove(file);
    std::string digest;
    for (std::size_t at = 0; at + 1 < hex.size(); at += 2)
        digest += static_cast<char>(std::stoi(hex.substr(at, 2), nullptr, 16));
    return digest.size() == 32 ? "sha256-" + Base64(digest) : "<sha256sum failed>";
}

// The text between the first `open` after `from` and the next `close`.
std::string Between(const std::string& page, const std::string& open, const std::string& close,
                    std::size_t from = 0) {
    const std::size_t start = page.find(open, from);
    if (start == std::string::npos)
        return "<missing " + open + ">";
    const std::size_t end = page.find(close, start + open.size());
    return page.substr(start + open.size(), end - start - open.size());
}

const std::string kDataOpen = "<script type=\"application/json\" id=\"assistant-data\">";

std::string DataBlock(const std::string& page) {
    return Between(page, kDataOpen, "</script>");
}

std::string RuntimeBlock(const std::string& page) {
    return Between(page, "<script>", "</script>", page.find(kDataOpen) + kDataOpen.size());
}

TEST(WebPublisherJson, EscapesEverythingThatCouldEndTheScriptBlockOrTheString) {
    const struct {
        std::string In;
        std::string Out;
    } cases[] = {
        {"plain", "\"plain\""},
        {"say \"hi\" \\ there", "\"say \\\"hi\\\" \\\\ there\""},
        {"</script><script>alert(1)</script>",
         "\"\\u003c/script\\u003e\\u003cscript\\u003ealert(1)\\u003c/script\\u003e\""},
        {"<!-- a & b", "\"\\u003c!-- a \\u0026 b\""},
        {"line\r\nnext\ttab\x01", "\"line\\r\\nnext\\ttab\\u0001\""},
        {"caf\xC3\xA9", "\"caf\xC3\xA9\""},
        {"a\xE2\x80\xA8"
         "b\xE2\x80\xA9",
         "\"a\\u2028b\\u2029\""},
        {"\xE2\x80\xA0", "\"\xE2\x80\xA0\""}, // a dagger shares the lead bytes and stays as it is
        {"", "\"\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Json(c.In), c.Out) << c.In;
}

TEST(WebPublisherPolicy, AllowsExactlyTheInlineRuntimeAndDataImages) {
    TAssistRoot root(testbuild::User);
    const std::string page = PublishWebPage(root).Html;
    const std::string policy = Between(page, "http-equiv=\"Content-Security-Policy\" content=\"", "\"");
    const std::string style = Between(page, "<style>", "</style>");
    const std::string script = RuntimeBlock(page);
    EXPECT_EQ(style, WebRuntimeStyle());
    EXPECT_EQ(script, WebRuntimeScript());
    EXPECT_NE(policy.find("default-src 'none'"), std::string::npos) << policy;
    EXPECT_NE(policy.find("script-src '" + CspHashBySha256sum(script) + "';"), std::string::npos) << policy;
    EXPECT_NE(policy.find("style-src '" + CspHashBySha256sum(style) + "';"), std::string::npos) << policy;
    EXPECT_NE(policy.find("img-src data:;"), std::string::npos) << policy;
    EXPECT_EQ(policy.find("unsafe"), std::string::npos) << policy;
    EXPECT_EQ(policy.find("http"), std::string::npos) << policy;
    // Nothing is loaded from elsewhere: no src or href attributes in the page's own markup.
    EXPECT_EQ(page.find("src="), std::string::npos);
    EXPECT_EQ(page.find("href="), std::string::npos);
}

TEST(WebPublisherPolicy, RuntimeStaysSmall) {
    EXPECT_LT(WebRuntimeScript().size() + WebRuntimeStyle().size() + WebRuntimeTemplate().size(), 40u * 1024);
    // The runtime is placed in raw script and style elements: it must not close them itself.
    EXPECT_EQ(WebRuntimeScript().find("</"), std::string_view::npos);
    EXPECT_EQ(WebRuntimeStyle().find("</"), std::string_view::npos);
}

class HostileAssistant : public ::testing::Test {
protected:
    HostileAssistant() : root(testbuild::User) {
        root.Caption = "<b>@SCRIPT@</b> & \"co\"";
        root.FirstScreen = "s2";
        TAssistScreen& s1 = testbuild::Screen(root, "S1", "</script><script>alert('caption')</script>");
        s1.Description = {"<img src=x onerror=alert(1)>", "<!--", "@DATA@"};
        TAssistOption& link = testbuild::Option(s1, "O1", akInternet, "javascript:alert(2)", "<a href=x>");
        TNote* note = link.Notes.Add();
        note->Name = "</style>";
        note->Text = "first\r\nsecond </script>";
        testbuild::Option(s1, "O2", akScript, "", "Script").Script = "Sub Main\r</script>\rEnd Sub";
        testbuild::Screen(root, "S2", "Second \xE2\x80\xA8 line");
    }
    TAssistRoot root;
};

TEST_F(HostileAssistant, DataBlockHoldsEveryTextUnchangedAndNoMarkup) {
    const std::string page = PublishWebPage(root).Html;
    const std::string data = DataBlock(page);
    EXPECT_EQ(data.find('<'), std::string::npos) << data;
    EXPECT_EQ(data.find('>'), std::string::npos) << data;
    const minijson::Value json = minijson::Parser(data).ParseDocument();
    EXPECT_EQ(json["caption"].Text, root.Caption);
    EXPECT_EQ(json["first"].Text, "s2");
    ASSERT_EQ(json["screens"].Items.size(), 2u);
    const minijson::Value& s1 = json["screens"].Items[0];
    EXPECT_EQ(s1["id"].Text, "S1");
    EXPECT_EQ(s1["caption"].Text, "</script><script>alert('caption')</script>");
    ASSERT_EQ(s1["text"].Items.size(), 3u);
    EXPECT_EQ(s1["text"].Items[2].Text, "@DATA@");
    const minijson::Value& link = s1["options"].Items[0];
    EXPECT_EQ(link["kind"].Text, "INTERNET");
    EXPECT_EQ(link.Members.count("href"), 0u) << "a javascript: address gives no link";
    EXPECT_EQ(link["notes"].Items[0]["name"].Text, "</style>");
    EXPECT_EQ(link["notes"].Items[0]["text"].Text, "first\r\nsecond </script>");
    const minijson::Value shown =
        minijson::Parser(
            DataBlock(PublishWebPage(root, Options([](TPublishOptions& o) { o.ShowCommands = true; })).Html))
            .ParseDocument();
    EXPECT_EQ(shown["screens"].Items[0]["options"].Items[1]["script"].Text, "Sub Main\r</script>\rEnd Sub");
    EXPECT_EQ(json["screens"].Items[1]["caption"].Text, "Second \xE2\x80\xA8 line");
}

TEST_F(HostileAssistant, TitleIsEscapedAndTemplateFieldsInTextsStayText) {
    const std::string page = PublishWebPage(root).Html;
    EXPECT_EQ(Between(page, "<title>", "</title>"), "&lt;b&gt;@SCRIPT@&lt;/b&gt; &amp; &quot;co&quot;");
    // The runtime appears once; "@SCRIPT@" and "@DATA@" inside texts were not filled in.
    const std::string_view script = WebRuntimeScript();
    const std::size_t first = page.find(script);
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(page.find(script, first + 1), std::string::npos);
    EXPECT_NE(DataBlock(page).find("@DATA@"), std::string::npos);
}

// An assistant in a folder whose name must never reach the page, with images of every kind beside it
// and hostile files around it.
class PageImages : public ::testing::Test {
protected:
    PageImages() : root(testbuild::User) {
        top = fs::temp_directory_path() / ("amf-webimages-" + std::to_string(::getpid()));
        folder = top / "zz-private-folder-4242";
        fs::create_directories(folder / "pics");
        fs::create_directories(top / "outside");
        root.FileName = (folder / "tour.amf").string();
        Write("small.png", kPng);
        Write("pics/photo.jpg", "\xFF\xD8\xFF\xE0" + std::string(20, 'j'));
        Write("anim.gif", "GIF89a" + std::string(20, 'g'));
        Write("drawing.svg",
              "<?xml version=\"1.0\"?>\n<!-- made by hand -->\n<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
        Write("big.jpg", "\xFF\xD8\xFF" + std::string(101, 'x'));
        Write("picture.tiff", "II*\0tiff");
        Write("notes.png", "just text, no picture\n");
        Write("bomb.svg", "<!DOCTYPE svg [<!ENTITY a \"aaaa\">]><svg>&a;</svg>");
        Write("../outside/secret.png", kPng);
        ::mkfifo((folder / "pipe.png").c_str(), 0600);
        fs::create_symlink("/dev/zero", folder / "zero.gif");
        fs::create_symlink("/proc/self/environ", folder / "e.png");
        fs::create_symlink("/etc/passwd", folder / "passwd.png");
        fs::create_symlink(top / "outside" / "secret.png", folder / "link-out.png");
        fs::create_symlink(folder / "small.png", folder / "pics" / "link-in.png");
    }
    ~PageImages() override { fs::remove_all(top); }
    void Write(const std::string& name, const std::string& bytes) {
        std::ofstream(folder / name, std::ios::binary) << bytes;
    }
    TPublishResult Publish(const std::string& image, TPublishOptions options = {}) {
        TAssistRoot one(testbuild::User);
        one.FileName = root.FileName;
        testbuild::Screen(one, "S1", "First look").Image = image;
        options.MaxImageBytes = 100;
        return PublishWebPage(one, options);
    }
    static inline const std::string kPng = std::string("\x89PNG\r\n\x1a\n", 8) + "abc";
    fs::path top, folder;
    TAssistRoot root;
};

TEST_F(PageImages, OnlyRealImagesInsideTheFolderAreEmbeddedOthersLeftOutWithAWarning) {
    const struct {
        std::string Image;
        std::string Mime;    // the embedded image's type; empty when it is left out
        std::string Warning; // a part of the expected warning; empty when none
    } cases[] = {
        {"small.png", "image/png", ""},
        {"pics\\photo.jpg", "image/jpeg", ""}, // a backslash separates folders, as in the viewer
        {"anim.gif", "image/gif", ""},
        {"drawing.svg", "image/svg+xml", ""},
        {"pics/link-in.png", "image/png", ""}, // a link that stays inside the folder
        {"picture.tiff", "", "is not a PNG, JPEG, GIF, WebP, BMP, ICO or SVG image"},
        {"notes.png", "", "is not a PNG"},
        {"bomb.svg", "", "is not a PNG"},
        {"big.jpg", "", "is larger than 100 bytes"},
        {"gone.gif", "", "was not found"},
        {"e.png", "", "is outside the assistant's folder"},
        {"passwd.png", "", "is outside the assistant's folder"},
        {"link-out.png", "", "is outside the assistant's folder"},
        {"../outside/secret.png", "", "is outside the assistant's folder"},
        {"..\\outside\\secret.png", "", "is outside the assistant's folder"},
        {"/etc/passwd", "", "is outside the assistant's folder"},
        {"{$NOSUCHCODE}\\x.png", "", "starts with a folder code that is not known"},
        // Never waits for a writer nor reads a device.
        {"pipe.png", "", "is not a regular file"},
        {"zero.gif", "", "is outside the assistant's folder"},
    };
    for (const auto& c : cases) {
        const TPublishResult result = Publish(c.Image);
        const minijson::Value json = minijson::Parser(DataBlock(result.Html)).ParseDocument();
        const minijson::Value& screen = json["screens"].Items[0];
        if (c.Mime.empty()) {
            EXPECT_EQ(screen.Members.count("image"), 0u) << c.Image;
            EXPECT_TRUE(json["images"].Items.empty()) << c.Image;
            ASSERT_EQ(result.Warnings.size(), 1u) << c.Image;
            EXPECT_NE(result.Warnings[0].find("Screen S1: image \"" + c.Image + "\" " + c.Warning),
                      std::string::npos)
                << result.Warnings[0];
        } else {
            EXPECT_TRUE(result.Warnings.empty()) << c.Image << ": " << result.Warnings.front();
            ASSERT_EQ(json["images"].Items.size(), 1u) << c.Image;
            EXPECT_EQ(json["images"].Items[0].Text.rfind("data:" + c.Mime + ";base64,", 0), 0u) << c.Image;
            EXPECT_EQ(screen["image"]["ref"].Text, "0");
            EXPECT_EQ(screen["image"]["alt"].Text, "First look") << "the caption describes the image";
        }
        // Whatever happened, no name of the author's files is in the page.
        EXPECT_EQ(result.Html.find("zz-private-folder-4242"), std::string::npos) << c.Image;
        EXPECT_EQ(result.Html.find(fs::path(c.Image).filename().string()), std::string::npos) << c.Image;
    }
    EXPECT_NE(Publish("small.png").Html.find("\"data:image/png;base64,iVBORw0KGgphYmM=\""),
              std::string::npos);
}

TEST_F(PageImages, MoreFoldersAndFolderCodesAreHonoured) {
    // A folder named for images lets its files in, links into it included.
    EXPECT_EQ(Publish("../outside/secret.png").Warnings.size(), 1u);
    EXPECT_TRUE(Publish("../outside/secret.png",
                        Options([&](TPublishOptions& o) { o.ImageFolders = {(top / "outside").string()}; }))
                    .Warnings.empty());
    EXPECT_TRUE(Publish("link-out.png",
                        Options([&](TPublishOptions& o) { o.ImageFolders = {(top / "outside").string()}; }))
                    .Warnings.empty());
    // A folder code expands as in the viewer; the folder it names still has to be allowed.
    const char* oldTemp = std::getenv("TMPDIR");
    const std::string saved = oldTemp ? oldTemp : "";
    ::setenv("TMPDIR", folder.c_str(), 1);
    const TPublishResult coded = Publish("{$TEMP}\\pics\\photo.jpg");
    ::setenv("TMPDIR", (top / "outside").c_str(), 1);
    const TPublishResult codedOut = Publish("{$TEMP}/secret.png");
    if (oldTemp)
        ::setenv("TMPDIR", saved.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
    EXPECT_TRUE(coded.Warnings.empty()) << coded.Warnings.front();
    ASSERT_EQ(codedOut.Warnings.size(), 1u);
    EXPECT_NE(codedOut.Warnings[0].find("is outside"), std::string::npos) << codedOut.Warnings[0];
}

TEST_F(PageImages, ImageFolderOptionOverridesTheAssistantsFolder) {
    testbuild::Screen(root, "S1").Image = "small.png";
    root.FileName = "/nonexistent/elsewhere/tour.amf";
    EXPECT_EQ(PublishWebPage(root).Warnings.size(), 1u);
    const TPublishResult result = PublishWebPage(root, Options([&](TPublishOptions& o) {
                                                     o.MaxImageBytes = 1024;
                                                     o.ImageFolder = folder.string();
                                                 }));
    EXPECT_TRUE(result.Warnings.empty());
    EXPECT_NE(result.Html.find("data:image/png;base64,"), std::string::npos);
}

TEST_F(PageImages, EachImageIsEmbeddedOnceAndAPageOverTheLimitIsRefused) {
    Write("large.png", kPng + std::string(30000, 'p'));
    for (int i = 0; i < 400; ++i) {
        TAssistScreen& screen = testbuild::Screen(root, "S" + std::to_string(i));
        // The same file under three names: one embedded copy.
        screen.Image = i % 3 == 0 ? "large.png" : i % 3 == 1 ? "./large.png" : "pics/../large.png";
    }
    const TPublishResult page =
        PublishWebPage(root, Options([](TPublishOptions& o) { o.MaxImageBytes = 1 << 20; }));
    EXPECT_TRUE(page.Warnings.empty());
    const minijson::Value json = minijson::Parser(DataBlock(page.Html)).ParseDocument();
    EXPECT_EQ(json["images"].Items.size(), 1u);
    EXPECT_LT(page.Html.size(), 100000u);
    EXPECT_EQ(json["screens"].Items[399]["image"]["ref"].Text, "0");

    try {
        PublishWebPage(root, Options([](TPublishOptions& o) {
                           o.MaxImageBytes = 1 << 20;
                           o.MaxPageBytes = 20000;
                       }));
        ADD_FAILURE() << "a page over the limit was written";
    } catch (const AppError& e) {
        EXPECT_NE(std::string(e.what()).find("larger than 20000 bytes"), std::string::npos) << e.what();
    }
}

// What reaches the reader of options: addresses only of the web and mail (without attachments), the
// page of another assistant, desktop steps without their commands unless asked for.
TEST(WebPublisherOptions, CarryNoPathCommandOrAttachment) {
    TAssistRoot root(testbuild::User);
    root.Description = {"About this assistant."};
    TAssistScreen& s1 = testbuild::Screen(root, "S1");
    const struct {
        TActionKind Kind;
        std::string Command;
        std::string Field;    // the field the option carries; empty: none besides caption, text and kind
        std::string Expected; // its value
    } cases[] = {
        {akInternet, " https://example.com/a?b=c ", "href", "https://example.com/a?b=c"},
        {akInternet, "www.example.com", "href", "http://www.example.com"},
        {akInternet, "mailto:help@example.com?subject=Hi&attach=/etc/passwd&ATTACHMENT=%2Fhome%2Fx&body=ok",
         "href", "mailto:help@example.com?subject=Hi&body=ok"},
        {akInternet, "MAILTO:a@b.c?%61ttach=C:\\secret.txt&cc=d@e.f&body=file:///etc/shadow", "href",
         "MAILTO:a@b.c?cc=d@e.f"},
        {akInternet, "file:///home/zz-private-folder-4242/a.html", "", ""},
        {akInternet, "javascript:alert(1)", "", ""},
        {akInternet, "http:///nohost", "", ""},
        {akAssistant, "{$EXE}\\zz-private-folder-4242\\Second.amf,S4", "href", "Second.html#S4"},
        {akAssistant, "C:\\zz-private-folder-4242\\Two words.amf", "href", "Two%20words.html"},
        {akExec, "C:\\zz-private-folder-4242\\tool.exe /x", "", ""},
        {akRun, "/home/zz-private-folder-4242/run.sh", "", ""},
        {akBrowse, "/home/zz-private-folder-4242/doc.pdf", "", ""},
        {akGoto, "S1", "target", "S1"},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        testbuild::Option(s1, "O" + std::to_string(i), cases[i].Kind, cases[i].Command);
    testbuild::Option(s1, "OS", akScript, "").Script = "Shell \"/home/zz-private-folder-4242/x\"";

    const TPublishResult plain = PublishWebPage(root);
    EXPECT_EQ(plain.Html.find("zz-private-folder-4242"), std::string::npos);
    EXPECT_EQ(plain.Html.find("passwd"), std::string::npos);
    EXPECT_EQ(plain.Html.find("secret"), std::string::npos);
    EXPECT_TRUE(plain.MissingAssistants.empty());
    const minijson::Value json = minijson::Parser(DataBlock(plain.Html)).ParseDocument();
    EXPECT_EQ(json["description"].Items.at(0).Text, "About this assistant.");
    const auto& options = json["screens"].Items[0]["options"].Items;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        std::set<std::string> fields;
        for (const auto& [name, value] : options[i].Members)
            fields.insert(name);
        std::set<std::string> expected{"caption", "text", "kind"};
        if (!cases[i].Field.empty()) {
            expected.insert(cases[i].Field);
            EXPECT_EQ(options[i][cases[i].Field].Text, cases[i].Expected) << cases[i].Command;
        }
        EXPECT_EQ(fields, expected) << cases[i].Command;
    }

    // Shown on request.
    const TPublishResult shown =
        PublishWebPage(root, Options([](TPublishOptions& o) { o.ShowCommands = true; }));
    const minijson::Value all = minijson::Parser(DataBlock(shown.Html)).ParseDocument();
    const auto& shownOptions = all["screens"].Items[0]["options"].Items;
    EXPECT_EQ(shownOptions[9]["command"].Text, "C:\\zz-private-folder-4242\\tool.exe /x");
    EXPECT_EQ(shownOptions.back()["script"].Text, "Shell \"/home/zz-private-folder-4242/x\"");

    // A site names the pages; an assistant outside it is reported and gets no link.
    TPublishOptions site;
    site.AssistantPage = [](const std::string& file) -> std::optional<std::string> {
        if (file == "Second.amf")
            return "second-page.html";
        return std::nullopt;
    };
    const TPublishResult linked = PublishWebPage(root, site);
    const minijson::Value linkedJson = minijson::Parser(DataBlock(linked.Html)).ParseDocument();
    EXPECT_EQ(linkedJson["screens"].Items[0]["options"].Items[7]["href"].Text, "second-page.html#S4");
    EXPECT_EQ(linkedJson["screens"].Items[0]["options"].Items[8].Members.count("href"), 0u);
    ASSERT_EQ(linked.MissingAssistants.size(), 1u);
    EXPECT_EQ(linked.MissingAssistants[0],
              "Screen S1, option O8: the assistant \"Two words.amf\" is not published with this one");
}

TEST(WebPublisherImages, SniffsImageTypesByTheirBytes) {
    const struct {
        std::string Bytes;
        std::string Mime;
    } cases[] = {
        {std::string("\x89PNG\r\n\x1a\n", 8), "image/png"},
        {"\xFF\xD8\xFF\xDB", "image/jpeg"},
        {"GIF87a", "image/gif"},
        {"RIFF\x10\0\0\0WEBPVP8 "s, "image/webp"},
        {"RIFF\x10\0\0\0WAVEfmt "s, ""},
        {"BM" + std::string(12, '\0') + std::string("\x28\0\0\0", 4) + std::string(8, '\0'), "image/bmp"},
        {"BM not a bitmap at all, just text", ""},
        {std::string("\0\0\1\0\1\0", 6) + std::string(16, '\0'), "image/x-icon"},
        {std::string("\0\0\1\0\0\0", 6) + std::string(16, '\0'), ""},
        {"\xEF\xBB\xBF  <svg viewBox=\"0 0 1 1\"></svg>", "image/svg+xml"},
        {"<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" \"x\"><svg>", "image/svg+xml"},
        {"<!DOCTYPE svg [<!ENTITY x \"y\">]><svg>", ""},
        {"<svg><!ENTITY x \"y\"></svg>", ""},
        {"<svgx>", ""},
        {"<html><svg></svg></html>", ""},
        {"root:x:0:0:root:/root:/bin/bash\n", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SniffImageType(c.Bytes), c.Mime) << c.Bytes;
}

} // namespace
