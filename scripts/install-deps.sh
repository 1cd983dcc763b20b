#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the player need.
# Quiet and quick when everything is already present.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev
  libglew-dev libgl-dev libgl1-mesa-dri
  zlib1g-dev libssl-dev libzip-dev libmsgpack-cxx-dev
  libbox2d-dev libbullet-dev libmozjs-102-dev libpugixml-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libmp3lame-dev
  xvfb xauth
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo_cmd=()
[[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
