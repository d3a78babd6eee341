#!/usr/bin/env zsh
# zsh_completion_test.zsh COMPLETION-FOLDER AMFTOOL DICTIONARY-FOLDER: runs amftool's zsh completion
# function (_amftool) on command lines and compares what it offers with what is expected. zsh's own
# completion builtins are replaced by stand-ins that record what the function hands them, so the test
# checks the function's choices without a terminal; the amftool given is the one completed.
emulate -L zsh
setopt extendedglob
completions=${1:A} tool=$2
dictionaries=${3:A}
path=(${tool:A:h} $path)
export AMF_DICTIONARY_PATH=$dictionaries AMF_SYSTEM_DICTIONARIES=0
fpath=($completions $fpath)
autoload -Uz _amftool

typeset -a offered
# compadd offers the words that start with what is typed ($PREFIX), as zsh's does.
compadd() {
    [[ $1 == -- ]] && shift
    local word
    for word; do [[ $word == $PREFIX* ]] && offered+=("$word"); done
}
compset() { [[ $1 == -P ]] && PREFIX=${PREFIX#$2} }
_files() { offered+=("_files $*") }

work=$(mktemp -d)
trap 'rm -rf $work' EXIT
cd $work || exit 1
failures=0
# expect EXPECTED WORD... CURRENT: completes "amftool WORD... CURRENT" with the cursor at the end;
# EXPECTED is the sorted offers, separated by "|".
expect() {
    local expected=$1
    shift
    words=(amftool "$@")
    CURRENT=${#words}
    PREFIX=${words[CURRENT]}
    offered=()
    _amftool
    local got=${(j:|:)${(o)offered}}
    if [[ $got != $expected ]]; then
        print -r -- "FAIL: amftool $*|<TAB>: expected [$expected], got [$got]"
        (( failures++ ))
    fi
}

expect "spell|strings|structure" s
expect "git-setup" gi
expect "--help|--version" --
expect "check" help ch
expect "" --version ""
expect "--help|--json|--lang|--no-suggest|-h" spell -
expect "--all|--help|--json|--textconv|-h" diff -
expect "--help|--output|-h|-o" report x.amf -
expect "xx_TEST|yy_LATIN" spell a.amf --lang ""
expect "xx_TEST|yy_LATIN" spell --lang=
expect "yy_LATIN" spell --lang=y
expect "--lang" spell --l
expect "" resave a.amf --user ""
expect "_files " report a.amf -o ""
expect "_files -g *.(#i)amf(-.)" check ""
expect "_files -g *.(#i)amf(-.)" check --json ""
all=${(j:|:)${(o)$(amftool --completion-words commands; print -l -- --help --version)}}
[[ $all == *\|check\|* ]] || { print -r -- "FAIL: amftool names no commands: [$all]"; (( failures++ )) }
expect "$all" ""

if (( failures > 0 )); then
    print -r -- "$failures zsh completion case(s) failed"
    exit 1
fi
print -r -- "all zsh completion cases passed"
