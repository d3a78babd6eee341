#include "editor/window/translationcommands.h"

#include "editor/document/assistanttext.h"
#include "editor/widgets/prompter.h"
#include "model/assistroot.h"
#include "translate/assisttranslation.h"

#include <exception>
#include <filesystem>
#include <sstream>

namespace {

const char* ReasonText(TKeptReason reason) {
    switch (reason) {
    case TKeptReason::Fuzzy:
        return "fuzzy";
    case TKeptReason::Changed:
        return "the original changed";
    default:
        return "untranslated";
    }
}

} // namespace

std::optional<std::string> ExportTextsForTranslation(const TAssistRoot& root, Prompter& prompter,
                                                     const std::string& startFolder) {
    namespace fs = std::filesystem;
    Prompter::FileRequest request;
    request.title = "Export texts for translation";
    request.filters = {"Translation templates (*.pot)", "All files (*.*)"};
    request.defaultExtension = "pot";
    if (!root.FileName.empty()) {
        const fs::path file(root.FileName);
        request.initialFolder = file.parent_path().string();
        request.proposedName = (file.parent_path() / (file.stem().string() + ".pot")).string();
    } else {
        request.initialFolder = startFolder;
        if (!root.ID.empty())
            request.proposedName = (fs::path(startFolder) / (root.ID + ".pot")).string();
    }
    std::optional<std::string> target = prompter.SaveFileName(request);
    if (!target || target->empty())
        return std::nullopt;
    try {
        WriteTemplate(root, *target);
    } catch (const std::exception& e) {
        prompter.Message(Prompter::MessageKind::ErrorOk, e.what());
        return std::nullopt;
    }
    return target;
}

std::string TranslationSummaryText(const TTranslationSummary& summary, const std::string& poFile) {
    std::ostringstream text;
    text << "Translated from " << poFile << ": " << summary.Translated << " translated, " << summary.Fuzzy
         << " fuzzy, " << summary.Untranslated << " untranslated, " << summary.Unknown << " unknown.";
    if (!summary.Kept.empty()) {
        text << "\r\rThese texts kept their original:";
        for (const TKeptText& kept : summary.Kept)
            text << "\r" << kept.Item << " (" << ReasonText(kept.Reason) << "): " << kept.Text;
    }
    text << "\r\rThe translated assistant is not saved yet.";
    return text.str();
}

std::optional<TImportedTranslation> ImportTranslation(TAssistRoot& root, Prompter& prompter,
                                                      const std::string& startFolder,
                                                      const std::string& userID) {
    Prompter::FileRequest request;
    request.title = "Import translation";
    request.filters = {"Translations (*.po)", "All files (*.*)"};
    request.initialFolder =
        root.FileName.empty() ? startFolder : std::filesystem::path(root.FileName).parent_path().string();
    const std::optional<std::string> poFile = prompter.OpenFileName(request);
    if (!poFile || poFile->empty())
        return std::nullopt;
    TImportedTranslation imported;
    imported.PoFile = *poFile;
    try {
        const TTranslationCatalogue catalogue = ReadTranslation(*poFile);
        // A copy of the assistant as it is now, read back from the text a save would write.
        std::istringstream text(AssistantTextKeepingState(root));
        imported.Assistant = std::make_unique<TAssistRoot>(userID);
        imported.Assistant->LoadFromStream(text);
        const TTranslationSummary summary = ApplyTranslation(*imported.Assistant, catalogue);
        prompter.Message(Prompter::MessageKind::WarningOk, TranslationSummaryText(summary, *poFile));
    } catch (const std::exception& e) {
        prompter.Message(Prompter::MessageKind::ErrorOk, e.what());
        return std::nullopt;
    }
    return imported;
}
