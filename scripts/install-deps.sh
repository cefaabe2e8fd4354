#!/bin/sh
# Installs the Debian packages the client, its tests and benchmarks need
# (Xvfb and xdotool for the windowed end-to-end test, Pillow for the check
# that the committed art renders match their sources, clang-format for the
# layout check of the sources).
# Safe to run again: apt skips what is already there.
set -eu
PKGS="build-essential cmake ninja-build pkg-config ccache git lld
 protobuf-compiler libprotobuf-dev nlohmann-json3-dev libpugixml-dev
 libssl-dev libcurl4-openssl-dev libzip-dev zip libsqlite3-dev
 libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
 libqrencode-dev fonts-wqy-microhei
 libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
 xvfb xdotool python3-pil clang-format"
missing=""
for p in $PKGS; do
  dpkg -s "$p" >/dev/null 2>&1 || missing="$missing $p"
done
if [ -n "$missing" ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  # shellcheck disable=SC2086
  $SUDO apt-get install -y -q --no-install-recommends $missing
fi
