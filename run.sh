#!/usr/bin/env bash
# Builds what is needed and starts the suite launcher, or the named program,
# on a working copy of the demo data in run-data/ (kept between runs).
#   ./run.sh [--reset] [PROGRAM]   PROGRAM: QBSuite (the default once built), QBOLPD, QBGGPD, QBOLACT, ...
#   --reset                        replace run-data/ with a fresh copy of the demo data
set -euo pipefail
cd "$(dirname "$0")"
. tools/ensure-deps.sh

usage() { sed -n '2,5p' "$0" | sed 's/^# \{0,1\}//'; }

reset=0
program=""
for arg in "$@"; do
  case "$arg" in
    --reset) reset=1 ;;
    -h|--help) usage; exit 0 ;;
    -*) echo "run.sh: unknown option '$arg'" >&2; usage >&2; exit 2 ;;
    *[!A-Za-z0-9_]*) echo "run.sh: '$arg' is not a program name (see build-run/bin)" >&2; exit 2 ;;
    *)
      if [ -n "$program" ]; then echo "run.sh: name one program only" >&2; usage >&2; exit 2; fi
      program="$arg" ;;
  esac
done

# The programs are desktop windows: without a display there is nothing to
# show, so say so before installing or building anything.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run.sh: no display found (DISPLAY and WAYLAND_DISPLAY are unset); start it from a desktop session." >&2
  exit 3
fi

qb_ensure_deps
# A build folder of its own, so that the developers' build/ keeps its type and
# its tests.
bin="build-run/bin"
cmake -S . -B build-run -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQB_BUILD_TESTS=OFF >/dev/null
cmake --build build-run -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"

if [ -z "$program" ]; then
  if [ -x "$bin/QBSuite" ]; then program=QBSuite; else program=QBOLPD; fi
fi
if [ ! -x "$bin/$program" ]; then
  echo "run.sh: the program '$program' is not built yet (see $bin)." >&2
  exit 2
fi

# The working copy of the demo data. Its registry store holds absolute paths,
# so a copy made for another checkout folder, or left half-made, is replaced.
data="$PWD/run-data"
stamp="$data/.made-for"
# Demo data made by an older builder (before the Google store, its calendars,
# the ACT! database, the Lotus Notes installation or each manager's own
# records and every program's settings) counts as incomplete: the stamp names
# the folder and the version of the demo data.
demo_version=4
if [ "$reset" = 0 ] && [ -d "$data" ] &&
   [ "$(cat "$stamp" 2>/dev/null || true)" != "$data demo $demo_version" ]; then
  echo "run.sh: run-data/ does not hold complete demo data for this folder; making a fresh copy."
  reset=1
fi
if [ "$reset" = 1 ] || [ ! -d "$data" ]; then
  rm -rf "$data"
  if ! "$bin/qb-make-demo" "$data"; then
    rm -rf "$data"
    echo "run.sh: could not make the demo data." >&2
    exit 1
  fi
  echo "$data demo $demo_version" >"$stamp"
fi

export QB_COMMON_APPDATA="$data/common"
export QB_LOCAL_APPDATA="$data/local"
export QB_DOCUMENTS="$data/documents"
export QB_REGISTRY_FILE="$data/registry.ini"
export QB_OUTLOOK_STORE="$data/outlook/Outlook.db"
export QB_GOOGLE_STORE="$data/google/Google.db"
echo "Starting $program on the demo data in run-data/ (./run.sh --reset gives a fresh copy)."
exec "$bin/$program"
