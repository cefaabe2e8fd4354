#!/bin/sh
# Makes the pictures of docs/screens/ again from a run of the current code:
# the main road into docs/screens/main/, the match road into
# docs/screens/match/, each a headless run of scripts/run-client.sh against
# the loopback world, named in the order a player meets them. Run it after
# any change the pictures show and commit the result; the end-to-end road
# tests fail while the committed pictures are not the steps a fresh run
# saves, and name this script.
#
#     ./scripts/make-screens.sh        (BUILD_DIR picks the build folder)
set -eu
cd "$(dirname "$0")/.."
for road in main match; do
  flag=--autoplay
  [ "$road" = match ] && flag=--autoplay-match
  env -u DISPLAY ./scripts/run-client.sh "$flag"
  rm -rf "docs/screens/$road"
  mkdir -p "docs/screens/$road"
  cp out/*.png "docs/screens/$road/"
  echo "make-screens: docs/screens/$road/ made again"
done
