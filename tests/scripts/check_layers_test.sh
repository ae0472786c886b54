#!/usr/bin/env bash
# scripts/check-layers on a small tree of three folders: what a folder's USES reach passes, anything else fails
# with the file, the include and the rule.
set -euo pipefail

check=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/src/low" "$tree/src/middle" "$tree/src/high"
cat >"$tree/src/CMakeLists.txt" <<'CMAKE'
varelon_library(low USES fmt::fmt)
varelon_library(middle
    USES low HIDES ZLIB::ZLIB)
varelon_library(high USES middle)
CMAKE
echo '#include "low/a.h"' >"$tree/src/low/a.h"
printf '#include "low/a.h"\n#include "middle/b.h"\n' >"$tree/src/middle/b.cpp"
printf '#include "low/a.h"\n' >"$tree/src/high/c.cpp"

"$check" "$tree" >/dev/null || { echo "a tree that keeps its layers was refused"; exit 1; }

printf '#include "low/a.h"\n#include "high/c.h"\n' >"$tree/src/middle/b.cpp"
if output=$("$check" "$tree" 2>&1); then
    echo "a folder that includes one above it passed"
    exit 1
fi
expected='src/middle/b.cpp:2: includes "high/c.h" of high, but middle USES only low'
[[ $output == *"$expected"* ]] || { echo "the error does not say '$expected' but: $output"; exit 1; }
