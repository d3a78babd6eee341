#!/bin/sh
# Writes a manual page, compressed as Debian wants it (gzip -9n: no name or time stamp inside):
#   makeman.sh help AMFTOOL VERSION DATE OUT.gz        amftool's page from its help texts (helptoman.awk)
#   makeman.sh md SOURCE.md NAME VERSION DATE OUT.gz   a page written in Markdown (mdtoman.awk)
set -eu
here="$(dirname "$0")"
mode="$1"
shift
if [ "$mode" = help ]; then
    amftool="$1" version="$2" date="$3" out="$4"
    {
        echo "@@general"
        "$amftool" --help
        for command in $("$amftool" --completion-words commands); do
            echo "@@command $command"
            "$amftool" help "$command"
        done
    } > "$out.help"
    awk -v version="$version" -v date="$date" -f "$here/helptoman.awk" "$out.help" > "$out.roff"
    rm -f "$out.help"
elif [ "$mode" = md ]; then
    source="$1" name="$2" version="$3" date="$4" out="$5"
    awk -v name="$name" -v section=1 -v version="$version" -v date="$date" -f "$here/mdtoman.awk" \
        "$source" > "$out.roff"
else
    echo "makeman.sh: unknown mode $mode" >&2
    exit 2
fi
gzip -9n -c "$out.roff" > "$out.tmp"
rm -f "$out.roff"
mv "$out.tmp" "$out"
