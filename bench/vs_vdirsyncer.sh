#!/usr/bin/env bash
# Side-by-side benchmark: bench_sync (every Palm Desktop generation with the
# Outlook object model and the MAPI agents) against vdirsyncer syncing the
# same kind of data between two local vCard folders, in one run on one
# machine. Compare the ratios: the machine may be shared.
#
#   bench/vs_vdirsyncer.sh [--sizes 10000,50000] [--types contacts,calendar]
#                          [--gens old,41,6] [--paths om,mapi] [--keep DIR]
#
# The data on both sides: 80 % the same, 10 % changed on both sides (a
# conflict), 10 % on one side only (half on each); then 1,000 records
# changed on each side. Needs apt packages vdirsyncer and time (installed
# when missing) and builds bench_sync in build-bench (Release).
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
gen_data() {  # gen_data DIR N
  python3 - "$1" "$2" <<'EOF'
import os, sys
root, n = sys.argv[1], int(sys.argv[2])
for side in "ab":
    os.makedirs(os.path.join(root, side), exist_ok=True)
def card(i, variant=""):
    return ("BEGIN:VCARD\r\nVERSION:3.0\r\nUID:qb-%d\r\nFN:Given%d Family%d%s\r\n"
            "N:Family%d;Given%d;;;\r\nORG:Company %d\r\nTITLE:Title %d\r\n"
            "TEL;TYPE=WORK:+1 555 %07d\r\nEMAIL:given%d@example.com\r\n"
            "ADR;TYPE=WORK:;;%d Main Street;Springfield;ST;%05d;USA\r\n"
            "NOTE:Note of contact %d%s\r\nEND:VCARD\r\n") % (
        i, i, i, variant, i, i, i % 97, i % 13, i, i, i, i % 99999, i, variant)
same, conflict = n * 8 // 10, n // 10
for i in range(n + n // 20):
    for side in "ab":
        if i < same:
            text = card(i)
        elif i < same + conflict:
            text = card(i, " " + side)
        elif i < n:
            if side == "b": continue
            text = card(i)
        else:
            if side == "a": continue
            text = card(i)
        with open(os.path.join(root, side, "qb-%d.vcf" % i), "w", newline="") as f:
            f.write(text)
EOF
}

change_data() {  # change_data DIR N: 1,000 records changed on each side
  python3 - "$1" "$2" <<'EOF'
import os, sys
root, n = sys.argv[1], int(sys.argv[2])
for side, start in (("a", 0), ("b", n // 2)):
    for i in range(start, start + 1000):
        p = os.path.join(root, side, "qb-%d.vcf" % i)
        if not os.path.exists(p): continue
        with open(p, newline="") as f: text = f.read()
        with open(p, "w", newline="") as f: f.write(text.replace("END:VCARD", "CATEGORIES:changed-" + side + "\r\nEND:VCARD"))
EOF
}

vdir_run() {  # vdir_run CONFIG -> "seconds peakKB"
  /usr/bin/time -f "%e %M" -o "$work/time.txt" vdirsyncer -c "$1" sync >/dev/null 2>&1 || true
  cat "$work/time.txt"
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
  VDIR[$n,first]="$(vdir_run "$d/config")"
  VDIR[$n,nothing]="$(vdir_run "$d/config")"
  change_data "$d" "$n"
  VDIR[$n,changes]="$(vdir_run "$d/config")"
  echo "vdirsyncer $n: first ${VDIR[$n,first]}, nothing ${VDIR[$n,nothing]}, changes ${VDIR[$n,changes]} (s, peak KB)" >&2
  rm -rf "$d"
done

# ---- bench_sync -----------------------------------------------------------------
build-bench/bin/bench_sync --sizes "$sizes" --types "$types" --gens "$gens" --paths "$paths" \
  --dir "$work/qb" | tee "$work/qb.md"

echo
echo "## Side by side (wall seconds; peak memory)"
echo
echo "| configuration | type | records | scenario | Quellbright | vdirsyncer | ratio | peak MB | vdirsyncer MB | KB/pair |"
echo "|---|---|---|---|---|---|---|---|---|---|"
while IFS='|' read -r _ conf type n scen _ _ _ _ _ _ _ _ _ _ wall peak kb _; do
  n="${n// /}"; scen="$(echo "$scen" | xargs)"
  [[ "$n" =~ ^[0-9]+$ ]] || continue
  case "$scen" in first) k=first ;; nothing) k=nothing ;; *) k=changes ;; esac
  v="${VDIR[$n,$k]:-}"
  vs="${v%% *}"; vk="${v##* }"
  w="${wall//\*/}"; w="$(echo "$w" | xargs)"
  ratio="-"
  if [[ -n "$vs" && "$w" =~ ^[0-9.]+$ ]]; then ratio="$(python3 -c "print('%.2f' % ($w / max($vs, 0.01)))")"; fi
  vmb="-"; [[ -n "$vk" ]] && vmb="$(( vk / 1024 ))"
  echo "|$conf|$type| $n | $scen | $w | ${vs:--} | $ratio |$peak| $vmb |$kb|"
done <"$work/qb.md"
