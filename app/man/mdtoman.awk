# Turns a manual page written in a small part of Markdown into roff. Variables: name (the program),
# section, version, date. The source:
#   # HEADING            a section (.SH)
#   a blank line          a new paragraph
#   TERM followed by a line starting ": "   an indented definition (.TP), for options and files;
#                         the definition goes on until a blank line
#   **bold**, *italic*, `code` (bold) inside lines.

# Roff-safe text: backslashes and hyphens escaped (a leading period or quote is made harmless by inline).
function esc(s) {
    gsub(/\\/, "\\e", s)
    gsub(/-/, "\\-", s)
    return s
}

# Sets every span that `pattern` (a regular expression as a string) matches in `font`, without its
# `width` delimiter characters on either side.
function spans(s, pattern, width, font,    out, inner) {
    out = ""
    while (match(s, pattern)) {
        inner = substr(s, RSTART + width, RLENGTH - 2 * width)
        out = out substr(s, 1, RSTART - 1) "\\f" font inner "\\fR"
        s = substr(s, RSTART + RLENGTH)
    }
    return out s
}

function inline(s) {
    s = esc(s)
    s = spans(s, "\\*\\*[^*]+\\*\\*", 2, "B")
    s = spans(s, "\\*[^*]+\\*", 1, "I")
    s = spans(s, "`[^`]+`", 1, "B")
    if (s ~ /^[.']/)
        s = "\\&" s
    return s
}

{ line[++count] = $0 }

END {
    title = toupper(name)
    gsub(/-/, "\\-", title)
    print ".TH " title " " section " \"" date "\" \"" esc(name) " " version "\" \"User Commands\""
    print ".ad l"
    print ".nh"
    paragraph = 0
    for (i = 1; i <= count; i++) {
        l = line[i]
        if (l ~ /^# /) {
            print ".SH " toupper(substr(l, 3))
            paragraph = 0
        } else if (l == "") {
            paragraph = 1
        } else if (i < count && line[i + 1] ~ /^: /) {
            print ".TP"
            print inline(l)
            print inline(substr(line[i + 1], 3))
            i++
            paragraph = 0
        } else {
            if (paragraph)
                print ".PP"
            paragraph = 0
            print inline(l)
        }
    }
}
