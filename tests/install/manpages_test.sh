#!/usr/bin/env bash
# manpages_test.sh MAN-FOLDER AMFTOOL [ASSISTANT-EDITOR ASSISTANT-VIEWER]: checks the built manual pages.
# Every page renders without a groff warning at 80 columns and has its NAME and SYNOPSIS; amftool's page
# has a section for every command amftool knows and the options of its help; the options the two GUI
# programs' pages describe are exactly those their --help lists.
set -uo pipefail
folder=$1 amftool=$2
editor=${3:-} viewer=${4:-}
export QT_QPA_PLATFORM=offscreen
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# The option names of the terms (.TP) of a page's OPTIONS section, sorted, one a line.
page_options() {
    zcat "$1" | awk '/^\.SH /{inOptions = ($2 == "OPTIONS")} inOptions && previous == ".TP" {print} {previous = $0}' |
        sed -e 's/\\f[BIR]//g' -e 's/\\-/-/g' | tr ', ' '\n\n' | grep -E '^--?[a-z]' | LC_ALL=C sort -u
}
# The option names of the "Options:" block of a --help text on standard input, sorted, one a line.
help_options() {
    awk '/^Options:/{inOptions = 1; next} /^[^ ]/{inOptions = 0} inOptions && /^  -/' |
        sed -e 's/^ *//' -e 's/   .*//' | tr ', ' '\n\n' | grep -E '^--?[a-z]' | LC_ALL=C sort -u
}

pages=("$folder/amftool.1.gz")
[[ -n $editor ]] && pages+=("$folder/assistant-editor.1.gz" "$folder/assistant-viewer.1.gz")
for page in "${pages[@]}"; do
    [[ -f $page ]] || { fail "$page missing"; continue; }
    warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
    [[ -z $warnings ]] || fail "$page: $warnings"
    text=$(MANWIDTH=80 man -l "$page" 2>/dev/null)
    for heading in NAME SYNOPSIS DESCRIPTION OPTIONS "SEE ALSO"; do
        grep -qx "$heading" <<<"$text" || fail "$page has no $heading section"
    done
done

# amftool: a subsection per command, in amftool's order, and the general options.
commands=$("$amftool" --completion-words commands)
[[ -n $commands ]] || fail "amftool names no commands"
sections=$(zcat "$folder/amftool.1.gz" | sed -n 's/^\.SS "\([^ ]*\) .*/\1/p' | sed 's/\\-/-/g')
[[ $sections == "$commands" ]] || fail "amftool.1 commands [$(echo $sections)] differ from amftool's [$(echo $commands)]"
diff <(page_options "$folder/amftool.1.gz") <("$amftool" --help | help_options) >/dev/null ||
    fail "amftool.1 options [$(page_options "$folder/amftool.1.gz" | paste -sd ' ')] differ from --help's"

if [[ -n $editor ]]; then
    for program in "$editor" "$viewer"; do
        name=$(basename "$program")
        fromHelp=$("$program" --help 2>/dev/null | help_options)
        fromPage=$(page_options "$folder/$name.1.gz")
        [[ -n $fromHelp ]] || fail "$name --help lists no options"
        [[ $fromHelp == "$fromPage" ]] ||
            fail "$name.1 options [$(echo $fromPage)] differ from --help's [$(echo $fromHelp)]"
    done
fi

if ((failures > 0)); then
    echo "$failures manual page check(s) failed"
    exit 1
fi
echo "manual pages: ${#pages[@]} checked"
