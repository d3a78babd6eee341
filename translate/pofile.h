#pragma once
// Gettext PO files read and written through gettext's own library (libgettextpo), so that what we write
// is what msgfmt, msgmerge and the PO editors read, and what they write is read as they mean it.
// Nothing here knows about assistants: the entries are plain texts with their context and comments.
//
// libgettextpo keeps global state while it reads or writes; the functions here take a lock around
// each call into it, so they may be called from any thread, one at a time.
#include "support/error.h"

#include <cstddef>
#include <string>
#include <vector>

// One message of a PO file.
struct TPoEntry {
    std::string Context;     // msgctxt; empty when the entry has none
    bool HasContext = false; // whether msgctxt was given (an empty msgctxt is a context too)
    std::string MsgId;       // the original text
    std::string MsgStr;      // the translation; empty when untranslated
    bool Fuzzy = false;      // marked "#, fuzzy": a guess that a translator has still to check
    std::string Comment;     // the translator comment ("#." lines), one line per line
    std::string Reference;   // one reference ("#:"), without a line number
};

// A PO file's header (the entry with the empty msgid) and its messages, in file order.
struct TPoCatalogue {
    std::string Header; // "Field: value\n" lines
    bool HeaderFuzzy = false;
    std::vector<TPoEntry> Entries;
};

// A PO file that cannot be read: the file, the line of the first problem (0 when no line is known) and
// what is wrong. The message reads "Cannot read the translation "FILE", line N: PROBLEM."
class PoFileError : public AppError {
public:
    PoFileError(std::string fileName, std::size_t line, std::string problem);

    const std::string& FileName() const { return m_fileName; }
    std::size_t Line() const { return m_line; }
    const std::string& Problem() const { return m_problem; }

private:
    std::string m_fileName;
    std::size_t m_line;
    std::string m_problem;
};

// The PO text of the catalogue as gettext writes it (msgctxt, msgid, msgstr, "#." comments, "#:"
// references, "#, fuzzy"). Throws AppError when libgettextpo reports a problem.
std::string WritePoText(const TPoCatalogue& catalogue);

// Reads a PO file. The file is read through ReadFileBounded (a named pipe is refused, a device read up to
// its limit) and must be UTF-8 as its header declares (ASCII passes too); libgettextpo then parses it.
// Obsolete entries ("#~") are left out; the header goes to Header. Throws FileReadError when the file
// cannot be read at all and PoFileError, naming the line, for a file that is not valid PO: broken
// quoting, a syntax error, a duplicate entry, another charset or bytes that are not UTF-8.
TPoCatalogue ReadPoFile(const std::string& fileName);
// The same for PO text already in memory; `fileName` names it in messages.
TPoCatalogue ReadPoText(const std::string& text, const std::string& fileName);
