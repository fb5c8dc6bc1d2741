#!/bin/sh
# Prepares a shipped lexicon's sources from a Debian spelling dictionary:
#   headwords DICTIONARY OUTPUT     the headwords of a hunspell dictionary, without its affixes
#   stems DICTIONARY OUTPUT LIST... each word of the lists with its base forms (hunspell -s)
#   accepted DICTIONARY OUTPUT TEXT...  the words of the texts that hunspell accepts, compounds
#                                   among them, which no expansion of the dictionary lists
# DICTIONARY is a path without .dic/.aff, e.g. /usr/share/hunspell/es_ES.
set -eu
LC_ALL=C.UTF-8
export LC_ALL
mode=$1 dictionary=$2 output=$3
shift 3
case $mode in
  headwords) cut -d/ -f1 "$dictionary.dic" > "$output.part" ;;
  stems) cat "$@" | hunspell -d "$dictionary" -s > "$output.part" ;;
  accepted) cat "$@" | grep -oE '[[:alpha:]]+' | sort -u | hunspell -d "$dictionary" -G \
              > "$output.part" ;;
  *) echo "prepare_source.sh: unknown mode $mode" >&2; exit 1 ;;
esac
mv "$output.part" "$output"
