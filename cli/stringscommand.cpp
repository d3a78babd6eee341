#include "cli/stringscommand.h"

#include "cli/textline.h"
#include "model/assistroot.h"
#include "support/savetextfile.h"
#include "translate/assisttranslation.h"

#include <ostream>

namespace {
constexpr int kSuccess = 0;
constexpr int kSomeKept = 1;

void Emit(const std::string& text, const std::optional<std::string>& output, std::ostream& out) {
    if (output && *output != "-")
        SaveTextToFile(text, *output);
    else
        out << text;
}

std::string_view ReasonText(TKeptReason reason) {
    switch (reason) {
    case TKeptReason::Untranslated:
        return "untranslated";
    case TKeptReason::Fuzzy:
        return "fuzzy";
    case TKeptReason::Changed:
        return "translated from another original";
    }
    return {};
}
} // namespace

std::string StringsUsageProblem(const std::vector<std::string>& files) {
    if (files.empty())
        return "strings needs export or import";
    const std::string& action = files.front();
    if (action == "export")
        return files.size() == 2 ? std::string() : "strings export takes one FILE";
    if (action == "import")
        return files.size() == 3 ? std::string() : "strings import takes FILE and LANG.po";
    return "unknown strings action \"" + action + "\": expected export or import";
}

int RunStringsCommand(TAssistRoot& root, const std::vector<std::string>& files,
                      const std::optional<std::string>& output, std::ostream& out, std::ostream& err) {
    if (files.front() == "export") {
        Emit(ExportTemplate(root), output, out);
        return kSuccess;
    }
    // The translation is read before anything is written: a file that cannot be read writes nothing.
    const TTranslationCatalogue catalogue = ReadTranslation(files[2]);
    const TTranslationSummary summary = ApplyTranslation(root, catalogue);
    Emit(root.SaveToText(), output, out);
    out.flush();
    for (const TKeptText& kept : summary.Kept)
        err << "amftool: kept the original (" << ReasonText(kept.Reason) << "): " << OneLineText(kept.Item)
            << ": \"" << OneLineText(kept.Text) << "\"\n";
    err << "amftool: translated: " << summary.Translated << ", fuzzy: " << summary.Fuzzy
        << ", untranslated: " << summary.Untranslated << ", unknown: " << summary.Unknown << '\n';
    return summary.Complete() ? kSuccess : kSomeKept;
}
