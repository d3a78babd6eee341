#include "editor/window/publishcommand.h"

#include "editor/widgets/prompter.h"
#include "model/assistroot.h"
#include "publish/webpublisher.h"
#include "support/savetextfile.h"

#include <exception>
#include <filesystem>

std::optional<std::string> PublishAsWebPage(const TAssistRoot& root, Prompter& prompter,
                                            const std::string& startFolder) {
    namespace fs = std::filesystem;
    Prompter::FileRequest request;
    request.title = "Publish as web page";
    request.filters = {"Web pages (*.html)", "All files (*.*)"};
    request.defaultExtension = "html";
    if (!root.FileName.empty()) {
        // Beside the assistant and named after it, so pages of assistants that call each other meet.
        const fs::path file(root.FileName);
        request.initialFolder = file.parent_path().string();
        request.proposedName = file.stem().string() + ".html";
    } else {
        request.initialFolder = startFolder;
        if (!root.ID.empty())
            request.proposedName = root.ID + ".html";
    }
    std::optional<std::string> target = prompter.SaveFileName(request);
    if (!target || target->empty())
        return std::nullopt;
    if (!fs::path(*target).has_extension())
        *target += ".html";

    TPublishResult page;
    try {
        page = PublishWebPage(root);
        SaveTextToFile(page.Html, *target);
    } catch (const std::exception& e) {
        prompter.Message(Prompter::MessageKind::ErrorOk, e.what());
        return std::nullopt;
    }
    if (!page.Warnings.empty()) {
        // The count leads, so that a long list cut short in the box still says how many there are.
        const std::size_t count = page.Warnings.size();
        std::string text =
            "The page " + *target + " was written without " +
            (count == 1 ? std::string("this image") : "these " + std::to_string(count) + " images") + ":";
        for (const std::string& warning : page.Warnings)
            text += "\r" + warning;
        prompter.Message(Prompter::MessageKind::WarningOk, text);
    }
    return target;
}
