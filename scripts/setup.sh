#!/usr/bin/env bash
# Installs what building and playing Talmero need on a Debian 12 machine; with --tests, also what
# the tests, the benchmark and the package checks need; with --web, what the page's build needs.
set -euo pipefail
# scripts/test.sh sets up once for every step it runs (the page's build, the package check).
[ -z "${TALMERO_SET_UP:-}" ] || exit 0
packages=(
  build-essential cmake pkg-config git
  libsdl2-dev libpng-dev libx11-dev
  hershey-fonts-data console-setup-linux
  wamerican-large wngerman wfrench witalian wdutch wswedish wportuguese
  hunspell hunspell-es hunspell-it hunspell-fr-classical hunspell-pt-pt mythes-es mythes-fr mythes-pt-pt
  manpages-es-dev manpages-fr-dev manpages-pt-br-dev
  debian-reference-es debian-reference-fr debian-reference-pt
  aspell aspell-en aspell-de aspell-fr aspell-es aspell-it aspell-nl aspell-pt-pt aspell-sv
  hunspell-en-us hunspell-de-de hunspell-sv gettext libc-l10n
  manpages manpages-de manpages-fr manpages-es manpages-it manpages-nl manpages-pt-br manpages-sv
  fortunes-de fortunes-es fortunes-it fortunes-br
  mythes-sv gnupg-l10n libglib2.0-data libgtk-3-common cfi-sv wspanish
  mythes-de manpages-de-dev debian-reference-de hunspell-nl libgtk2.0-common man-db adduser psmisc
  lttoolbox apertium-fr-es apertium-spa-cat apertium-es-pt apertium-spa-ita apertium-swe-dan mythes-it
  debian-reference-it wesnoth-1.16-data gnome-user-docs iso-codes
  libcpp-httplib-dev nlohmann-json3-dev libsqlite3-dev libpq-dev  # talmero-server
)
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev python3
  xvfb xauth xdotool imagemagick x11-xkb-utils x11-utils xserver-xorg-core xserver-xorg-video-dummy
  dpkg-dev lintian desktop-file-utils appstream mandoc
  strace openbox chromium libxdamage-dev dosbox
  clang libclang-rt-14-dev
  apertium-es-gl apertium-eng-spa apertium-swe-nor apertium-isl-swe python3-fake-factory
  wesnoth-1.16-httt wesnoth-1.16-tsg wesnoth-1.16-ttb fillets-ng-data
  postgresql postgresql-common  # the score server's tests on a throwaway cluster (pg_virtualenv)
)
web_packages=(emscripten python3)  # the page's build and its server (scripts/web.sh)
if [ "${1:-}" = "--tests" ]; then
  packages+=("${test_packages[@]}" "${web_packages[@]}")
elif [ "${1:-}" = "--web" ]; then
  packages+=("${web_packages[@]}")
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "${missing[@]}"
fi
