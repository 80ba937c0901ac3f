# Sourced by the benchmark scripts: each keeps the table it printed in
# docs/benchmarks/NAME.md, under the machine, the date and the command that
# wrote it, so that the docs show measured figures rather than copied ones.
#
#   . "$root/bench/table.sh"
#   main "$@" | tee "$table_output"
#   write_table NAME "Title" "$@"
#
# KORVEL_BENCH_TABLES=0 prints the table only; KORVEL_BENCH_TABLES=DIR writes it
# into DIR instead.
# (write_table removes $table_output; a script that fails first may leave it.)
table_output=$(mktemp)

write_table() {
  local name=$1 title=$2
  shift 2
  local dir=${KORVEL_BENCH_TABLES:-$root/docs/benchmarks}
  if [ "$dir" = 0 ]; then
    rm -f "$table_output"
    return 0
  fi
  mkdir -p "$dir"
  local cpu cores
  cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo 2>/dev/null | head -1)
  cores=$(nproc 2>/dev/null || echo "?")
  {
    printf '# %s\n\n' "$title"
    printf 'Written by `%s` on %s.\n\n' "bench/$(basename "$0")${*:+ $*}" "$(date -u '+%Y-%m-%d %H:%M UTC')"
    printf -- '- Machine: %s, %s cores, %s (%s)\n' "${cpu:-unknown CPU}" "$cores" "$(uname -sr)" "$(uname -m)"
    printf -- '- Load average when it ended: %s\n' "$(cut -d' ' -f1-3 /proc/loadavg 2>/dev/null)"
    printf -- '- Commit: %s\n\n' "$(git -C "$root" describe --always --dirty 2>/dev/null || echo unknown)"
    printf '```text\n'
    cat "$table_output"
    printf '```\n'
  } >"$dir/$name.md"
  rm -f "$table_output"
  echo "table written to ${dir#"$root"/}/$name.md" >&2
}
