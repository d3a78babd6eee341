#!/usr/bin/env bash
# A help site against its pages one by one: generates ASSISTANTS assistants (30 screens each, every
# screen linking to the next assistant), publishes each with `amftool publish FILE -o` and then all of
# them with `amftool publish FILE... -d DIR`, and prints both times and their ratio (the site should take
# at most 1.5 times the sum of the single pages). The files live in a temporary folder.
# Usage: bench/publish_site.sh AMFTOOL [ASSISTANTS]
set -euo pipefail
amftool=${1:?usage: publish_site.sh AMFTOOL [ASSISTANTS]}
count=${2:-200}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/src" "$work/one"

for ((i = 0; i < count; i++)); do
  awk -v i="$i" -v n="$count" 'BEGIN {
    print "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
    printf "<ASSISTANT NAME=\"A1\" VERSION=\"1\" BACKWARDS=\"0\"><FIRST>S0</FIRST><CAPTION>Assistant %d</CAPTION>\n", i
    printf "<DESCRIPTION>About assistant %d.</DESCRIPTION>\n", i
    for (s = 0; s < 30; s++) {
      printf "<SCREEN NAME=\"S%d\"><CAPTION>Screen %d of assistant %d</CAPTION><DESCRIPTION>", s, s, i
      for (w = 0; w < 20; w++) printf "Some text of the screen. "
      printf "</DESCRIPTION><OPTION NAME=\"O%da\"><CAPTION>Next</CAPTION><ACTION TYPE=\"GOTO\" COMMAND=\"S%d\"/></OPTION>", s, (s + 1) % 30
      printf "<OPTION NAME=\"O%db\"><CAPTION>Other</CAPTION><ACTION TYPE=\"ASSISTANT\" COMMAND=\"{$EXE}\\a%d.amf,S1\"/></OPTION></SCREEN>\n", s, (i + 1) % n
    }
    print "</ASSISTANT>"
  }' >"$work/src/a$i.amf"
done

now() { date +%s.%N; }
start=$(now)
for file in "$work"/src/*.amf; do
  "$amftool" publish "$file" -o "$work/one/$(basename "$file" .amf).html"
done
single=$(echo "$(now) - $start" | bc)
start=$(now)
"$amftool" publish "$work"/src/*.amf -d "$work/site"
site=$(echo "$(now) - $start" | bc)
echo "assistants: $count"
echo "one by one: $single s"
echo "site:       $site s"
echo "site / one by one: $(echo "scale=2; $site / $single" | bc)"
