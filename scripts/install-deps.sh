#!/usr/bin/env bash
# Installs the Debian packages that building, playing and testing the game need. Does nothing when
# all of them are present.
set -euo pipefail

packages=(
  # build
  g++ cmake ninja-build pkg-config
  # windows, network, sound effects, pictures
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins qt6-multimedia-dev qt6-svg-dev
  # music
  libfluidsynth-dev timgm6mb-soundfont
  # the Ming face of the Chinese texts, the serif face of their Latin letters, the sans face of the
  # rest, the font setup
  fonts-arphic-uming fonts-liberation fonts-dejavu-core libfontconfig-dev
  # the sound and music files are made at build time
  sox abcmidi
  # tests and benchmarks; the runtimes of the second test build under the sanitizers
  libgtest-dev libbenchmark-dev libasan8 libubsan1
  # the fuzz target of the network duel (scripts/fuzz.sh): libFuzzer and the sanitizers
  clang libclang-rt-14-dev
  # the smoke tests of the real program, one of them under a window manager
  xvfb xauth xdotool python3 python3-xlib imagemagick openbox
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
  sudo=sudo
else
  sudo=
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
