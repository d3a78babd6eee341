#pragma once
// The editor's "Export texts for translation..." and "Import translation..." commands: the assistant's
// texts out to a gettext template for translators, and a translation (LANG.po) back in as a translated
// copy of the assistant.
#include <memory>
#include <optional>
#include <string>

class Prompter;
class TAssistRoot;

// Asks where to write the template (beside the assistant, named after it; for an assistant never saved,
// in `startFolder` with its ID) and writes it. Returns the file written; nothing when the author
// cancelled or the write failed (the failure has been shown).
std::optional<std::string> ExportTextsForTranslation(const TAssistRoot& root, Prompter& prompter,
                                                     const std::string& startFolder);

// What importing a translation gave: the translated copy and the file it came from.
struct TImportedTranslation {
    std::unique_ptr<TAssistRoot> Assistant;
    std::string PoFile;
};

// Asks for a translation (starting in `startFolder`), applies it to a copy of `root` (made as `userID`)
// and shows the summary in a message the author can read and copy: how many texts were translated,
// fuzzy, untranslated and unknown, and each text that kept its original with its item. `root` itself is
// not changed. Nothing when the author cancelled or the file could not be read (the error, naming the
// file and line, has been shown).
std::optional<TImportedTranslation> ImportTranslation(TAssistRoot& root, Prompter& prompter,
                                                      const std::string& startFolder,
                                                      const std::string& userID);

// The summary's text.
std::string TranslationSummaryText(const struct TTranslationSummary& summary, const std::string& poFile);
