#!/usr/bin/env bash
# Random scripted runs of this tree's build compared with the build of a reference commit: each run
# is played by both programs with the same script, seed, clock and files, and must end with the
# same exit code, output, screenshots, speaker log and Hall of Fame. The reference is a detached
# worktree outside the repository, made and built the first time (its program only).
#   scripts/soak_reference.sh [--commit=REV]   the reference commit (default main)
#                             [--runs=N]       random runs (default 200)
#                             [--seed=N]       the seed of the random plans (default 1)
#                             [--build=DIR]    this tree's build directory (default build)
#                             [--reference=DIR] where the reference lies (default
#                                              /tmp/talmero-reference-COMMIT)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
commit=main
runs=200
seed=1
build=$top/build
reference=
for arg in "$@"; do
  case $arg in
    --commit=*) commit=${arg#--commit=} ;;
    --runs=*) runs=${arg#--runs=} ;;
    --seed=*) seed=${arg#--seed=} ;;
    --build=*) build=$(realpath -m "${arg#--build=}") ;;
    --reference=*) reference=$(realpath -m "${arg#--reference=}") ;;
    *) echo "soak_reference.sh: unknown option $arg" >&2; exit 2 ;;
  esac
done
sha=$(git -C "$top" rev-parse --verify "$commit^{commit}")
reference=${reference:-/tmp/talmero-reference-${sha:0:12}}
jobs=$(nproc)

if [ ! -e "$reference/.git" ]; then
  git -C "$top" worktree add --detach "$reference" "$sha" >/dev/null
fi
if [ "$(git -C "$reference" rev-parse HEAD)" != "$sha" ]; then
  echo "soak_reference.sh: $reference holds $(git -C "$reference" rev-parse --short HEAD), not $commit" >&2
  exit 2
fi
echo "== the reference: $commit (${sha:0:12}) in $reference"
cmake -S "$reference" -B "$reference/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTALMERO_TESTS=OFF >/dev/null
cmake --build "$reference/build" -j"$jobs" --target talmero >/dev/null
echo "== this tree's build in $build"
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$jobs" --target talmero talmero_lexicons platform_assets >/dev/null
python3 "$top/tests/soak/soak.py" --game "$build/game" --reference "$reference/build/game" \
  --runs "$runs" --seed "$seed"
