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
TALSVE.LEX sv sv sv apertium:swe-nor/swe-nob,apertium:swe-dan/swe-dan sv manpages-sv cfi-sv
TALPOR.LEX pt pt_PT pt_PT - pt manpages-pt-br fortunes-br"

# German names, made from sources the builder does not read: the given names and surnames of
# Faker's person providers and the capitalised headwords of the other languages' aspell
# dictionaries, but those that two of those dictionaries write in small letters, those that
# German aspell writes so, and the forms of the nouns it declines (a headword with more forms
# than its genitive in -s: Haus, Häuser; a name has no plural).
german_names() {
  names_out=$1 german_forms=$2
  faker=/usr/lib/python3/dist-packages/faker/providers/person
  for other_dictionary in en_US fr nl it es pt_PT sv; do
    aspell -d "$other_dictionary" dump master | cut -d/ -f1 | sort -u
  done > "$names_out-others.txt"
  { grep -E '^[[:lower:]]+$' "$names_out-others.txt" | sort | uniq -d
    tr ' ' '\n' < "$german_forms" | grep -E '^[[:lower:]]+$'
    awk '{ for (i = 2; i <= NF; i++) if ($i != $1 "s") { print; next } }' "$german_forms" |
      tr ' ' '\n' | sed 's/.*/\L&/'
  } | sort -u > "$names_out-words.txt"
  { grep -E '^[[:upper:]][[:lower:]]+$' "$names_out-others.txt"
    cat "$faker"/*/__init__.py | grep -oE "['\"][[:upper:]][[:lower:]]+['\"]" | tr -d "'\""
  } | sort -u | sed 's/.*/\L&\E &/' | sort -k1,1 | join -v 1 - "$names_out-words.txt" |
    cut -d' ' -f2 > "$names_out"
}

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
  # Every form of the aspell dictionary (read a line at a time by the measure).
  aspell -d "$dictionary" dump master |
    aspell --encoding=utf-8 --lang="$dictionary_language" expand > "$work/$language-known.txt"
  names=""
  if [ "$language" = de ]; then
    # German writes its nouns with a capital: its names are those that the texts of the other
    # languages write only so, and those of a list of names.
    german_names "$work/de-names.txt" "$work/de-known.txt"
    names=$(for other in $languages_measured; do
      [ "$other" = de ] || sed 's/^/--names-from=/' "$work/$other-texts"; done
      echo "--names=$work/de-names.txt")
  fi
  # shellcheck disable=SC2086 # one name a word
  "$tool" words --language="$language" $names $texts > "$work/$language-words.txt"
  cut -d' ' -f2 "$work/$language-words.txt" |
    aspell --encoding=utf-8 -d "$dictionary" list > "$work/$language-unknown.txt"
  sample=$work/$language-sample.txt
  "$tool" sample "$lexicons/$file" > "$sample"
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
  [ "$language" = de ] && names_in_sample "$lexicons/$file" "$work/de-names.txt" \
    > "$work/de-names-sample.md"
  return 0
}

# How many of 200 words spread over a list are names of the names list or their genitives in -s,
# and the 200 words, to read.
names_in_sample() {
  "$tool" sample --size=200 "$1" > "$work/de-sample-200.txt"
  sed 's/.*/\L&/; p; s/$/s/' "$2" | sort -u > "$work/de-names-small.txt"
  found=$(grep -xFf "$work/de-names-small.txt" "$work/de-sample-200.txt" || true)
  count=$(printf '%s' "$found" | grep -c . || true)
  printf 'Names in 200 words spread over the list (those of the names list above): %s (%s %%)' \
    "$count" "$(awk -v n="$count" 'BEGIN { printf "%.1f", n / 2 }')"
  [ -z "$found" ] || printf ': %s' "$(echo "$found" | paste -sd, | sed 's/,/, /g')"
  printf '.\n\nThe 200 words: %s.\n' "$(paste -sd, "$work/de-sample-200.txt" | sed 's/,/, /g')"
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
  rm -f "$work/$language-row.md" "$work/$language-missing.md" "$work/$language-names-sample.md"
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
  [ -f "$work/$language-missing.md" ] || [ -f "$work/$language-names-sample.md" ] || continue
  printf '\n## %s\n\n' "$language" >> "$output.part"
  [ ! -f "$work/$language-missing.md" ] || cat "$work/$language-missing.md" >> "$output.part"
  [ ! -f "$work/$language-names-sample.md" ] ||
    { echo; cat "$work/$language-names-sample.md"; } >> "$output.part"
done
mv "$output.part" "$output"
cat "$output"
