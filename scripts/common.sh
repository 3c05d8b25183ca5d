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
  # Ninja's progress lines become one line every few seconds; with pipefail a failed build
  # still fails the pipeline.
  if ! cmake --build "$ROOT/$dir" -j "$(njobs)" | progress 'built' '^\[([0-9]+)/([0-9]+)\]'; then
    echo "build failed in $dir" >&2
    # A full disk shows up as a compiler or linker error; say how much room there was.
    df -h "$ROOT/$dir" 2>/dev/null | tail -n 1 | awk '{print "disk: " $4 " free of " $2}' >&2
    exit 1
  fi
}

# progress WHAT REGEX: passes its input through, but of the lines matching REGEX (whose two
# groups are done and total) prints one "    WHAT done/total" line every PROGRESS_SECONDS (5)
# and the last one, so a long step shows it is moving without a flood.
progress() {
  local what="$1" re="$2" every="${PROGRESS_SECONDS:-5}" last=$SECONDS shown="" pending="" line
  while IFS= read -r line; do
    if [[ $line =~ $re ]]; then
      pending="    $what ${BASH_REMATCH[1]}/${BASH_REMATCH[2]}"
      if (( SECONDS - last >= every )); then
        printf '%s\n' "$pending"
        shown="$pending"
        last=$SECONDS
      fi
    else
      printf '%s\n' "$line"
    fi
  done
  if [ -n "$pending" ] && [ "$pending" != "$shown" ]; then printf '%s\n' "$pending"; fi
  return 0
}

# run_tests DIR TIMEOUT: every test of DIR with a progress line every few seconds; the tail of
# the output (failures with their output) at the end.
run_tests() {
  local dir="$1" timeout="$2" log rc
  log="$(mktemp)"
  set +e
  ctest --test-dir "$ROOT/$dir" -j "$(njobs)" --output-on-failure --timeout "$timeout" 2>&1 | tee "$log" |
    { grep --line-buffered -E '^ *[0-9]+/[0-9]+ Test' | progress 'tests' '^ *([0-9]+)/([0-9]+) Test'; }
  rc="${PIPESTATUS[0]}"
  set -e
  tail -n 40 "$log"
  rm -f "$log"
  return "$rc"
}
