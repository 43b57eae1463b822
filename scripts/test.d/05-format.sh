#!/usr/bin/env bash
# One style for every C++ file: clang-format with the project's .clang-format,
# checked, never applied. To format a change: git ls-files '*.cpp' '*.h' |
# xargs clang-format -i
#
# The page's JavaScript (web/) under TypeScript's checker (its JSDoc types,
# strict) and ESLint, both pinned in web/package-lock.json. Alone:
# cd web && npm ci && npm run check
set -euo pipefail
cd "$(dirname "$0")/../.."
./scripts/lib/ensure_packages.sh clang-format git
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
echo "format: $(git ls-files '*.cpp' '*.h' | wc -l) files in the project's style"

command -v node >/dev/null || ./scripts/lib/ensure_packages.sh nodejs
command -v npm >/dev/null || ./scripts/lib/ensure_packages.sh npm
cd web
npm ci --no-audit --no-fund --loglevel=error >/dev/null
# The page's files the checker and the linter read: a configuration that reads none fails.
checked=$(npx --no-install tsc -p . --listFilesOnly | grep -v /node_modules/ | grep -c '\.js$' || true)
if ((checked == 0)); then
    echo "types: tsconfig.json names none of the page's files"
    exit 1
fi
if ! npx --no-install tsc -p . --pretty false; then
    echo
    echo "types: TypeScript's checker finds the errors above in web/"
    exit 1
fi
echo "types: $checked files of web/ pass TypeScript's checker (strict, JSDoc)"
if ! npx --no-install eslint . --max-warnings 0; then
    echo "lint: ESLint finds the problems above in web/"
    exit 1
fi
linted=$(npx --no-install eslint . --format json | node -e \
    'let s = ""; process.stdin.on("data", (d) => s += d).on("end", () => console.log(JSON.parse(s).length))')
if ((linted == 0)); then
    echo "lint: ESLint read none of the page's files"
    exit 1
fi
echo "lint: $linted files of web/ pass ESLint"
