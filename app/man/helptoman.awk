# Turns amftool's help texts into its manual page (roff), so the page says what --help says.
# Input: "@@general" followed by `amftool --help`, then for every command "@@command NAME" followed by
# `amftool help NAME`. Variables: version, date (of the release).
#
# The help texts have a fixed shape: "Usage: " lines (further usage lines indented by seven blanks),
# prose lines, a line "Options:" or "Commands:" opening a block of lines indented by two blanks (an
# option or command, two or more blanks, its description; deeper indented lines continue it), and
# lines starting "Exit status:", which open a paragraph of their own.

# Roff-safe text: backslashes and hyphens escaped, a leading period or quote made harmless.
function esc(s) {
    gsub(/\\/, "\\e", s)
    gsub(/-/, "\\-", s)
    if (s ~ /^[.']/)
        s = "\\&" s
    return s
}

# An option's term ("-o, --output OUT"): option names bold, their arguments italic.
function term(s,    n, i, words, out, word, comma) {
    n = split(s, words, " ")
    out = ""
    for (i = 1; i <= n; i++) {
        word = words[i]
        comma = ""
        if (word ~ /,$/) {
            comma = ","
            word = substr(word, 1, length(word) - 1)
        }
        out = out (i > 1 ? " " : "") (word ~ /^-/ ? "\\fB" : "\\fI") esc(word) "\\fR" comma
    }
    return out
}

function trim(s) {
    sub(/^ +/, "", s)
    sub(/ +$/, "", s)
    return s
}

# One line of a help text, in whichever block it stands; the roff goes to `target` (general help:
# the description, the options or the exit status; a command: its section).
function body(line, kind,    t, d) {
    if (line ~ /^Usage: /) {
        usage = usage ".br\n" esc(substr(line, 8)) "\n"
        inUsage = 1
        return
    }
    if (inUsage && line ~ /^       [^ ]/) {
        usage = usage ".br\n" esc(trim(line)) "\n"
        return
    }
    if (inUsage) {
        inUsage = 0
        flushUsage(kind)
    }
    if (line == "") {
        block = ""
        return
    }
    if (line ~ /^[A-Z][a-z]+:$/) {
        block = line
        if (kind == "general" && block == "Options:")
            target = "options"
        return
    }
    if (block != "" && line ~ /^  [^ ]/) {
        t = trim(line)
        d = ""
        if (match(t, /  +/)) {
            d = trim(substr(t, RSTART))
            t = substr(t, 1, RSTART - 1)
        }
        if (block == "Commands:") {
            summary[t] = d
            return
        }
        put(".TP\n" term(t) "\n" (d == "" ? "" : esc(d) "\n"))
        return
    }
    if (block != "" && line ~ /^   /) {
        put(esc(trim(line)) "\n")
        return
    }
    # Prose after an option block belongs to the text again.
    if (block != "") {
        block = ""
        if (kind == "general")
            target = "description"
        put(".PP\n")
    }
    if (line ~ /^Exit status:/) {
        if (kind == "general") {
            target = "exit"
            line = substr(line, 14)
            sub(/^ +/, "", line)
            sub(/^./, toupper(substr(line, 1, 1)), line)
        } else {
            put(".PP\n")
        }
    }
    put(esc(line) "\n")
}

function put(text) {
    if (target == "command")
        commands = commands text
    else if (target == "options")
        options = options text
    else if (target == "exit")
        exitStatus = exitStatus text
    else
        description = description text
}

function flushUsage(kind) {
    if (kind == "general") {
        synopsis = usage
    } else {
        commands = commands ".nf\n" usage ".fi\n.PP\n"
    }
    usage = ""
}

/^@@general$/ {
    kind = "general"
    target = "description"
    block = ""
    next
}
/^@@command / {
    if (inUsage) {
        inUsage = 0
        flushUsage(kind)
    }
    kind = "command"
    target = "command"
    block = ""
    name = $2
    commands = commands ".SS \"" esc(name) (summary[name] == "" ? "" : " \\(em " esc(summary[name])) "\"\n"
    next
}
{
    # The general help's first prose line is the one-line description of the NAME section.
    if (kind == "general" && whatis == "" && $0 != "" && $0 !~ /^Usage: / && $0 !~ /^       [^ ]/) {
        if (inUsage) {
            inUsage = 0
            flushUsage(kind)
        }
        whatis = $0
        description = esc($0) "\n.PP\n"
        sub(/\.$/, "", whatis)
        whatis = tolower(substr(whatis, 1, 1)) substr(whatis, 2)
        next
    }
    body($0, kind)
}
END {
    if (inUsage)
        flushUsage(kind)
    print ".TH AMFTOOL 1 \"" date "\" \"amftool " version "\" \"User Commands\""
    print ".ad l"
    print ".nh"
    print ".SH NAME"
    print "amftool \\- " esc(whatis)
    print ".SH SYNOPSIS"
    gsub(/\.br\namftool /, ".br\n\\fBamftool\\fR ", synopsis)
    sub(/^\.br\n/, "", synopsis)
    printf ".nf\n%s.fi\n", synopsis
    print ".SH DESCRIPTION"
    printf "%s", description
    print ".SH COMMANDS"
    printf "%s", commands
    print ".SH OPTIONS"
    printf "%s", options
    print ".SH EXIT STATUS"
    printf "%s", exitStatus
    print ".SH SEE ALSO"
    print "\\fBassistant\\-editor\\fR(1), \\fBassistant\\-viewer\\fR(1), \\fBgit\\fR(1), \\fBhunspell\\fR(1), \\fBdot\\fR(1)"
}
