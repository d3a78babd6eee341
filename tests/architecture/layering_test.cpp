// The editor's folders form layers: each folder includes only itself and the folders below it, the
// document and the models use no widgets, and no panel includes another panel. These rules keep the
// editor's parts separable; this test reads every source file's #include lines and fails on a breach,
// naming the file and the include.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kSourceDir = AMF_SOURCE_DIR;

// Each folder of editor/ and the folders it may include besides itself. A new folder must be listed
// here with its place in the layers.
const std::map<std::string, std::set<std::string>>& AllowedIncludes() {
    static const std::map<std::string, std::set<std::string>> allowed{
        {"document", {}},
        {"models", {"document"}},
        {"widgets", {"document", "models"}},
        {"spelling", {"document", "models", "widgets"}},
        {"map", {"document", "models", "widgets"}},
        {"panels", {"document", "models", "widgets"}},
        {"find", {"document", "models", "widgets"}},
        {"window", {"document", "models", "widgets", "spelling", "map", "panels", "find"}},
    };
    return allowed;
}

struct SourceFile {
    fs::path path;                     // relative to the source folder
    std::vector<std::string> includes; // what each #include names, in order
};

std::vector<std::string> IncludesOf(const fs::path& file) {
    static const std::regex include(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
    std::vector<std::string> result;
    std::ifstream in(file);
    std::string line;
    std::smatch match;
    while (std::getline(in, line))
        if (std::regex_search(line, match, include))
            result.push_back(match[1]);
    return result;
}

// Every .h and .cpp below `folder` (relative to the source folder), sorted.
std::vector<SourceFile> SourcesUnder(const fs::path& folder) {
    std::vector<SourceFile> files;
    for (const auto& entry : fs::recursive_directory_iterator(kSourceDir / folder)) {
        const std::string extension = entry.path().extension().string();
        if (entry.is_regular_file() && (extension == ".h" || extension == ".cpp"))
            files.push_back({fs::relative(entry.path(), kSourceDir), IncludesOf(entry.path())});
    }
    std::sort(files.begin(), files.end(),
              [](const SourceFile& a, const SourceFile& b) { return a.path < b.path; });
    return files;
}

// The editor folder an "editor/FOLDER/file.h" include or an editor/FOLDER/... path names; empty for
// anything else.
std::string EditorFolderOf(const std::string& path) {
    static const std::regex editorPath(R"(^editor/([^/]+)/)");
    std::smatch match;
    return std::regex_search(path, match, editorPath) ? std::string(match[1]) : std::string();
}

// The folder-to-folder include graph of the editor, with one example include for each edge.
std::map<std::string, std::map<std::string, std::string>> FolderGraph() {
    std::map<std::string, std::map<std::string, std::string>> graph;
    for (const SourceFile& file : SourcesUnder("editor")) {
        const std::string from = EditorFolderOf(file.path.generic_string());
        for (const std::string& include : file.includes) {
            const std::string to = EditorFolderOf(include);
            if (!to.empty() && to != from && !graph[from].contains(to))
                graph[from][to] = file.path.generic_string() + " includes " + include;
        }
    }
    return graph;
}

TEST(EditorLayers, EveryFileSitsInAListedFolder) {
    for (const auto& entry : fs::directory_iterator(kSourceDir / "editor")) {
        const std::string name = entry.path().filename().string();
        if (entry.is_directory())
            EXPECT_TRUE(AllowedIncludes().contains(name))
                << "editor/" << name << " is not in the table of layers";
        else
            ADD_FAILURE() << "editor/" << name << " is not in a folder of editor/";
    }
}

TEST(EditorLayers, FoldersIncludeOnlyTheFoldersBelowThem) {
    for (const auto& [from, edges] : FolderGraph())
        for (const auto& [to, example] : edges) {
            const auto allowed = AllowedIncludes().find(from);
            if (allowed == AllowedIncludes().end() || !allowed->second.contains(to))
                ADD_FAILURE() << "editor/" << from << " may not include editor/" << to << ": " << example;
        }
}

TEST(EditorLayers, NoTwoFoldersIncludeEachOther) {
    // A loop over any number of folders, found by a depth-first walk that meets a folder still open.
    const auto graph = FolderGraph();
    std::map<std::string, int> state; // 1 open, 2 done
    std::vector<std::string> path;
    std::function<void(const std::string&)> visit = [&](const std::string& folder) {
        state[folder] = 1;
        path.push_back(folder);
        if (const auto edges = graph.find(folder); edges != graph.end())
            for (const auto& [to, example] : edges->second) {
                if (state[to] == 1) {
                    std::string loop;
                    for (auto it = std::find(path.begin(), path.end(), to); it != path.end(); ++it)
                        loop += *it + " -> ";
                    ADD_FAILURE() << "editor folders include each other: " << loop << to << " (" << example
                                  << ")";
                } else if (state[to] == 0) {
                    visit(to);
                }
            }
        path.pop_back();
        state[folder] = 2;
    };
    for (const auto& [folder, edges] : graph)
        if (state[folder] == 0)
            visit(folder);
}

TEST(EditorLayers, DocumentAndModelsUseNoWidgets) {
    const fs::path widgetsHeaders = AMF_QT_WIDGETS_INCLUDE_DIR;
    if (widgetsHeaders.empty())
        GTEST_SKIP() << "built without the GUI: Qt Widgets' headers are unknown";
    ASSERT_TRUE(fs::exists(widgetsHeaders / "QWidget")) << widgetsHeaders;
    for (const char* folder : {"editor/document", "editor/models"})
        for (const SourceFile& file : SourcesUnder(folder))
            for (const std::string& include : file.includes) {
                const bool widgets = include.starts_with("QtWidgets/") ||
                                     (include.starts_with("Q") && fs::exists(widgetsHeaders / include));
                EXPECT_FALSE(widgets)
                    << file.path.generic_string() << " includes the widgets header " << include;
            }
}

TEST(EditorLayers, NoPanelIncludesAnotherPanel) {
    // A panel is a class derived from ItemPanel; its header names it.
    static const std::regex derived(R"(class\s+\w+\s*(final\s*)?:\s*public\s+ItemPanel\b)");
    std::set<std::string> panelHeaders;
    const std::vector<SourceFile> files = SourcesUnder("editor/panels");
    for (const SourceFile& file : files) {
        std::ifstream in(kSourceDir / file.path);
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        if (file.path.extension() == ".h" && std::regex_search(text, derived))
            panelHeaders.insert(file.path.generic_string());
    }
    ASSERT_GE(panelHeaders.size(), 3U) << "the General, Screen and Option panels were not found";
    for (const SourceFile& file : SourcesUnder("editor")) {
        fs::path own = file.path;
        own.replace_extension(".h");
        if (!panelHeaders.contains(own.generic_string()))
            continue;
        for (const std::string& include : file.includes)
            EXPECT_FALSE(panelHeaders.contains(include) && include != own.generic_string())
                << file.path.generic_string() << " is a panel and includes the panel " << include;
    }
}

} // namespace
