#!/bin/sh
# Checks that every C++ source of the tree is laid out as the root's
# .clang-format says: clang-format --dry-run -Werror over the tracked
# sources, listing each place that differs. Exits non-zero when one does.
#
#     scripts/check-format.sh            # the whole tree
#     scripts/check-format.sh hall shop  # only these folders
#
# To lay a file out: clang-format -i <file>.
set -eu
cd "$(dirname "$0")/.."
CLANG_FORMAT=${CLANG_FORMAT:-clang-format}
if ! command -v "$CLANG_FORMAT" >/dev/null 2>&1; then
  echo "check-format: $CLANG_FORMAT not found (apt-get install clang-format)" >&2
  exit 2
fi
# Tracked files only, so build trees and generated code are left out.
git ls-files -z -- "${@:-.}" | grep -z -E '\.(h|hpp|cpp|cc)$' |
  xargs -0 -r "$CLANG_FORMAT" --style=file --dry-run -Werror || {
  echo "check-format: the files above differ from .clang-format" >&2
  exit 1
}
