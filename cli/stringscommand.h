#pragma once
// amftool strings: an assistant's texts exported as a gettext template for translators, and a
// translation (LANG.po) imported into the assistant. The work is done by translate/; this is the
// command's text and its use of the files.
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TAssistRoot;

// The command's row of amftool's command table.
inline constexpr std::string_view kStringsSummary = "export the texts for translation, import a translation";
inline constexpr std::string_view kStringsUsage = "amftool strings export FILE [-o OUT.pot]\n"
                                                  "       amftool strings import FILE LANG.po [-o OUT.amf] "
                                                  "[--user ID]";
inline constexpr std::string_view kStringsDetails =
    "export writes a gettext template (.pot) of the texts a reader sees: the captions and\n"
    "descriptions of the assistant, its screens and options (a screen's description is its text)\n"
    "and the notes' texts; besides them, marked for the translator, the web addresses of web-page\n"
    "options and the screens' image files. Each entry's msgctxt names its item and field\n"
    "(\"screen|S1|caption\", \"option|S1|S1.2|description\"), so equal texts in different places\n"
    "are translated separately and a translation stays with its item when the assistant is\n"
    "reordered. Empty texts are left out. Translate a copy (LANG.po) in any PO editor.\n"
    "import writes the assistant with each text replaced by its translation from LANG.po, saved as\n"
    "resave saves it: IDs, structure, options and actions stay. Fuzzy and untranslated entries\n"
    "keep the original; entries for items the assistant no longer has are counted as unknown.\n"
    "Standard error lists each text that kept its original, then one line \"amftool: translated: T,\n"
    "fuzzy: F, untranslated: U, unknown: N\". After the assistant has changed, export a new\n"
    "template and bring the translation up to date with `msgmerge --update LANG.po NEW.pot`.\n"
    "Exit status: 0 written (import: every text translated), 1 import wrote texts that kept their\n"
    "original, 2 a file could not be read (the message names the PO file's line; nothing is\n"
    "written) or OUT could not be written.\n";

// What is wrong with the files given to strings (everything after the command that is not an option,
// the word export or import first); empty when they fit.
std::string StringsUsageProblem(const std::vector<std::string>& files);

// Runs strings on the assistant opened from files[1]: export writes the template, import reads
// files[2] and writes the translated assistant as Save writes it. Results go to `output` (replaced
// safely) or, without it or for "-", to `out`; the import's report goes to `err`. Returns the exit
// status; files that cannot be read or written raise AppError.
int RunStringsCommand(TAssistRoot& root, const std::vector<std::string>& files,
                      const std::optional<std::string>& output, std::ostream& out, std::ostream& err);
