#!/usr/bin/env bash
# completion_test.sh COMPLETION-SCRIPT AMFTOOL DICTIONARY-FOLDER: runs the bash completion function of
# amftool on command lines and compares what it offers with what is expected. The amftool given is the
# one completed (found through PATH, as a user's shell finds it); the dictionaries are the test ones only.
set -uo pipefail
script=$1 tool=$2
dictionaries=$(cd "$3" && pwd) || exit 1
PATH="$(cd "$(dirname "$tool")" && pwd):$PATH"
export AMF_DICTIONARY_PATH=$dictionaries AMF_SYSTEM_DICTIONARIES=0
# shellcheck source=/dev/null
source "$script" || exit 1

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
mkdir -p sub/deeper
touch a.amf B.AMF notes.txt "with space.amf" sub/c.amf sub/d.txt

failures=0
# expect EXPECTED WORD... CURRENT: completes the command line "amftool WORD... CURRENT" with the cursor
# at the end of CURRENT; EXPECTED is the sorted offers, separated by "|".
expect() {
    local expected=$1
    shift
    COMP_WORDS=(amftool "$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE="${COMP_WORDS[*]}"
    COMP_POINT=${#COMP_LINE}
    COMPREPLY=()
    _amftool amftool "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    local got
    got=$(printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | paste -sd '|')
    if [[ $got != "$expected" ]]; then
        echo "FAIL: amftool $*|<TAB>: expected [$expected], got [$got]"
        failures=$((failures + 1))
    fi
}

expect "spell|strings|structure" s
expect "git-setup" gi
expect "--help|--version" --
expect "check" help ch
expect "check" --help ch
expect "" --version ""
expect "--lang" spell --l
expect "--help|--json|--lang|--no-suggest" spell --
expect "--all|--help|--json|--textconv" diff --
expect "--global" git-setup --g
expect "--help|--output|-h|-o" report x.amf -
expect "" nosuch --
expect "xx_TEST|yy_LATIN" spell a.amf --lang ""
expect "yy_LATIN" spell --lang y
expect "xx_TEST|yy_LATIN" spell --lang = ""
expect "xx_TEST" spell --lang = x
expect "" spell --lang = q
expect "B.AMF|a.amf|sub|with space.amf" check ""
expect "B.AMF|a.amf|sub|with space.amf" check --json ""
expect "sub/c.amf|sub/deeper" check sub/
expect "with space.amf" diff a.amf w
expect "notes.txt" report a.amf -o n
expect "notes.txt" report a.amf --output = n
expect "" resave a.amf --user ""

# Every command amftool names is offered, and nothing else besides --help and --version.
all=$( (amftool --completion-words commands; printf '%s\n' --help --version) | LC_ALL=C sort | paste -sd '|')
[[ $all == *"|check|"* && $all == *"|spell|"* ]] || { echo "FAIL: amftool names no commands: [$all]"; failures=$((failures + 1)); }
expect "$all" ""

if ((failures > 0)); then
    echo "$failures completion case(s) failed"
    exit 1
fi
echo "all completion cases passed"
