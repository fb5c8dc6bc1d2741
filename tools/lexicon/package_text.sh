#!/bin/sh
# Prints the running text that Debian packages ship: manual pages (their requests and escapes
# taken out), fortunes, HTML documentation and help pages (their tags taken out); or, with
# --messages, only the programs' messages translated to LOCALE (with --message-originals, the
# English originals of those translations); or, with --help=LOCALE, only the help pages of that
# language (C: the English originals); or, with --dialogs=LOCALE, only the lines of a game's
# dialogues in that language (en: the originals), as Fish Fillets writes them.
#   package_text.sh [--messages=LOCALE|--message-originals=LOCALE|--help=LOCALE|
#                    --dialogs=LOCALE] PACKAGE...
set -eu
LC_ALL=C.UTF-8
export LC_ALL
locale="" field=msgstr help="" dialogs=""
case ${1:-} in
  --messages=*) locale=${1#--messages=}; shift ;;
  --message-originals=*) locale=${1#--message-originals=} field=msgid; shift ;;
  --help=*) help=${1#--help=}; shift ;;
  --dialogs=*) dialogs=${1#--dialogs=}; shift ;;
esac

man_text() {
  zcat -f "$1" | sed -e '/^\.\\"/d' -e "/^'/d" -e 's/^\.[A-Za-z]\{1,3\} \{0,1\}//' \
    -e 's/\\f\[[^]]*\]//g' -e 's/\\f(..//g' -e 's/\\f.//g' -e 's/\\(..//g' \
    -e 's/\\\*(..//g' -e 's/\\\[[^]]*\]//g' -e 's/\\.//g'
}

# Old pages write their accented letters as entities: those of the Latin alphabets become the
# letters, the rest spaces.
html_text() {
  sed -e 's/<[^>]*>/ /g' \
    -e 's/&auml;/ä/g' -e 's/&ouml;/ö/g' -e 's/&uuml;/ü/g' -e 's/&aring;/å/g' -e 's/&szlig;/ß/g' \
    -e 's/&Auml;/Ä/g' -e 's/&Ouml;/Ö/g' -e 's/&Uuml;/Ü/g' -e 's/&Aring;/Å/g' \
    -e 's/&aacute;/á/g' -e 's/&eacute;/é/g' -e 's/&iacute;/í/g' -e 's/&oacute;/ó/g' \
    -e 's/&uacute;/ú/g' -e 's/&Aacute;/Á/g' -e 's/&Eacute;/É/g' -e 's/&Iacute;/Í/g' \
    -e 's/&Oacute;/Ó/g' -e 's/&Uacute;/Ú/g' -e 's/&agrave;/à/g' -e 's/&egrave;/è/g' \
    -e 's/&igrave;/ì/g' -e 's/&ograve;/ò/g' -e 's/&ugrave;/ù/g' -e 's/&acirc;/â/g' \
    -e 's/&ecirc;/ê/g' -e 's/&icirc;/î/g' -e 's/&ocirc;/ô/g' -e 's/&ucirc;/û/g' \
    -e 's/&euml;/ë/g' -e 's/&iuml;/ï/g' -e 's/&atilde;/ã/g' -e 's/&otilde;/õ/g' \
    -e 's/&ntilde;/ñ/g' -e 's/&Ntilde;/Ñ/g' -e 's/&ccedil;/ç/g' -e 's/&Ccedil;/Ç/g' \
    -e 's/&[A-Za-z]*;/ /g' "$1"
}

messages() {
  msgunfmt --no-wrap "$1" 2>/dev/null | sed -n "s/^$field\(\[[0-9]*\]\)\{0,1\} \"\(.*\)\"$/\2/p"
}

if [ -n "$dialogs" ]; then
  for package in "$@"; do
    dpkg -L "$package" | grep "/dialogs_$dialogs\.lua$" | sort | while read -r file; do
      # The originals stand in dialogId, the translations in dialogStr.
      if [ "$dialogs" = en ]; then
        sed -n 's/^dialogId("[^"]*", "[^"]*", "\(.*\)")$/\1/p' "$file"
      else
        sed -n 's/^dialogStr("\(.*\)")$/\1/p' "$file"
      fi
    done
  done
  exit 0
fi

if [ -n "$locale" ]; then
  for package in "$@"; do
    dpkg -L "$package" | grep "/locale/$locale/LC_MESSAGES/[^/]*\.mo$" | sort |
      while read -r mo; do messages "$mo"; done
  done
  exit 0
fi

for package in "$@"; do
  dpkg -L "$package" | sort | while read -r file; do
    [ -f "$file" ] && [ ! -L "$file" ] || continue
    case $file in
      /usr/share/help/*) [ "${file#/usr/share/help/$help/}" != "$file" ] && html_text "$file" ;;
      */man/*) man_text "$file" ;;
      */fortunes/*.dat) ;;
      */fortunes/*) cat "$file" ;;
      *.html) html_text "$file" ;;
    esac
  done
done
