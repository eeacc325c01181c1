# What the scripts share. Sourcing it moves to the top of the checkout.
# shellcheck shell=bash
set -euo pipefail
cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/.."

# need PACKAGE...: installs those of the Debian packages that are missing.
need() {
  local package missing=() as_root=()
  for package in "$@"; do
    if [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) != installed* ]]; then
      missing+=("$package")
    fi
  done
  ((${#missing[@]})) || return 0
  echo "Installing ${missing[*]}"
  ((EUID == 0)) || as_root=(sudo)
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# build PRESET: builds into build/PRESET.
build() {
  need cmake ninja-build
  cmake --preset "$1" --log-level=WARNING >/dev/null
  cmake --build "build/$1"
}

# use_wine FOLDER: points Wine at a prefix of our own, and makes it if it is not there yet.
use_wine() {
  # Without the preloader, a start fails now and then because the heap lands where Wine needs to be.
  need wine wine64 wine64-preloader fonts-liberation
  export WINEPREFIX=$PWD/$1 WINEDEBUG=${WINEDEBUG:--all}
  # No download prompts, no crash dialog, and no entries in the user's own menus.
  export WINEDLLOVERRIDES='mscoree,mshtml,winedbg.exe,winemenubuilder.exe='
  [[ ! -e $WINEPREFIX/ready ]] || return 0
  echo "Making a Wine prefix in $1"
  env -u DISPLAY wineboot --init
  wineserver -w
  touch "$WINEPREFIX/ready"
}
