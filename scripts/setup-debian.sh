#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Caldon need.
# Does nothing when all of them are present.
set -euo pipefail

# Installed without recommended packages, so everything used at run time is named:
# clang-format for the formatting check of ./test, git for its list of sources,
# fonts for drawing texts offscreen and for wmf2svg (gsfonts), Qt's own translations
# (qt6-translations-l10n: qtbase_nl.qm and the rest in /usr/share/qt6/translations),
# the desktop opener for e-mail and web links (xdg-utils), and Xvfb with screenshot
# tools for looking at the windows, and unrtf, a second reader of our rich-text reports in
# the tests. Qt's xcb and offscreen platform plugins and its
# JPEG and GIF readers come with qt6-base-dev (libqt6gui6).
packages=(
  g++ cmake ninja-build pkg-config clang-format git
  qt6-base-dev qt6-base-dev-tools libgl-dev qt6-translations-l10n
  libsqlite3-dev sqlite3
  libgtest-dev libgmock-dev libbenchmark-dev
  libgif-dev libwmf-bin gsfonts
  xvfb xauth x11-apps imagemagick
  fonts-liberation xdg-utils
  unrtf
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
