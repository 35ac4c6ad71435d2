#!/usr/bin/env bash
# Installs the Debian packages the build needs, skipping those already present.
# Usage: scripts/deps.sh [extra-package ...]
set -euo pipefail
pkgs=(build-essential cmake pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev
      libsqlite3-dev nlohmann-json3-dev libfmt-dev libstb-dev libgtest-dev libgmock-dev
      libbenchmark-dev libpixman-1-dev libcurl4-openssl-dev fonts-dejavu-core fonts-dejavu-extra
      clang-format libcpp-httplib-dev libssl-dev libpq-dev postgresql "$@")
missing=()
for p in "${pkgs[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
