#!/bin/sh
# Measures each built lexicon against running text of its language that Debian packages ship:
# translated manual pages, fortunes, prose, the messages of common programs. A word of the text
# counts when the aspell dictionary of the language knows it. A sample word of the lexicon counts
# as unknown when no independent dictionary of the language knows it: not the aspell dictionary's
# forms, not the aspell spelling checker itself (which also takes compounds), and none of the
# language's further dictionaries that the lexicon is not made from: word lists, hunspell
# dictionaries' forms, Apertium's morphological analysers (which know inflected forms).
#   report.sh REPORT_TOOL LEXICON_TOOL LEXICON_DIR WORK_DIR OUTPUT.md
set -eu
LC_ALL=C.UTF-8
export LC_ALL
tool=$1 builder=$2 lexicons=$3 work=$4 output=$5
mkdir -p "$work"

# Programs whose translated messages are read: packages every Talmero build machine has.
message_packages="coreutils bash dpkg git binutils-common gettext tar grep sed findutils diffutils
make apt"

# file | language | aspell dictionary | its language | further dictionaries for the sample check,
# ones the lexicon is not made from ("hunspell:NAME" a hunspell dictionary's forms,
# "apertium:PAIR/ANALYSER" the words an Apertium analyser of /usr/share/apertium analyses, or a
# word list; "-": none) | message locale | text packages
languages="TALENG.LEX en en_US en hunspell:en_US de manpages
TALDEU.LEX de de_DE de - de manpages-de,fortunes-de
TALFRA.LEX fr fr fr - fr manpages-fr
TALESP.LEX es es es /usr/share/dict/spanish,apertium:spa-cat/spa-cat,apertium:es-gl/es-gl,\
apertium:es-pt/es-pt,apertium:fr-es/es-fr,apertium:eng-spa/spa-eng es manpages-es,fortunes-es
TALITA.LEX it it it - it manpages-it,fortunes-it
TALNLD.LEX nl nl nl - nl manpages-nl
TALSVE.LEX sv sv sv - sv manpages-sv,cfi-sv
TALPOR.LEX pt pt_PT pt_PT - pt manpages-pt-br,fortunes-br"

reference_text() {
  language=$1 locale=$2 packages=$3
  "$(dirname "$0")/../lexicon/package_text.sh" $(echo "$packages" | tr , ' ')
  messages=--messages=$locale
  [ "$language" = en ] && messages=--message-originals=$locale
  "$(dirname "$0")/../lexicon/package_text.sh" "$messages" $message_packages
}

{
  echo "| language | words | bytes | of the 1000 most common | of the 5000 most common | sample words no dictionary knows | reference words |"
  echo "|---|---|---|---|---|---|---|"
} > "$output.part"
# One row per language, the languages measured side by side.
measure() {
  file=$1 language=$2 dictionary=$3 dictionary_language=$4 further=$5 locale=$6 packages=$7
  row=$work/$language-row.md
  if ! aspell -d "$dictionary" dump master > "$work/$language-master.txt" 2>/dev/null; then
    echo "| $language | aspell dictionary $dictionary missing |" > "$row"
    return
  fi
  reference_text "$language" "$locale" "$packages" > "$work/$language-text.txt"
  "$tool" words --language="$language" "$work/$language-text.txt" > "$work/$language-words.txt"
  cut -d' ' -f2 "$work/$language-words.txt" |
    aspell --encoding=utf-8 -d "$dictionary" list > "$work/$language-unknown.txt"
  aspell --encoding=utf-8 --lang="$dictionary_language" expand < "$work/$language-master.txt" \
    > "$work/$language-known.txt"
  known="--known=$work/$language-known.txt"
  sample=$work/$language-sample.txt
  "$tool" sample "$lexicons/$file" > "$sample"
  for further in $(echo "$further" | tr , ' '); do
    case $further in
      -) ;;
      hunspell:*)
        forms=$work/$language-${further#hunspell:}.txt
        "$builder" --hunspell-forms="/usr/share/hunspell/${further#hunspell:}" "$forms" > /dev/null
        known="$known --known=$forms" ;;
      apertium:*)
        # The sample's spellings, with or without accents, that the analyser does not mark *unknown.
        analyser=/usr/share/apertium/apertium-${further#apertium:}.automorf.bin
        if [ ! -f "$analyser" ]; then
          echo "| $language | Apertium analyser $analyser missing |" > "$row"
          return
        fi
        forms=$work/$language-$(basename "$analyser" .automorf.bin).txt
        "$tool" spellings --language="$language" "$sample" | lt-proc "$analyser" |
          sed -n '/\$\^/d; /\/\*/d; s/^\^\([^/]*\)\/.*/\1/p' > "$forms"
        known="$known --known=$forms" ;;
      *) known="$known --known=$further" ;;
    esac
  done
  aspell --encoding=utf-8 -d "$dictionary" list < "$sample" > "$work/$language-sample-unknown.txt"
  "$tool" measure --language="$language" --words="$work/$language-words.txt" \
    --unknown="$work/$language-unknown.txt" $known \
    --sample-unknown="$work/$language-sample-unknown.txt" "$lexicons/$file" > "$row"
}

rows="" judges=""
while read -r file language dictionary dictionary_language further locale packages; do
  [ -f "$lexicons/$file" ] || continue
  judges="$judges
- $language: aspell $dictionary (its forms and its checker)$(echo ",$further" | sed 's/,-$//; s/,/, /g')"
  rm -f "$work/$language-row.md"
  measure "$file" "$language" "$dictionary" "$dictionary_language" "$further" "$locale" \
    "$packages" &
  rows="$rows $work/$language-row.md"
done <<END
$languages
END
wait
for row in $rows; do
  [ -s "$row" ] || { echo "report.sh: no row in $row" >&2; exit 1; }
  cat "$row" >> "$output.part"
done
printf '\nThe dictionaries that judge each sample (a word is unknown when none knows it):\n%s\n' \
  "$judges" >> "$output.part"
mv "$output.part" "$output"
cat "$output"
