#!/bin/sh
# Prepares a shipped lexicon's sources from Debian's dictionaries:
#   headwords DICTIONARY OUTPUT     the headwords of a hunspell dictionary, without its affixes
#   headword-forms DICTIONARY OUTPUT BUILDER new|known LIST...  every form of those headwords of
#                                   a hunspell dictionary that the lists do not hold (new) or do
#                                   (known), expanded by the lexicon builder BUILDER
#   stems DICTIONARY OUTPUT LIST... each word of the lists with its base forms (hunspell -s);
#                                   a word with oe or ae is asked for with œ and æ as well
#   analyses ANALYSER OUTPUT LIST...  each word of the lists read by an Apertium analyser
#                                   (lt-proc), and once more capitalised with a dot after it, to
#                                   tell the abbreviations it knows only so (Rdo. for rdo)
#   accepted DICTIONARY OUTPUT TEXT...  the words of the texts that hunspell accepts, compounds
#                                   among them, which no expansion of the dictionary lists
#   names LOCALE OUTPUT LIST...     names: the words the lists (of languages whose capitals mark
#                                   names; UTF-8 or ISO-8859-1) write with a capital first, and
#                                   the one-word names of countries and their parts in LOCALE
#                                   (iso-codes)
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
    builder=$1 which=$2
    shift 2
    scratch=$(mktemp -d)
    trap 'rm -rf "$scratch"' EXIT
    cat "$@" | sort -u > "$scratch/listed"
    [ "$which" = new ] && keep=-v || keep=""
    # The count line first, then the headwords' lines whose word the lists do (not) hold.
    { head -n 1 "$dictionary.dic"
      tail -n +2 "$dictionary.dic" | awk -v listed="$scratch/listed" -v keep="$keep" '
        BEGIN { while ((getline word < listed) > 0) held[word] = 1 }
        { word = $0; sub(/\/.*/, "", word); sub(/[ \t].*/, "", word)
          if ((word in held) != (keep == "-v")) print }'
    } > "$scratch/part.dic"
    cp "$dictionary.aff" "$scratch/part.aff"
    "$builder" --hunspell-forms="$scratch/part" "$output.part" > /dev/null ;;
  stems) cat "$@" | sed -n 'p; /oe\|ae/{s/oe/œ/g; s/ae/æ/g; p}' | hunspell -d "$dictionary" -s \
           > "$output.part" ;;
  analyses) cat "$@" | sed -n 'p; s/^\(.\)\(.*\)$/\U\1\E\2./p' | lt-proc "$dictionary" > "$output.part" ;;
  accepted) cat "$@" | grep -oE '[[:alpha:]]+' | sort -u | hunspell -d "$dictionary" -G \
              > "$output.part" ;;
  names)
    locale=$dictionary
    { for list in "$@"; do utf8 "$list" | grep -E '^[[:upper:]][[:lower:]]+$' || true; done
      for codes in iso_3166-1 iso_3166-2; do
        msgunfmt --no-wrap "/usr/share/locale/$locale/LC_MESSAGES/$codes.mo" |
          sed -n 's/^msgstr "\([[:upper:]][[:lower:]]*\)"$/\1/p'
      done
    } | sort -u > "$output.part" ;;
  *) echo "prepare_source.sh: unknown mode $mode" >&2; exit 1 ;;
esac
mv "$output.part" "$output"
