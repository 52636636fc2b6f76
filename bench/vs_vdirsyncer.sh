#!/usr/bin/env bash
# Side-by-side benchmark: bench_sync (every Palm Desktop generation with the
# Outlook object model and the MAPI agents) against vdirsyncer syncing the
# same kind of data between two local vCard folders, in one run on one
# machine. Compare the ratios: the machine may be shared.
#
#   bench/vs_vdirsyncer.sh [--sizes 10000,50000] [--types contacts,calendar]
#                          [--gens old,41,6] [--paths om,mapi] [--keep DIR]
#
# The data, as bench_sync builds it: of each side's records 80 % the same on
# both sides, 10 % changed on both sides (a conflict, the first side wins),
# 10 % on that side only; then 1,000 changes on each side (500 records
# changed, 500 new). Needs apt packages vdirsyncer and time (installed when
# missing) and builds bench_sync in build-bench (Release; set
# CMAKE_BUILD_PARALLEL_LEVEL to share the machine). vdirsyncer's output is
# kept in its log files beside the stores (see --keep).
set -euo pipefail
cd "$(dirname "$0")/.."

sizes=10000,50000 types=contacts gens=old,41,6 paths=om,mapi keep=""
while [ $# -gt 0 ]; do
  case "$1" in
    --sizes) sizes="$2" ;; --types) types="$2" ;; --gens) gens="$2" ;;
    --paths) paths="$2" ;; --keep) keep="$2" ;;
    *) echo "vs_vdirsyncer: unknown argument $1" >&2; exit 2 ;;
  esac
  shift 2
done

need=()
command -v vdirsyncer >/dev/null || need+=(vdirsyncer)
[ -x /usr/bin/time ] || need+=(time)
if [ ${#need[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -eq 0 ] || SUDO=sudo
  $SUDO apt-get install -y "${need[@]}" >/dev/null
fi

cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DQB_BUILD_BENCH=ON >/dev/null
cmake --build build-bench -t bench_sync >/dev/null

work="${keep:-$(mktemp -d /tmp/qbvsvdir.XXXXXX)}"
mkdir -p "$work"
[ -n "$keep" ] || trap 'rm -rf "$work"' EXIT

# ---- vdirsyncer on vCard folders ----------------------------------------------
# The same records as bench_sync writes through the connectors (bench/ContactBench.h
# FillContact and the layout of sync_bench.cpp): each side holds n contacts,
# numbers 0 .. 8n/10-1 the same on both sides, the next n/10 in conflict (another
# company on each side), the last n/10 of each side its own (numbers (2+side)*n
# on). The changes: per side, min(n,1000)/2 contacts changed (side a the first
# ones, side b the next ones) and as many new ones (numbers (5+side)*n on).
VCARD_PY='
import os, sys
def card(i, company="Example Trading Company Ltd."):
    n = "%05d" % i
    bday = 28000 + i % 5000  # an OLE date
    import datetime
    d = datetime.date(1899, 12, 30) + datetime.timedelta(days=bday)
    return ("BEGIN:VCARD\r\nVERSION:3.0\r\nUID:qb-%d\r\nFN:First%s Lastname%s\r\n"
            "N:Lastname%s;First%s;;;\r\nEMAIL;TYPE=INTERNET:first.last%s@example.com\r\n"
            "ORG:%s\r\nTITLE:Sales Manager\r\nTEL;TYPE=WORK:+49 30 1234567\r\n"
            "TEL;TYPE=CELL:+49 171 7654321\r\nADR;TYPE=WORK:;;Friedrichstrasse 123;Berlin;;10117;Germany\r\n"
            "NOTE:Met at the trade fair\\; prefers e-mail. Call back about the spring order.\r\n"
            "CATEGORIES:Business\r\nBDAY:%s\r\nEND:VCARD\r\n") % (i, n, n, n, n, n, company, d.isoformat())
def write(root, side, i, text):
    with open(os.path.join(root, side, "qb-%d.vcf" % i), "w", newline="") as f:
        f.write(text)
'

gen_data() {  # gen_data DIR N
  python3 -c "$VCARD_PY"'
root, n = sys.argv[1], int(sys.argv[2])
same, conflict = n * 8 // 10, n // 10
for s, side in enumerate("ab"):
    os.makedirs(os.path.join(root, side), exist_ok=True)
    for i in range(same):
        write(root, side, i, card(i))
    for i in range(same, same + conflict):
        write(root, side, i, card(i, ("Palm Side", "Outlook Side")[s] + " Trading Ltd."))
    for k in range(n - same - conflict):
        write(root, side, (2 + s) * n + k, card((2 + s) * n + k))
' "$1" "$2"
}

change_data() {  # change_data DIR N
  python3 -c "$VCARD_PY"'
root, n = sys.argv[1], int(sys.argv[2])
count = min(n, 1000) // 2
changes = min(n, 1000) - count
for s, side in enumerate("ab"):
    for i in range(s * changes, (s + 1) * changes):
        write(root, side, i, card(i, "Changed Company Ltd."))
    for k in range(count):
        write(root, side, (5 + s) * n + k, card((5 + s) * n + k))
' "$1" "$2"
}

vdir_run() {  # vdir_run CONFIG LOG -> "seconds peakKB"; says so when the sync failed
  /usr/bin/time -f "%e %M" -o "$work/time.txt" vdirsyncer -c "$1" sync >"$2" 2>&1 ||
    echo "vs_vdirsyncer: vdirsyncer failed, see $2" >&2
  tail -n 1 "$work/time.txt"
}

declare -A VDIR
IFS=, read -ra sizeList <<<"$sizes"
for n in "${sizeList[@]}"; do
  d="$work/vdir-$n"
  rm -rf "$d"; mkdir -p "$d"
  gen_data "$d" "$n"
  cat >"$d/config" <<EOF
[general]
status_path = "$d/status/"
[pair contacts]
a = "side_a"
b = "side_b"
collections = null
conflict_resolution = "a wins"
[storage side_a]
type = "filesystem"
path = "$d/a/"
fileext = ".vcf"
[storage side_b]
type = "filesystem"
path = "$d/b/"
fileext = ".vcf"
EOF
  yes | vdirsyncer -c "$d/config" discover >/dev/null 2>&1 || true
  VDIR[$n,first]="$(vdir_run "$d/config" "$work/vdir-$n-first.log")"
  VDIR[$n,nothing]="$(vdir_run "$d/config" "$work/vdir-$n-nothing.log")"
  change_data "$d" "$n"
  VDIR[$n,changes]="$(vdir_run "$d/config" "$work/vdir-$n-changes.log")"
  echo "vdirsyncer $n: first ${VDIR[$n,first]}, nothing ${VDIR[$n,nothing]}, changes ${VDIR[$n,changes]} (s, peak KB)" >&2
  rm -rf "$d"
done

# ---- bench_sync -----------------------------------------------------------------
build-bench/bin/bench_sync --sizes "$sizes" --types "$types" --gens "$gens" --paths "$paths" \
  --dir "$work/qb" | tee "$work/qb.md"

echo
echo "## Side by side (wall seconds; peak memory)"
echo
echo "vdirsyncer syncs contacts only: a calendar row's ratio is to the contacts row of its configuration."
echo
echo "| configuration | type | records | scenario | Quellbright | vdirsyncer | ratio | peak MB | vdirsyncer MB | KB/pair |"
echo "|---|---|---|---|---|---|---|---|---|---|"
declare -A QB
while IFS='|' read -r _ conf type n scen _ _ _ _ _ _ _ _ _ _ wall peak kb _; do
  n="${n// /}"; scen="$(echo "$scen" | xargs)"; type="$(echo "$type" | xargs)"
  [[ "$n" =~ ^[0-9]+$ ]] || continue
  case "$scen" in first) k=first ;; nothing) k=nothing ;; *) k=changes ;; esac
  w="${wall//\*/}"; w="$(echo "$w" | xargs)"
  vs="" vmb="-" ratio="-"
  if [ "$type" = contacts ]; then
    QB[$conf,$n,$k]="$w"
    v="${VDIR[$n,$k]:-}"
    vs="${v%% *}"; vk="${v##* }"
    [[ "$vk" =~ ^[0-9]+$ ]] && vmb="$(( vk / 1024 ))"
    base="$vs"
  else
    base="${QB[$conf,$n,$k]:-}"
  fi
  if [[ "$base" =~ ^[0-9.]+$ && "$w" =~ ^[0-9.]+$ ]]; then
    ratio="$(python3 -c "print('%.2f' % ($w / max($base, 0.01)))")"
    [ "$type" = contacts ] || ratio="$ratio of contacts"
  fi
  echo "|$conf| $type | $n | $scen | ${w:--} | ${vs:--} | $ratio |$peak| $vmb |$kb|"
done <"$work/qb.md"
