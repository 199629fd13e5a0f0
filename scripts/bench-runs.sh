# What scripts/bench-ratios and scripts/bench-compare share; sourced after
# trees.sh. A program that does not build, a run that fails and a program
# that prints no ratio line (every program of bench/ ends with its
# comparisons) are named with the reason and recorded in bench_failed; the
# callers exit 1 when it is not empty, after printing what the other runs
# measured.

bench_failed=()
bench_lines=$(mktemp)
bench_err=$(mktemp)
temporaries+=("$bench_lines" "$bench_err")

# bench_runs ARGUMENTS...: the "-n runs" the command line starts with (once;
# default 5) into runs, and in bench_taken how many arguments it took.
bench_runs() {
  runs=5
  bench_taken=0
  while [ "${1:-}" = "-n" ]; do
    [ $# -ge 2 ] || usage_error "-n needs a count"
    given_once -n "$2"
    runs=$2
    check_count runs "-n runs" 1
    shift 2
    bench_taken=$((bench_taken + 2))
  done
}

# bench_check_names NAME...: exits 2 (usage_error) naming a program bench/ lacks.
# A program is named as its file is, without a folder: a path that happens to
# reach a file from bench/ names no program of the build.
bench_check_names() {
  local name
  for name in "$@"; do
    case $name in
      "" | */* | .*) usage_error "no benchmark '$name' (a name of bench/, without a folder)" ;;
    esac
    [ -f "$root/bench/$name.cpp" ] || usage_error "no benchmark '$name' (bench/$name.cpp)"
  done
}

# bench_build SCRIPT BUILD_DIR NAME...: builds the programs in a configured
# tree, all at once; when that fails, each on its own, to name those that do
# not build, holding the tree's lock (with_tree). The names that built are
# left in bench_built.
bench_build() {
  with_tree "$2" bench_build_held "$@"
}
bench_build_held() {
  local script=$1 dir=$2 name
  shift 2
  bench_built=()
  if build_command cmake --build "$dir" -j "$jobs" --target "$@" >"$dir/bench-build.log" 2>&1; then
    bench_built=("$@")
    return
  fi
  for name in "$@"; do
    if build_command cmake --build "$dir" -j "$jobs" --target "$name" >"$dir/bench-build-$name.log" 2>&1; then
      bench_built+=("$name")
    else
      echo "$script: $name does not build in $dir: $(grep -m1 -E 'error|Error' "$dir/bench-build-$name.log" || tail -1 "$dir/bench-build-$name.log") (all of it in $dir/bench-build-$name.log)" >&2
      bench_failed+=("$name does not build")
    fi
  done
}

# bench_run SCRIPT SIDE RUN PROGRAM [ARGS...]: one run; its ratio lines are
# kept, marked with the side and the run's number.
bench_run() {
  local script=$1 side=$2 run=$3 program=$4 out status=0
  shift 4
  out=$(on_display "$program" "$@" 2>"$bench_err") || status=$?
  if [ "$status" -ne 0 ]; then
    echo "$script: $program: run $run failed with status $status: $(tail -3 "$bench_err" | tr '\n' ' ')" >&2
    bench_failed+=("$(basename "$program") run $run")
    return
  fi
  # A line may start after the console reporter's colour reset.
  if ! grep -q 'ratio [a-z]' <<<"$out"; then
    echo "$script: $program prints no ratio line in run $run" >&2
    bench_failed+=("$(basename "$program") run $run printed no ratio")
    return
  fi
  grep -o 'ratio [a-z].*' <<<"$out" | sed "s/^/$side $run /" >>"$bench_lines"
}
