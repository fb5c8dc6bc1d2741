#!/bin/sh
# Measures each built lexicon against running text of its language that Debian packages ship, of
# several kinds, each weighing the same: translated manual pages, the messages of common programs,
# everyday text (fortunes, a book), narrative (the campaigns of Wesnoth) and dialogue (the game
# Fish Fillets). None of it is a source of the lists. A word of the text counts when the aspell
# dictionary of the language knows it. A sample word of the lexicon counts as unknown when no
# independent dictionary of the language knows it: not the aspell dictionary's forms, not the
# aspell spelling checker itself (which also takes compounds), and none of the
# language's further dictionaries that the lexicon is not made from: word lists, hunspell
# dictionaries' forms, Apertium's morphological analysers (which know inflected forms). With the
# builder's explanations (EXPLAIN_DIR/LANGUAGE-explain.txt), each language's section tells what
# the cut left out and which common words the list lacks.
#   report.sh REPORT_TOOL LEXICON_TOOL LEXICON_DIR WORK_DIR OUTPUT.md [EXPLAIN_DIR]
set -eu
LC_ALL=C.UTF-8
export LC_ALL
tool=$1 builder=$2 lexicons=$3 work=$4 output=$5 explanations=${6:-}
text=$(dirname "$0")/../lexicon/package_text.sh
mkdir -p "$work"

# Programs whose translated messages are read: packages every Talmero build machine has.
message_packages="coreutils bash dpkg git binutils-common gettext tar grep sed findutils diffutils
make apt"
campaigns="wesnoth-1.16-httt wesnoth-1.16-tsg wesnoth-1.16-ttb"
dialogues=fillets-ng-data

# file | language | aspell dictionary | its language | further dictionaries for the sample check,
# ones the lexicon is not made from ("hunspell:NAME" a hunspell dictionary's forms,
# "apertium:PAIR/ANALYSER" the words an Apertium analyser of /usr/share/apertium analyses, or a
# word list; "-": none) | message locale | manual pages | everyday text ("-": none)
languages="TALENG.LEX en en_US en hunspell:en_US de manpages -
TALDEU.LEX de de_DE de - de manpages-de fortunes-de
TALFRA.LEX fr fr fr - fr manpages-fr -
TALESP.LEX es es es /usr/share/dict/spanish,apertium:es-gl/es-gl,apertium:es-pt/es-pt,\
apertium:fr-es/es-fr,apertium:eng-spa/spa-eng es manpages-es fortunes-es
TALITA.LEX it it it - it manpages-it fortunes-it
TALNLD.LEX nl nl nl - nl manpages-nl -
TALSVE.LEX sv sv sv - sv manpages-sv cfi-sv
TALPOR.LEX pt pt_PT pt_PT - pt manpages-pt-br fortunes-br"

# The reference texts of a language, one file of each kind; prints their names.
reference_texts() {
  language=$1 locale=$2 manuals=$3 everyday=$4
  messages=--messages=$locale lines=$locale
  [ "$language" = en ] && messages=--message-originals=$locale lines=en
  "$text" "$manuals" > "$work/$language-manuals.txt"
  "$text" "$messages" $message_packages > "$work/$language-messages.txt"
  "$text" "$messages" $campaigns > "$work/$language-narrative.txt"
  "$text" --dialogs="$lines" $dialogues > "$work/$language-dialogue.txt"
  echo "$work/$language-manuals.txt $work/$language-messages.txt $work/$language-narrative.txt"
  [ -s "$work/$language-dialogue.txt" ] && echo "$work/$language-dialogue.txt"
  if [ "$everyday" != - ]; then
    "$text" $(echo "$everyday" | tr , ' ') > "$work/$language-everyday.txt"
    echo "$work/$language-everyday.txt"
  fi
}

{
  echo "| language | words | bytes | of the 1000 most common | of the 5000 most common | sample words no dictionary knows | reference words |"
  echo "|---|---|---|---|---|---|---|"
} > "$output.part"
# One row per language, the languages measured side by side.
measure() {
  file=$1 language=$2 dictionary=$3 dictionary_language=$4 further=$5 locale=$6 manuals=$7
  everyday=$8
  row=$work/$language-row.md
  if ! aspell -d "$dictionary" dump master > /dev/null 2>&1; then
    echo "| $language | aspell dictionary $dictionary missing |" > "$row"
    return
  fi
  texts=$(cat "$work/$language-texts")
  names=""
  if [ "$language" = de ]; then
    # German writes its nouns with a capital: its names are those that the texts of the other
    # languages write only so.
    names=$(for other in $languages_measured; do
      [ "$other" = de ] || sed 's/^/--names-from=/' "$work/$other-texts"; done)
  fi
  # shellcheck disable=SC2086 # one name a word
  "$tool" words --language="$language" $names $texts > "$work/$language-words.txt"
  cut -d' ' -f2 "$work/$language-words.txt" |
    aspell --encoding=utf-8 -d "$dictionary" list > "$work/$language-unknown.txt"
  sample=$work/$language-sample.txt
  "$tool" sample "$lexicons/$file" > "$sample"
  # Every form of the aspell dictionary (read a line at a time by the measure).
  aspell -d "$dictionary" dump master |
    aspell --encoding=utf-8 --lang="$dictionary_language" expand > "$work/$language-known.txt"
  known="--known=$work/$language-known.txt"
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
  explain=""
  if [ -n "$explanations" ] && [ -f "$explanations/$language-explain.txt" ]; then
    explain="--explain=$explanations/$language-explain.txt --missing=$work/$language-missing.md"
  fi
  # shellcheck disable=SC2086 # one option a word
  "$tool" measure --language="$language" --words="$work/$language-words.txt" \
    --unknown="$work/$language-unknown.txt" $known $explain \
    --sample-unknown="$work/$language-sample-unknown.txt" "$lexicons/$file" > "$row"
}

# The texts first, every language's: German's names are judged by the others'.
languages_measured=""
while read -r file language dictionary dictionary_language further locale manuals everyday; do
  [ -f "$lexicons/$file" ] || continue
  reference_texts "$language" "$locale" "$manuals" "$everyday" > "$work/$language-texts" &
  languages_measured="$languages_measured $language"
done <<END
$languages
END
wait

rows="" judges=""
while read -r file language dictionary dictionary_language further locale manuals everyday; do
  [ -f "$lexicons/$file" ] || continue
  judges="$judges
- $language: aspell $dictionary (its forms and its checker)$(echo ",$further" | sed 's/,-$//; s/,/, /g')"
  rm -f "$work/$language-row.md" "$work/$language-missing.md"
  measure "$file" "$language" "$dictionary" "$dictionary_language" "$further" "$locale" \
    "$manuals" "$everyday" &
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
for language in $languages_measured; do
  [ -f "$work/$language-missing.md" ] || continue
  printf '\n## %s\n\n' "$language" >> "$output.part"
  cat "$work/$language-missing.md" >> "$output.part"
done
mv "$output.part" "$output"
cat "$output"
