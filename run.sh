#!/usr/bin/env bash
# Builds what is needed and starts the suite launcher, or the named program,
# on a working copy of the demo data.
#   ./run.sh [--reset] [PROGRAM]     PROGRAM: QBSuite (default), QBOLPD, ...
set -euo pipefail
cd "$(dirname "$0")"
. tools/ensure-deps.sh

reset=0
program=""
for arg in "$@"; do
  case "$arg" in
    --reset) reset=1 ;;
    -h|--help) sed -n '2,4p' "$0"; exit 0 ;;
    *) program="$arg" ;;
  esac
done

qb_ensure_deps
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQB_BUILD_TESTS=OFF >/dev/null
cmake --build build -j "$(nproc)"

if [ -z "$program" ]; then
  if [ -x build/bin/QBSuite ]; then program=QBSuite; else program=QBOLPD; fi
fi
if [ ! -x "build/bin/$program" ]; then
  echo "run.sh: the program '$program' is not built yet (see build/bin)." >&2
  exit 2
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run.sh: no display found (DISPLAY and WAYLAND_DISPLAY are unset); start it from a desktop session." >&2
  exit 3
fi

data="$PWD/run-data"
if [ "$reset" = 1 ] || [ ! -d "$data" ]; then
  rm -rf "$data"
  if [ -x build/bin/qb-make-demo ]; then
    build/bin/qb-make-demo "$data"
  else
    mkdir -p "$data"
  fi
fi
export QB_COMMON_APPDATA="$data/common"
export QB_DOCUMENTS="$data/documents"
export QB_REGISTRY_FILE="$data/registry.ini"
exec "build/bin/$program"
