#!/bin/sh
# Prepares a shipped lexicon's sources from Debian's dictionaries:
#   headwords DICTIONARY OUTPUT     the headwords of a hunspell dictionary, without its affixes
#   utf8 - OUTPUT LIST              the list in UTF-8 (it may be in ISO-8859-1)
#   headword-forms DICTIONARY OUTPUT BUILDER known|all SKIPPED LIST...  every form of the
#                                   headwords of a hunspell dictionary (those the lists hold, for
#                                   known), its flags SKIPPED ("-": none) taken out, expanded by
#                                   the lexicon builder BUILDER
#   stems DICTIONARY OUTPUT LIST... each word of the lists with its base forms (hunspell -s);
#                                   a word with oe or ae is asked for with œ and æ as well
#   analyses ANALYSER OUTPUT LIST...  each word of the lists read by an Apertium analyser
#                                   (lt-proc), and once more capitalised with a dot after it, to
#                                   tell the abbreviations it knows only so (Rdo. for rdo)
#   accepted DICTIONARY OUTPUT TEXT...  the words of the texts that hunspell accepts, compounds
#                                   among them, which no expansion of the dictionary lists
#   names LOCALE,NOUNS OUTPUT LIST...  names: the words the lists (of languages whose capitals mark
#                                   names; UTF-8 or ISO-8859-1) write with a capital first, and
#                                   the one-word names of countries and their parts in LOCALE
#                                   (iso-codes), but those that two lists write in small letters
#                                   and those that the hunspell dictionary NOUNS declines as a
#                                   noun (a plural, umlauted or not, a genitive in -es)
# DICTIONARY is a path without .dic/.aff, e.g. /usr/share/hunspell/es_ES; ANALYSER the path of
# an analyser's .automorf.bin.
set -eu
LC_ALL=C.UTF-8
export LC_ALL
mode=$1 dictionary=$2 output=$3  # the analyser or the locale in the modes that take them
shift 3

utf8() {
  if iconv -f UTF-8 -t UTF-8 "$1" > /dev/null 2>&1; then cat "$1"; else iconv -f ISO-8859-1 "$1"; fi
}

case $mode in
  headwords) cut -d/ -f1 "$dictionary.dic" > "$output.part" ;;
  headword-forms)
    builder=$1 which=$2 skipped=$3
    shift 3
    scratch=$(mktemp -d)
    trap 'rm -rf "$scratch"' EXIT
    for list in "$@"; do utf8 "$list"; done | sort -u > "$scratch/listed"
    [ "$skipped" = - ] && skipped=""
    # The count line first, then the headwords' lines (those the lists hold, for known) with
    # the skipped flags taken out.
    { head -n 1 "$dictionary.dic"
      tail -n +2 "$dictionary.dic" | awk -v listed="$scratch/listed" -v which="$which" \
        -v skipped="$skipped" '
        BEGIN { while ((getline word < listed) > 0) held[word] = 1 }
        { split($0, parts, "/"); word = parts[1]; sub(/[ \t].*/, "", word)
          if (which == "known" && !(word in held)) next
          if (skipped != "" && index($0, "/") > 0) {
            flags = substr($0, index($0, "/") + 1); rest = ""
            if (match(flags, /[ \t]/)) { rest = substr(flags, RSTART); flags = substr(flags, 1, RSTART - 1) }
            kept = ""
            for (i = 1; i <= length(flags); i++)
              if (index(skipped, substr(flags, i, 1)) == 0) kept = kept substr(flags, i, 1)
            print word (kept == "" ? "" : "/" kept) rest
          } else print }'
    } > "$scratch/part.dic"
    cp "$dictionary.aff" "$scratch/part.aff"
    "$builder" --hunspell-forms="$scratch/part" "$output.part" > /dev/null ;;
  utf8) utf8 "$1" > "$output.part" ;;
  stems) cat "$@" | sed -n 'p; /oe\|ae/{s/oe/œ/g; s/ae/æ/g; p}' | hunspell -d "$dictionary" -s \
           > "$output.part" ;;
  analyses) cat "$@" | sed -n 'p; s/^\(.\)\(.*\)$/\U\1\E\2./p' | lt-proc "$dictionary" > "$output.part" ;;
  accepted) cat "$@" | grep -oE '[[:alpha:]]+' | sort -u | hunspell -d "$dictionary" -G \
              > "$output.part" ;;
  names)
    locale=${dictionary%,*} nouns=${dictionary#*,}
    scratch=$(mktemp -d)
    trap 'rm -rf "$scratch"' EXIT
    for list in "$@"; do utf8 "$list" | sort -u; done > "$scratch/all"
    grep -E '^[[:lower:]]+$' "$scratch/all" | sort | uniq -d > "$scratch/small"
    # A capitalised word that fewer than two lists write in small letters (as "september" and
    # "java" are: one may do so by chance, as Swedish "oliver", olives, does), with the names
    # of countries and their parts.
    { grep -E '^[[:upper:]][[:lower:]]+$' "$scratch/all" || true
      for codes in iso_3166-1 iso_3166-2; do
        msgunfmt --no-wrap "/usr/share/locale/$locale/LC_MESSAGES/$codes.mo" |
          sed -n 's/^msgstr "\([[:upper:]][[:lower:]]*\)"$/\1/p'
      done
    } | sort -u | sed 's/^\(.\)\(.*\)$/\L\1\E\2 &/' | sort -k1,1 |
      join -v 1 - "$scratch/small" | cut -d' ' -f2 | sort -u > "$scratch/names"
    # But a noun: a word that the hunspell dictionary NOUNS declines as no name declines
    # ("Baches", "Frauen", "Vorlagen").
    # (-er stays out: "Moskauer", "Mailänder" are no plurals of nouns).
    sed 's/.*/& &e\n& &en\n& &n\n& &nen\n& &es/' "$scratch/names" > "$scratch/declined"
    sed -n 's/^\(.*\)\([aou]\)\([^aou]*\)$/&:\1\2\3:\1\2\3/p' "$scratch/names" |
      sed 's/:\(.*\)a\([^aou]*\):/ \1ä\2 /; s/:\(.*\)o\([^aou]*\):/ \1ö\2 /;
           s/:\(.*\)u\([^aou]*\):/ \1ü\2 /' |
      while read -r name umlauted rest; do
        printf '%s %s\n%s %se\n' "$name" "$umlauted" "$name" "$umlauted"
      done >> "$scratch/declined"
    sort -k2,2 -o "$scratch/declined" "$scratch/declined"
    cut -d' ' -f2 "$scratch/declined" | hunspell -d "$nouns" -G | sort -u |
      join -1 2 -2 1 "$scratch/declined" - | cut -d' ' -f2 | sort -u |
      comm -23 "$scratch/names" - > "$output.part" ;;
  *) echo "prepare_source.sh: unknown mode $mode" >&2; exit 1 ;;
esac
mv "$output.part" "$output"
