# bash completion of amftool: its commands, each command's options, .amf files (and folders) for file
# arguments, any file after -o, and the installed dictionaries after --lang. The commands, options and
# dictionaries come from the amftool being completed (amftool --completion-words), so they match it.

# Sets COMPREPLY to the lines of "amftool --completion-words ARGS..." that start with $cur.
_amftool_words() {
    local tool=$1 cur=$2
    shift 2
    mapfile -t COMPREPLY < <(compgen -W "$("$tool" --completion-words "$@" 2>/dev/null)" -- "$cur")
}

_amftool() {
    local cur=${COMP_WORDS[COMP_CWORD]} prev="" option=""
    local tool=${COMP_WORDS[0]}
    COMPREPLY=()
    ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}
    # "--lang=en" arrives as three words ("--lang", "=", "en") because "=" breaks words.
    if [[ $prev == "=" ]] && ((COMP_CWORD > 1)); then
        option=${COMP_WORDS[COMP_CWORD - 2]}
    elif [[ $cur == "=" ]]; then
        option=$prev
        cur=""
    else
        option=$prev
    fi
    # A program given with a ~ or only by name is looked up as the shell would run it.
    [[ $tool == "~/"* ]] && tool=$HOME/${tool#"~/"}

    if ((COMP_CWORD == 1)); then
        _amftool_words "$tool" "$cur" commands
        mapfile -t -O "${#COMPREPLY[@]}" COMPREPLY < <(compgen -W "--help --version" -- "$cur")
        return 0
    fi
    local command=${COMP_WORDS[1]}
    case $command in
    --help | -h | help)
        ((COMP_CWORD == 2)) && _amftool_words "$tool" "$cur" commands
        return 0
        ;;
    --version) return 0 ;;
    esac
    case $option in
    --lang)
        _amftool_words "$tool" "$cur" languages
        return 0
        ;;
    --user)
        return 0 # a user ID: nothing to offer
        ;;
    -o | --output)
        compopt -o filenames 2>/dev/null
        mapfile -t COMPREPLY < <(compgen -f -- "$cur")
        return 0
        ;;
    esac
    if [[ $cur == -* ]]; then
        _amftool_words "$tool" "$cur" options "$command"
        return 0
    fi
    compopt -o filenames 2>/dev/null
    mapfile -t COMPREPLY < <(compgen -f -X '!*.[aA][mM][fF]' -- "$cur"; compgen -d -- "$cur")
    return 0
}
complete -F _amftool amftool
