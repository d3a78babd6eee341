#!/usr/bin/env bash
# Figures for spelling with many different misspellings: an assistant of about 40 KB of text holding
# DISTINCT different misspelt words (2,000 by default), each once, among correct words from the en_US
# dictionary (fixed seed). Times `amftool spell --no-suggest` against `hunspell -l` (both list the
# misspelt words) and `amftool spell` against `hunspell -a` (both also make suggestions for each), on the
# same texts. Nothing large is kept: the files live in a temporary folder.
# Usage: bench/spell_suggest.sh AMFTOOL [DISTINCT]
set -euo pipefail
amftool=${1:?usage: spell_suggest.sh AMFTOOL [DISTINCT]}
distinct=${2:-2000}
dic=/usr/share/hunspell/en_US.dic
[ -r "$dic" ] || { echo "needs the hunspell-en-us dictionary ($dic)" >&2; exit 2; }
command -v hunspell >/dev/null || { echo "needs the hunspell program" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Typos: dictionary words of six letters or more with two letters swapped, each made once. Every
# screen has a caption of three words and a text line of twelve; about one word in three is the next
# typo (2,000 typos make about 40 KB of text).
awk -v want="$distinct" -v texts="$work/texts.txt" '
function swapped(w,   i, a, b) {
  i = 2 + int(rand() * (length(w) - 2))
  a = substr(w, i, 1); b = substr(w, i + 1, 1)
  return substr(w, 1, i - 1) b a substr(w, i + 2)
}
function word(   w) {
  if (next_typo < nt && rand() < 0.35) return typo[next_typo++]
  return vocab[int(rand() * nv)]
}
function line(count,   s, k) {
  s = word()
  for (k = 1; k < count; k++) s = s " " word()
  return s
}
FNR > 1 {
  sub(/\/.*/, "")
  if ($0 ~ /^[a-z][a-z]+$/) { vocab[nv++] = $0; known[$0] = 1 }
}
END {
  srand(7)
  while (nt < want) {
    w = vocab[int(rand() * nv)]
    if (length(w) < 6) continue
    t = swapped(w)
    if (t in known || t in used) continue
    used[t] = 1; typo[nt++] = t
  }
  print "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
  print "<ASSISTANT NAME=\"A1\" VERSION=\"1\" BACKWARDS=\"0\">"
  print "  <FIRST>S1</FIRST>"
  for (i = 1; next_typo < nt; i++) {
    c = line(3); d = line(12)
    printf "  <SCREEN NAME=\"S%d\">\n    <CAPTION>%s</CAPTION>\n    <DESCRIPTION>%s</DESCRIPTION>\n  </SCREEN>\n", i, c, d
    print c > texts; print d > texts
  }
  print "</ASSISTANT>"
}' "$dic" >"$work/typos.amf"

best() { # least CPU time (user + system) in seconds of RUNS runs of the command (the first argument);
  # the exit status is ignored. CPU time, because other work shares the machine and stretches wall times.
  local best="" t runs=$1
  shift
  for _ in $(seq "$runs"); do
    t=$( { TIMEFORMAT='%U %S'; time "$@" >/dev/null 2>&1 || true; } 2>&1 | awk '{ print $1 + $2 }')
    if [ -z "$best" ] || awk -v t="$t" -v b="$best" 'BEGIN { exit !(t < b) }'; then best=$t; fi
  done
  echo "$best"
}
hunspell_list() { LC_ALL=C.UTF-8 hunspell -i UTF-8 -d "${dic%.dic}" -l <"$work/texts.txt"; }
# -a reads commands: "^" makes every line a line to check, whatever it starts with.
hunspell_pipe() { sed 's/^/^/' "$work/texts.txt" | LC_ALL=C.UTF-8 hunspell -i UTF-8 -d "${dic%.dic}" -a; }

text=$(stat -c %s "$work/texts.txt")
found=$("$amftool" spell "$work/typos.amf" --lang en_US --no-suggest | cut -f3 | sort -u | wc -l || true)
listed=$(hunspell_list | sort -u | wc -l)
piped=$(hunspell_pipe | grep -c '^[&#]' || true)
nosuggest=$(best 3 "$amftool" spell "$work/typos.amf" --lang en_US --no-suggest)
list=$(best 3 hunspell_list)
# Suggestions take minutes here: one run each.
suggest=$(best 1 "$amftool" spell "$work/typos.amf" --lang en_US)
pipe=$(best 1 hunspell_pipe)
printf 'text                            %d bytes\n' "$text"
printf 'distinct misspelt (amftool)     %d\n' "$found"
printf 'distinct misspelt (hunspell -l) %d\n' "$listed"
printf 'misspelt (hunspell -a)          %d\n' "$piped"
printf 'amftool spell --no-suggest      %.3f s CPU\n' "$nosuggest"
printf 'hunspell -l                     %.3f s CPU\n' "$list"
printf 'amftool spell                   %.3f s CPU\n' "$suggest"
printf 'hunspell -a                     %.3f s CPU\n' "$pipe"
printf 'no-suggest / hunspell -l        %.2f (limit 2)\n' "$(awk -v s="$nosuggest" -v l="$list" 'BEGIN { print s / l }')"
printf 'spell / hunspell -a             %.2f (limit 1)\n' "$(awk -v s="$suggest" -v l="$pipe" 'BEGIN { print s / l }')"
