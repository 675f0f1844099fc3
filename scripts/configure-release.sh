#!/usr/bin/env bash
# Configures build/release, the optimised build that scripts/setup-and-run.sh and
# scripts/run-tests.sh share (so that running the tests after the set-up builds only what the
# set-up did not): warnings as errors, -O2 without debug information, every source compiled on
# its own as users and packagers build it (no unity batching, which would hide a missing include).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" -DQRN_WERROR=ON -DQRN_UNITY_TESTS=OFF \
  -DCMAKE_UNITY_BUILD=OFF "$@"
