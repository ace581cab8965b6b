# Shared by build.sh and test.sh: the JUCE tree and parallelism for every CMake call.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
JUCE_DIR="$(bash "$ROOT/scripts/setup.sh" | tail -n 1)"
JOBS="$(nproc)"
export CMAKE_BUILD_PARALLEL_LEVEL="$JOBS"
