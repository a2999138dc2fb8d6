#!/usr/bin/env bash
# Installs the Debian packages of scripts/packages.txt that are missing.
# Silent when everything is present; sourced by scripts/play and scripts/test.
set -euo pipefail

deps_missing() {
    local list="$1" pkg status
    while IFS= read -r pkg; do
        pkg="${pkg%%#*}"
        pkg="${pkg//[[:space:]]/}"
        [ -n "$pkg" ] || continue
        status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
        [ "$status" = "install ok installed" ] || printf '%s\n' "$pkg"
    done <"$list"
}

deps_install() {
    local root="$1"
    local -a missing
    mapfile -t missing < <(deps_missing "$root/scripts/packages.txt")
    [ "${#missing[@]}" -gt 0 ] || return 0

    local -a runner=()
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1; then
            runner=(sudo)
        else
            echo "missing packages: ${missing[*]}" >&2
            echo "run as root: apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends ${missing[*]}" >&2
            exit 2
        fi
    fi
    "${runner[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update
    "${runner[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y --no-install-recommends "${missing[@]}"
}
