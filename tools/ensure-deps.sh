# Sourced by run.sh and test.sh: installs the Debian packages the build needs,
# only those that are missing (so a second run installs nothing).
QB_PACKAGES="g++ cmake ninja-build pkg-config qt6-base-dev libsqlite3-dev libgtest-dev libgmock-dev \
libbenchmark-dev librapidcheck-dev libsodium-dev xvfb xauth"

qb_ensure_deps() {
  local missing=() pkg
  for pkg in $QB_PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$pkg")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq || true
  "${sudo[@]}" apt-get install -y -qq "${missing[@]}"
}
