#!/usr/bin/env bash
# checkpackage.sh FILE.deb: checks the Debian package as a distribution would. lintian reports no error
# and no warning; the desktop entries pass desktop-file-validate and the AppStream data appstreamcli
# validate without warnings; unpacked into a scratch folder (dpkg -x), the installed amftool runs and
# its manual pages render without groff warnings.
set -euo pipefail
deb="$(realpath "$1")"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

# Errors and warnings fail; lintian's notes (I:) are listed in docs/INSTALL.md with the reasons they stay.
echo "== lintian"
status=0
report="$(lintian --fail-on error,warning "$deb" 2>&1)" || status=$?
grep -v '^running with root privileges' <<<"$report" || true
if [ "$status" -ne 0 ]; then echo "lintian found errors or warnings (status $status)" >&2; exit 1; fi

echo "== dpkg -x"
dpkg -x "$deb" "$scratch"
echo "== desktop-file-validate"
desktop=("$scratch"/usr/share/applications/*.desktop)
[ "${#desktop[@]}" -eq 2 ] || { echo "expected two desktop entries, found: ${desktop[*]}" >&2; exit 1; }
for entry in "${desktop[@]}"; do
  out="$(desktop-file-validate "$entry" 2>&1)"
  if [ -n "$out" ]; then echo "$out" >&2; exit 1; fi
  echo "$(basename "$entry"): no error or warning"
done
echo "== appstreamcli validate"
appstreamcli validate --no-net --strict --explain "$scratch"/usr/share/metainfo/*.metainfo.xml

echo "== installed amftool"
"$scratch/usr/bin/amftool" --version
for page in "$scratch"/usr/share/man/man1/*.1.gz; do
  warnings="$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)"
  if [ -n "$warnings" ]; then echo "$page: $warnings" >&2; exit 1; fi
done
echo "package checked: $(basename "$deb")"
