# Sourced by the bench/compare_* scripts: timing commands from outside the process, the
# commands alternating run by run.

# The wall time of one command in microseconds. Its output is dropped; a failure is
# reported and makes elapsed fail.
elapsed() {
  local start=$EPOCHREALTIME
  "$@" >/dev/null 2>&1 || { echo "failed: $*" >&2; return 1; }
  local end=$EPOCHREALTIME
  echo $((${end/./} - ${start/./}))
}

# run_alternating RUNS TIMES NAME=COMMAND...: three runs of each command not counted, then
# RUNS rounds in which every command runs once, each round starting one command further on,
# so that a busy moment of the machine falls on all of them alike. Appends "NAME
# MICROSECONDS" to the file TIMES for each counted run. Commands are split at blanks. Fails
# at the first command that fails.
run_alternating() {
  local runs=$1 times=$2
  shift 2
  local commands=("$@") n=$# entry run k t
  for _ in 1 2 3; do
    for entry in "${commands[@]}"; do elapsed ${entry#*=} >/dev/null || return 1; done
  done
  for ((run = 0; run < runs; ++run)); do
    for ((k = 0; k < n; ++k)); do
      entry="${commands[(run + k) % n]}"
      t=$(elapsed ${entry#*=}) || return 1
      echo "${entry%%=*} $t" >>"$times"
    done
  done
}

# median_ms NAME TIMES: the median time of NAME in the file, in milliseconds.
median_ms() {
  awk -v c="$1" '$1 == c { print $2 }' "$2" | sort -n |
    awk '{ v[NR] = $1 } END { m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "%.1f", m / 1000 }'
}

# ratio_line LABEL MEDIAN FLOOR FLOOR-LABEL: prints the two medians and their ratio; fails
# when the ratio is above 2.
ratio_line() {
  local ratio
  ratio=$(awk -v a="$2" -v b="$3" 'BEGIN { printf "%.2f", a / b }')
  printf '%-12s median %7s ms   %s %7s ms   %sx\n' "$1" "$2" "$4" "$3" "$ratio"
  awk -v r="$ratio" 'BEGIN { exit (r > 2) }'
}
