#!/usr/bin/env bash
# Installs the Debian packages Torva needs to build (and, with --test, to run its tests; with
# --fuzz, to build the fuzz targets with clang's libFuzzer; with --bench, to run the
# benchmarks against the peer renderer).
# As root it uses apt-get; otherwise it prints the command to run and stops.
set -euo pipefail

build_packages=(
    g++ cmake make pkg-config gettext
    libfltk1.3-dev libpng-dev libmng-dev zlib1g-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    openmpi-bin libopenmpi-dev
)
test_packages=(
    xvfb xauth xdotool x11-apps x11-utils imagemagick netpbm pngcheck locales xclip python3
)
fuzz_packages=(
    clang libclang-rt-dev
)
bench_packages=(flam3-utils time python3)

wanted=("${build_packages[@]}")
case "${1:-}" in
--test) wanted+=("${test_packages[@]}") ;;
--fuzz) wanted+=("${fuzz_packages[@]}") ;;
--bench) wanted+=("${bench_packages[@]}") ;;
esac

missing=()
for p in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [[ ${#missing[@]} -gt 0 ]]; then
    if [[ $(id -u) -ne 0 ]]; then
        echo "Torva needs these Debian packages: ${missing[*]}" >&2
        echo "Install them with:" >&2
        echo "  sudo apt-get install -y ${missing[*]}" >&2
        exit 1
    fi
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The number-format tests run once under a locale whose decimal separator is a comma.
if [[ "${1:-}" == "--test" && $(id -u) -eq 0 ]] && ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
    localedef -i de_DE -f UTF-8 de_DE.UTF-8 || echo "note: no comma locale; those tests will be skipped" >&2
fi
