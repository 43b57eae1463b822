#!/usr/bin/env bash
# One style for every C++ file: clang-format with the project's .clang-format,
# checked, never applied. To format a change: git ls-files '*.cpp' '*.h' |
# xargs clang-format -i
set -euo pipefail
cd "$(dirname "$0")/../.."
./scripts/lib/ensure_packages.sh clang-format git
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
echo "format: $(git ls-files '*.cpp' '*.h' | wc -l) files in the project's style"
