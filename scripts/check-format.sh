#!/usr/bin/env bash
# Fails, listing the offenders, when a tracked C++ file differs from what clang-format makes of
# it with the root .clang-format. A table may keep its layout between "// clang-format off" and
# "// clang-format on".
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang-format >/dev/null; then
    echo "clang-format is missing; scripts/setup.sh installs it"
    exit 1
fi

offenders=()
while IFS= read -r -d '' file; do
    clang-format --dry-run -Werror "$file" >/dev/null 2>&1 || offenders+=("$file")
done < <(git ls-files -z -- '*.h' '*.cpp')

if [[ ${#offenders[@]} -gt 0 ]]; then
    echo "Not formatted with clang-format (run clang-format -i on them):"
    printf '  %s\n' "${offenders[@]}"
    exit 1
fi
