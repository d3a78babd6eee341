#pragma once
// An assistant's texts for translators, as gettext PO files: the template (.pot) of the texts a reader
// sees, and a translation (LANG.po) applied to the assistant.
//
// Each text is one PO entry whose msgctxt names its item and field, for example
//   "assistant|caption"   "screen|S1|text"   "option|S1|S1.2|description"   "note|S1|S1.2|N1|text"
// (IDs with "\", "|" or control characters in them are escaped: "\\", "\|", "\n", "\xHH"; an item whose
// context an earlier item already has, because IDs repeat, gets "|2", "|3", ... appended). Equal texts
// in different places are therefore translated separately, and a translation stays with its item when
// screens or options are reordered. The texts exported are the captions and descriptions of the
// assistant, its screens and options (a screen's description is its text), and the notes' texts;
// besides them, with a translator comment saying so, the web addresses of web-page options and the
// screens' image files, which often differ by language. Empty texts are not exported. Texts are exported
// exactly as the assistant holds them; a description's lines are joined with line feeds and split at
// them again when a translation is applied.
#include "translate/pofile.h"

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

class TAssistRoot;

// ---- Export

// The template's PO text: a fuzzy header (charset UTF-8, the creation date taken from the assistant's
// build date) and one untranslated entry per exported text, in document order.
std::string ExportTemplate(const TAssistRoot& root);
// Writes the template to a file, replacing it safely (see SaveTextToFile).
void WriteTemplate(const TAssistRoot& root, const std::string& fileName);

// ---- Import

// One translated text as read from a PO file.
struct TTranslation {
    std::string Original; // msgid: the text the translation was made from
    std::string Text;     // msgstr: empty when untranslated
    bool Fuzzy = false;
};

// A translation by context.
struct TTranslationCatalogue {
    std::unordered_map<std::string, TTranslation> Entries;
    std::size_t WithoutContext = 0; // entries without a msgctxt: not ours, counted as unknown
};

// Reads a translation (see ReadPoFile for the errors: PoFileError names the file and line).
TTranslationCatalogue ReadTranslation(const std::string& fileName);
// The catalogue of PO entries already read.
TTranslationCatalogue CatalogueOf(TPoCatalogue&& po);

// Why a text kept its original.
enum class TKeptReason {
    Untranslated, // no entry for it, or an empty translation
    Fuzzy,        // the translation is marked fuzzy
    Changed,      // the entry was made for another original: the text changed since
};

struct TKeptText {
    std::string Context; // the entry's msgctxt
    std::string Item;    // "screen S1, caption", "option S1.2 on screen S1, description", ...
    std::string Text;    // the original that was kept
    TKeptReason Reason;
};

struct TTranslationSummary {
    std::size_t Translated = 0;   // texts replaced by their translation
    std::size_t Fuzzy = 0;        // kept: the translation is fuzzy or was made for another original
    std::size_t Untranslated = 0; // kept: no translation
    std::size_t Unknown = 0;      // entries of the catalogue for items or fields the assistant does not have
    std::vector<TKeptText> Kept;  // every text that kept its original, in document order

    bool Complete() const { return Fuzzy == 0 && Untranslated == 0; }
};

// Replaces every exported text of the assistant by its translation: same IDs, structure, options and
// actions. A text whose entry is missing, untranslated, fuzzy or made for another original keeps it.
// Entries whose item no longer exists are counted as unknown. Marks the assistant changed (and stamps its
// build date) only when a text changed. Linear: one look-up by context per text.
TTranslationSummary ApplyTranslation(TAssistRoot& root, const TTranslationCatalogue& catalogue);
