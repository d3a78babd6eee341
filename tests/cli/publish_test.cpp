// amftool publish: its options, their mistakes, and a help site of several assistants.
#include "runtool.h"

#include <gtest/gtest.h>

namespace {
using clitest::ReadFile;
using clitest::RunTool;
using clitest::TempDir;
using clitest::ToolResult;
using clitest::WriteFile;
namespace fs = std::filesystem;

// An assistant file: its caption, one screen S1 with the given text, image and options (XML).
std::string Assistant(const std::string& caption, const std::string& text, const std::string& image,
                      const std::string& options) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<ASSISTANT NAME=\"A1\" VERSION=\"1\" BACKWARDS=\"0\"><FIRST>S1</FIRST><CAPTION>" +
           caption + "</CAPTION><SCREEN NAME=\"S1\"><CAPTION>Start</CAPTION><DESCRIPTION>" + text +
           "</DESCRIPTION>" + (image.empty() ? std::string() : "<IMAGE>" + image + "</IMAGE>") + options +
           "</SCREEN></ASSISTANT>\n";
}

std::string Option(const std::string& id, const std::string& type, const std::string& command) {
    return "<OPTION NAME=\"" + id + "\"><CAPTION>Choice " + id + "</CAPTION><ACTION TYPE=\"" + type +
           "\" COMMAND=\"" + command + "\"/></OPTION>";
}

const std::string kPng = std::string("\x89PNG\r\n\x1a\n", 8) + "pixels";

TEST(AmfToolPublishOptions, MistakesAreUsageErrors) {
    TempDir dir;
    const std::string a = (dir / "a.amf").string(), b = (dir / "b.amf").string();
    WriteFile(a, Assistant("A", "x", "", ""));
    WriteFile(b, Assistant("B", "x", "", ""));
    const struct {
        std::vector<std::string> Args;
        std::string Message;
    } cases[] = {
        {{"publish", a, b}, "several assistants are published as a site: give -d DIR"},
        {{"publish", a, "-d", (dir / "site").string(), "-o", (dir / "x.html").string()}, "-o and -d cannot"},
        {{"publish", "-", "-d", (dir / "site").string()}, "not standard input"},
        {{"publish", a, "--max-size", "0"}, "invalid size \"0\" for --max-size"},
        {{"publish", a, "--max-size=12X"}, "invalid size \"12X\""},
        {{"publish", a, "--max-size"}, "option --max-size needs a value"},
        {{"publish", a, "--images-from", (dir / "none").string()}, "is not a folder"},
        {{"publish", a, "-d"}, "option -d needs a value"},
        {{"report", a, "--show-commands"}, "unknown option \"--show-commands\" for report"},
    };
    for (const auto& c : cases) {
        const ToolResult r = RunTool(c.Args);
        EXPECT_EQ(r.Status, 2) << c.Message;
        EXPECT_NE(r.Err.find(c.Message), std::string::npos) << r.Err;
        EXPECT_EQ(r.Out, "");
    }
    EXPECT_FALSE(fs::exists(dir / "site"));
}

TEST(AmfToolPublishOptions, SizeLimitImageFoldersAndCommands) {
    TempDir dir;
    const std::string source = (dir / "private-4711" / "tool.amf").string();
    WriteFile(dir / "elsewhere" / "pic.png", kPng);
    WriteFile(source, Assistant("Tool", "Text", "../elsewhere/pic.png",
                                Option("O1", "EXEC", "/opt/private-4711/tool --flag")));
    // The image lies outside the assistant's folder: left out, named on standard error only.
    const ToolResult plain = RunTool({"publish", source});
    EXPECT_EQ(plain.Status, 0);
    EXPECT_EQ(plain.Err, "amftool: warning: Screen S1: image \"../elsewhere/pic.png\" is outside the "
                         "assistant's folder and the folders named for images; it is left out\n");
    EXPECT_EQ(plain.Out.find("private-4711"), std::string::npos);
    EXPECT_EQ(plain.Out.find("pic.png"), std::string::npos);
    EXPECT_EQ(plain.Out.find("data:image/png"), std::string::npos);

    const ToolResult allowed =
        RunTool({"publish", source, "--images-from", (dir / "elsewhere").string(), "--show-commands"});
    EXPECT_EQ(allowed.Status, 0);
    EXPECT_EQ(allowed.Err, "");
    EXPECT_NE(allowed.Out.find("data:image/png;base64,"), std::string::npos);
    EXPECT_NE(allowed.Out.find("\"command\":\"/opt/private-4711/tool --flag\""), std::string::npos);

    const ToolResult small =
        RunTool({"publish", source, "--max-size", "1K", "-o", (dir / "p.html").string()});
    EXPECT_EQ(small.Status, 2);
    EXPECT_NE(small.Err.find("larger than 1024 bytes"), std::string::npos) << small.Err;
    EXPECT_FALSE(fs::exists(dir / "p.html"));
}

TEST(AmfToolPublishSite, PagesIndexAndLinksBetweenThem) {
    TempDir dir;
    const std::string first = (dir / "src" / "Printer.amf").string();
    const std::string second = (dir / "src" / "sub" / "Network.amf").string();
    const std::string third = (dir / "src" / "index.amf").string();
    WriteFile(dir / "src" / "pic.png", kPng);
    WriteFile(first, Assistant("Printer help", "Paper jams and toner", "pic.png",
                               Option("O1", "ASSISTANT", "{$EXE}\\Network.amf,S1") +
                                   Option("O2", "ASSISTANT", "C:\\Help\\Missing.amf")));
    WriteFile(second,
              Assistant("Network help", "Cables and routers", "",
                        Option("O1", "ASSISTANT", "printer.AMF") + Option("O2", "ASSISTANT", "Index")));
    WriteFile(third, Assistant("About these pages", "Start here", "", ""));
    const fs::path site = dir / "site";
    const ToolResult r = RunTool({"publish", first, second, third, "-d", site.string()});
    EXPECT_EQ(r.Status, 1) << r.Err;
    EXPECT_EQ(r.Out, "");
    EXPECT_EQ(r.Err,
              "amftool: " + first +
                  ": Screen S1, option O2: the assistant \"Missing.amf\" is not published with this one\n");
    // A page per assistant (index.amf does not overwrite the index) and the index.
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(site))
        files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files,
              (std::vector<std::string>{"Network.html", "Printer.html", "index-2.html", "index.html"}));

    const std::string printer = ReadFile(site / "Printer.html");
    EXPECT_NE(printer.find("\"href\":\"Network.html#S1\""), std::string::npos);
    EXPECT_NE(printer.find("\"images\":[\"data:image/png;base64,"), std::string::npos);
    EXPECT_EQ(printer.find("Missing"), std::string::npos);
    const std::string network = ReadFile(site / "Network.html");
    EXPECT_NE(network.find("\"href\":\"Printer.html\""), std::string::npos);
    EXPECT_NE(network.find("\"href\":\"index-2.html\""), std::string::npos);

    // The index lists the assistants by caption with their texts to search.
    const std::string index = ReadFile(site / "index.html");
    const std::size_t about = index.find("\"caption\":\"About these pages\",\"href\":\"index-2.html\"");
    const std::size_t net = index.find("\"caption\":\"Network help\",\"href\":\"Network.html\"");
    const std::size_t print = index.find("\"caption\":\"Printer help\",\"href\":\"Printer.html\"");
    EXPECT_NE(about, std::string::npos) << index;
    EXPECT_LT(about, net);
    EXPECT_LT(net, print);
    EXPECT_NE(index.find("Paper jams and toner"), std::string::npos);
    EXPECT_EQ(index.find(dir.Path().string()), std::string::npos) << "no folder name of the author's files";

    // Every link resolved: exit status 0.
    const ToolResult alone = RunTool({"publish", third, "-d", (dir / "three").string()});
    EXPECT_EQ(alone.Status, 0) << alone.Err;
    EXPECT_EQ(alone.Err, "");
}

} // namespace
