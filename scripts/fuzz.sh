#!/usr/bin/env bash
# Runs the fuzz targets built in BUILD (make fuzz builds them) for SECONDS each, starting from
# the seed corpus kept in tests/fuzz/corpus/NAME. New inputs go to BUILD/fuzz-corpus/NAME,
# crashing inputs to BUILD/fuzz-artifacts. Fails when any target reports a sanitizer error,
# a crash, a broken promise, a timeout, a leak or running out of memory.
#
#   scripts/fuzz.sh BUILD SECONDS [NAME...]     (FUZZ_PARALLEL targets at a time, default 4)
set -uo pipefail
cd "$(dirname "$0")/.."

build=${1:?usage: scripts/fuzz.sh BUILD SECONDS [NAME...]}
seconds=${2:?usage: scripts/fuzz.sh BUILD SECONDS [NAME...]}
shift 2
parallel=${FUZZ_PARALLEL:-4}
names=("$@")
if [[ ${#names[@]} -eq 0 ]]; then
    for seeds in tests/fuzz/corpus/*/; do
        names+=("$(basename "$seeds")")
    done
fi

logs=$build/fuzz-logs
mkdir -p "$logs" "$build/fuzz-artifacts"

# One target: libFuzzer's own limits turn a slow input (10 s), a large allocation (512 MB) and
# a large process (2 GB) into failures with the input kept.
run_one() {
    local name=$1 program=$build/bin/fuzz-$1
    if [[ ! -x $program ]]; then
        echo "missing fuzz target $program (run make fuzz)" >"$logs/$name.log"
        return 1
    fi
    mkdir -p "$build/fuzz-corpus/$name"
    nice "$program" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -malloc_limit_mb=512 -max_len=4096 -print_final_stats=1 \
        -artifact_prefix="$build/fuzz-artifacts/$name-" \
        "$build/fuzz-corpus/$name" "tests/fuzz/corpus/$name" >"$logs/$name.log" 2>&1
}

pids=()
for name in "${names[@]}"; do
    while [[ $(jobs -rp | wc -l) -ge $parallel ]]; do
        wait -n
    done
    run_one "$name" &
    pids+=($!)
done

failed=0
printf '%-18s %-7s %14s %10s\n' target result executions "per second"
for i in "${!names[@]}"; do
    name=${names[$i]}
    if wait "${pids[$i]}"; then result=ok; else result=FAILED; failed=1; fi
    log=$logs/$name.log
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
    printf '%-18s %-7s %14s %10s\n' "$name" "$result" "${runs:--}" "${rate:--}"
done
if [[ $failed -ne 0 ]]; then
    for name in "${names[@]}"; do
        log=$logs/$name.log
        if grep -qE '^(==[0-9]+==ERROR|SUMMARY|broken promise|missing fuzz target)|Test unit written' "$log"; then
            echo "---- $name ($log)"
            grep -E 'ERROR|SUMMARY|broken promise|runtime error|Test unit written|missing fuzz' "$log" | head -20
        fi
    done
    exit 1
fi
