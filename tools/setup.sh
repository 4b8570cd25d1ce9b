#!/usr/bin/env bash
# Installs what Korvani needs on Debian 12 and builds it into build/.
#   tools/setup.sh [run|test]   run: also the desktop pieces; test: also the test server
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-run}
pkgs=(build-essential cmake ninja-build pkg-config
      qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6sql6-psql libgl-dev
      libsodium-dev fonts-noto-cjk qt6-translations-l10n)
# LibreOffice Calc makes the spreadsheet reports (its SDK builds our UNO layer and the templates).
pkgs+=(libreoffice-dev libreoffice-dev-common)
installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "ok installed"; }
case "$mode" in
  test) pkgs+=(postgresql xvfb xauth)
        # A reader of Excel files that is not LibreOffice checks the templates' format; the
        # PDF text tool reads what a printed report shows.
        pkgs+=(python3-xlrd poppler-utils)
        # The stock SQLite client reads the stored work sheets from outside the program.
        pkgs+=(sqlite3)
        # The exit test drives the real program on a private X display.
        pkgs+=(qt6-qpa-plugins xdotool)
        # The headless Calc is enough for the tests; a desktop Calc already there serves as well.
        installed libreoffice-calc || pkgs+=(libreoffice-calc-nogui) ;;
  run) pkgs+=(qt6-qpa-plugins libreoffice-calc) ;;
esac
missing=()
for p in "${pkgs[@]}"; do
  installed "$p" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=; [ "$(id -u)" = 0 ] || SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# The test build carries no debug information, which costs much of a clean build's time.
flags=()
[ "$mode" = test ] && flags=(-DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG")
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${flags[@]}" >/dev/null
cmake --build build -j"$(nproc)"
