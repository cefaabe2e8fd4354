#!/bin/sh
# Renders every picture of the client from the sources in art/ into res/.
# Installs what it needs for itself (the build needs none of it): the
# imaging library and the CJK font, from the distribution.
set -eu
cd "$(dirname "$0")/.."
need=""
/usr/bin/python3 -c "import PIL" 2>/dev/null || need="$need python3-pil"
dpkg -s fonts-wqy-microhei >/dev/null 2>&1 || need="$need fonts-wqy-microhei"
if [ -n "$need" ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  # shellcheck disable=SC2086
  $SUDO apt-get install -y -q --no-install-recommends $need
fi
/usr/bin/python3 art/generate.py "$@"
