# Shared steps of scripts/play and scripts/test. Each step prints one line.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$ROOT"

step() { printf '==> %s\n' "$*"; }

# Installs whatever is missing from scripts/packages.txt, or the list given (as root, or
# through sudo).
install_packages() {
  local list="${1:-$ROOT/scripts/packages.txt}" wanted missing=()
  wanted=$(grep -v '^\s*#' "$list" | grep -v '^\s*$')
  for p in $wanted; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  if [ ${#missing[@]} -eq 0 ]; then
    step "packages: all $(echo "$wanted" | wc -l) of $(basename "$list") present"
    return
  fi
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  step "packages: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get -o DPkg::Lock::Timeout=300 update -qq >/dev/null
  $sudo apt-get -o DPkg::Lock::Timeout=300 install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

njobs() { nproc 2>/dev/null || echo 2; }

# configure_and_build DIR [cmake options...]
configure_and_build() {
  local dir="$1"; shift
  step "configure: $dir $*"
  cmake -S "$ROOT" -B "$ROOT/$dir" -G Ninja "$@" >/dev/null
  step "build: $dir"
  # Progress lines are dropped; with pipefail a failed build still fails the pipeline.
  if ! cmake --build "$ROOT/$dir" -j "$(njobs)" | { grep -Ev '^\[[0-9]+/[0-9]+\]' || true; }; then
    echo "build failed in $dir" >&2
    exit 1
  fi
}
