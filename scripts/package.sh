#!/usr/bin/env bash
# package.sh [DIR]: builds the project into DIR (default: build) as scripts/build.sh does and makes the
# Debian package there with CPack (`cpack -G DEB`). Prints the package's file name.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="${1:-build}"
bash "$root/scripts/build.sh" "$dir" >&2 # standard output names only the package
cd "$root/$dir"
rm -f assistant-editor_*.deb
cpack -G DEB >cpack.log 2>&1 || { cat cpack.log >&2; exit 1; }
ls "$root/$dir"/assistant-editor_*.deb
