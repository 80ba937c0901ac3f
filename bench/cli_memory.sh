#!/usr/bin/env bash
# Peak memory of korvel-cli on long runs: bench/cli_memory.sh [BUILD]
# A network that crawls in double precision (the one of tests/app/program_test.cpp)
# is cut at growing numbers of passes, with the whole report, with --json and with
# --explain: the peak stays where it is, as korvel-cli keeps neither the lines it
# printed nor the passes (--explain the latest few). GNU time measures the peak
# (the package "time").
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
. "$root/bench/table.sh"
build=${1:-$root/build}
cli="$build/src/korvel-cli"
net=$(mktemp)
trap 'rm -f "$net"' EXIT
printf '6 4 0 5 100\n2 3 15 1254.832 1000\n0 1 2 5635.534 10000\n1 4 20 5317.781 0.0001\n0 2 16 6681.646 1e-06\n' >"$net"
{
printf '%-10s %-8s %12s %14s\n' passes output "peak (KB)" "stdout (bytes)"
for passes in 1000 10000 100000; do
  for output in report json explain; do
    args=(--precision double --max-iterations "$passes")
    [ "$output" = json ] && args+=(--json)
    [ "$output" = explain ] && args+=(--explain)
    # A run cut short exits with 3; the explanations on stderr are not kept.
    { /usr/bin/time -o "$net.peak" -f '%M' "$cli" "${args[@]}" "$net" 2>/dev/null | wc -c >"$net.bytes"; } || true
    printf '%-10s %-8s %12s %14s\n' "$passes" "$output" "$(tail -1 "$net.peak")" "$(cat "$net.bytes")"
    rm -f "$net.bytes" "$net.peak"
  done
done
} | tee "$table_output"
write_table cli-memory "korvel-cli's peak memory on long runs" "$@"
