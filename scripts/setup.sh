#!/usr/bin/env bash
# Installs the Debian packages Kickstand builds and runs with. Idempotent: it asks apt only for
# what is missing, and works as root or through sudo.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git python3
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libbullet-dev libsdl2-dev libepoxy-dev libstb-dev fonts-dejavu-core lld
  libpng-dev libjpeg62-turbo-dev librecast-dev libsqlite3-dev libcurl4-openssl-dev libzip-dev
  nlohmann-json3-dev libglm-dev libnotify-dev librsvg2-dev
  xvfb xauth libgl1-mesa-dri libegl-mesa0 libegl-dev
  # libFuzzer for the fuzz harnesses (tools/fuzz/run.sh): clang and its runtime libraries.
  clang libclang-rt-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "setup: these packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
  exit 1
fi
"${as_root[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
