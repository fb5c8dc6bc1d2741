#!/bin/sh
# Prints the running text that Debian packages ship: manual pages (their requests and escapes
# taken out), fortunes, HTML documentation (its tags taken out).
#   package_text.sh PACKAGE...
set -eu
LC_ALL=C.UTF-8
export LC_ALL

man_text() {
  zcat -f "$1" | sed -e '/^\.\\"/d' -e "/^'/d" -e 's/^\.[A-Za-z]\{1,3\} \{0,1\}//' \
    -e 's/\\f\[[^]]*\]//g' -e 's/\\f(..//g' -e 's/\\f.//g' -e 's/\\(..//g' \
    -e 's/\\\*(..//g' -e 's/\\\[[^]]*\]//g' -e 's/\\.//g'
}

html_text() {
  sed -e 's/<[^>]*>/ /g' -e 's/&[a-z]*;/ /g' "$1"
}

for package in "$@"; do
  dpkg -L "$package" | while read -r file; do
    [ -f "$file" ] && [ ! -L "$file" ] || continue
    case $file in
      */man/*) man_text "$file" ;;
      */fortunes/*.dat) ;;
      */fortunes/*) cat "$file" ;;
      *.html) html_text "$file" ;;
    esac
  done
done
