# The build trees the scripts share; sourced by them (bash). Every tree is
# configured with every option the scripts depend on, at every call, so that
# no script runs with a choice another one left in a tree's cache; and every
# script builds the programs it runs just before it runs them, so that none
# is older than its sources.
#   build/       RelWithDebInfo: the game, its data set, the tools and the
#                benchmarks; the test suites only when a script names them
#   build-test/  Debug with AddressSanitizer and UBSan (the engine at -O1):
#                every suite, the benchmarks compiled but never run
#   build-tsan/  Debug with ThreadSanitizer: the suites that start threads
#   build-fuzz/  clang with libFuzzer: the fuzz targets
# Sourcing it moves to the checkout's top folder and sets root, jobs,
# script (the script's name) and started_in (the folder it was started from,
# from which the paths of its command line and settings are named). Every
# script names its command line in $usage before it sources this file.

started_in=$PWD
cd "$(dirname "${BASH_SOURCE[0]}")/.."
root=$(pwd)
script=$(basename "$0")

# usage_error MESSAGE: a wrong command line (or setting): the message, then
# the usage, on standard error, and status 2, before anything is built or run.
usage_error() {
  echo "$script: $1" >&2
  echo "${usage:-usage: scripts/$script}" >&2
  exit 2
}

# answer_help ARGUMENTS...: when the whole command line is --help or -h,
# prints the usage, a blank line and the script's own header on standard
# output, and exits 0.
answer_help() {
  [ $# -eq 1 ] && { [ "$1" = --help ] || [ "$1" = -h ]; } || return 0
  echo "$usage"
  echo
  awk 'NR > 1 && /^#/ { sub(/^# ?/, ""); print; next } NR > 1 { exit }' "$root/scripts/$script"
  exit 0
}

# given_once OPTION [VALUE]: the rule of every program and script for an
# option given twice: which of the two was meant cannot be told, so a second
# one is refused (usage_error, 2), its values shown. Two spellings of one
# option are given under one name.
declare -A options_given=()
given_once() {
  local option=$1
  if [ -n "${options_given[$option]+set}" ]; then
    if [ $# -ge 2 ]; then
      usage_error "$option given twice ('${options_given[$option]}' and '$2')"
    fi
    usage_error "$option given twice"
  fi
  options_given[$option]=${2-}
}

# from_caller PATH: the path as the caller meant it, from started_in.
from_caller() {
  case $1 in
    /*) echo "$1" ;;
    *) echo "$started_in/$1" ;;
  esac
}

# The largest count the scripts take: nine digits, which every program they
# hand a count to reads.
largest_count=999999999

# check_count VARIABLE WHAT LEAST [WHY]: the variable must hold a whole
# decimal number of at least LEAST and at most largest_count, and is
# rewritten in base 10 (09 is nine, not a bad octal number); otherwise the
# script stops with 2 (usage_error), naming WHAT and why the least is what
# it is, or that the number is too large.
check_count() {
  local what=$2 least=$3 why=${4:-} digits
  local -n count_value=$1
  if [[ $count_value =~ ^[0-9]+$ ]]; then
    digits=${count_value#"${count_value%%[1-9]*}"}
    if [ ${#digits} -gt ${#largest_count} ]; then
      usage_error "$what is too large: at most $largest_count, not '$count_value'"
    fi
    if ((10#${digits:-0} >= least)); then
      count_value=$((10#${digits:-0}))
      return 0
    fi
  fi
  usage_error "$what must be a whole number of at least $least, not '$count_value'${why:+: $why}"
}

# The script's temporary files and folders: whatever is added to temporaries
# is removed when the script ends, on a failure or an interrupt too, and so
# is its scratch folder. on_xvfb keeps its own folder in the scratch folder,
# which a subshell shares (what a subshell adds to temporaries the script
# never sees), and names there the processes it starts: the script's end
# stops them before it removes the files. A process started in a process
# group of its own (start_noted --group: a build, whose programs do not all
# pass a signal on) is named in its folder's list of groups too, and the
# script's end stops the whole group.
# A command added to at_end runs once the processes are stopped and before
# the files are removed: what a stopped script must still write.
temporaries=()
at_end=()
scratch=$(mktemp -d -t "qbx-$script.XXXXXX")
script_shell=$BASHPID
end_script() {
  # Only the script's own shell ends it, not a subshell that runs this.
  [ "$BASHPID" = "$script_shell" ] || return 0
  # Moved away first: an on_xvfb of a subshell that starts a process from
  # now on finds no folder to name it in, and stops it itself.
  local ending=$scratch.ending pids groups
  if mv "$scratch" "$ending" 2>/dev/null; then
    pids=$(cat "$ending"/*/pids 2>/dev/null || true)
    groups=$(sed 's/^/-/' "$ending"/*/groups 2>/dev/null || true)
    # shellcheck disable=SC2086
    [ -z "$pids$groups" ] || kill -- $pids $groups 2>/dev/null || true
  fi
  local command
  for command in "${at_end[@]}"; do
    $command || true
  done
  rm -rf "$ending" "${temporaries[@]}"
  remove_made_folders
}

# make_folder DIR: makes the folder, and those above it that are missing;
# the script's end removes what it made again (each folder left empty, the
# deepest first) unless keep_made_folders was called: a run that fails
# leaves no folder of its own behind.
made_folders=()
keep_made=0
make_folder() {
  local dir=$1 missing=()
  while [ ! -e "$dir" ] && [ ! -L "$dir" ]; do
    missing=("$dir" "${missing[@]}")
    dir=$(dirname "$dir")
  done
  mkdir -p "$1" || return
  made_folders+=("${missing[@]}")
}
keep_made_folders() {
  keep_made=1
}
remove_made_folders() {
  local i
  ((keep_made)) && return 0
  for ((i = ${#made_folders[@]} - 1; i >= 0; --i)); do
    rmdir "${made_folders[i]}" 2>/dev/null || true
  done
}
trap end_script EXIT

# The parallel jobs of the builds and of the scripts' own parallel work:
# CMAKE_BUILD_PARALLEL_LEVEL when it is set (the variable cmake --build
# reads), else one per core.
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
check_count jobs CMAKE_BUILD_PARALLEL_LEVEL 1
export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=1

# The release tree's options; bench-compare gives an earlier commit's tree
# the same.
release_options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DQBX_SANITIZE=OFF -DQBX_FUZZ=OFF
                 -DQBX_BUILD_TESTS=ON -DQBX_TESTS_IN_ALL=OFF -DQBX_BUILD_BENCH=ON)

# tree_dir release|test|tsan|fuzz: the tree's folder, relative to root.
tree_dir() {
  case $1 in
    release) echo build ;;
    test) echo build-test ;;
    tsan) echo build-tsan ;;
    fuzz) echo build-fuzz ;;
    *) echo "trees: no tree $1" >&2; return 2 ;;
  esac
}

# with_tree DIR COMMAND...: runs the command (a function of the script too)
# holding the lock of the build tree in DIR, so that no two scripts build one
# tree at once. When another run holds it, says which (its script, process
# and the folder it was started from) and waits for it to end; when that run
# is the one that started this script, which would wait for itself, says so
# and stops the script with 2. A tree this script holds already is not taken
# again. The lock is given back once the command ends.
declare -A trees_held=()
with_tree() {
  local dir=$1 lock fd holder pid p status=0
  shift
  mkdir -p "$dir"
  dir=$(cd "$dir" && pwd)
  if [ -n "${trees_held[$dir]+set}" ]; then
    "$@" || status=$?
    return "$status"
  fi
  lock=$dir/.tree-lock
  exec {fd}>>"$lock"
  if ! flock -n "$fd"; then
    holder=$(head -1 "$lock" 2>/dev/null || true)
    pid=${holder%% *}
    p=$$
    while [[ $pid =~ ^[0-9]+$ ]] && [[ $p =~ ^[0-9]+$ ]] && ((p > 1)); do
      if [ "$p" = "$pid" ]; then
        exec {fd}>&-
        echo "$script: ${dir#"$root"/}/ is being built by ${holder#* } (process $pid), which started this run: it would wait for itself; run $script on its own" >&2
        exit 2
      fi
      p=$(awk '/^PPid:/ { print $2 }' "/proc/$p/status" 2>/dev/null || true)
    done
    echo "$script: ${dir#"$root"/}/ is being built by ${holder#* }${pid:+ (process $pid)}; waiting for it to end" >&2
    stoppable flock "$fd" || { status=$?; exec {fd}>&-; return "$status"; }
  fi
  printf '%s scripts/%s, started in %s\n' "$$" "$script" "$started_in" >"$lock"
  trees_held[$dir]=1
  "$@" || status=$?
  unset "trees_held[$dir]"
  flock -u "$fd"
  exec {fd}>&-
  return "$status"
}

# configure_tree TREE: configures the tree with its whole set of options
# (building, as build_command does), holding its lock.
configure_tree() {
  local dir
  dir=$(tree_dir "$1") || return
  with_tree "$root/$dir" configure_held "$1"
}
configure_held() {
  local dir options=()
  dir=$(tree_dir "$1") || return
  case $1 in
    release) options=("${release_options[@]}") ;;
    test) options=(-DCMAKE_BUILD_TYPE=Debug -DQBX_SANITIZE=ON -DQBX_FUZZ=OFF
                   -DQBX_BUILD_TESTS=ON -DQBX_TESTS_IN_ALL=ON -DQBX_BUILD_BENCH=ON) ;;
    tsan) options=(-DCMAKE_BUILD_TYPE=Debug -DQBX_SANITIZE=thread -DQBX_FUZZ=OFF
                   -DQBX_BUILD_TESTS=ON -DQBX_TESTS_IN_ALL=OFF -DQBX_BUILD_BENCH=OFF) ;;
    fuzz)
      if ! command -v clang++ >/dev/null; then
        echo "trees: the fuzz tree needs clang++ (Debian package clang)" >&2
        return 1
      fi
      CC=clang CXX=clang++ build_command cmake -S "$root" -B "$root/$dir" -G Ninja \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQBX_SANITIZE=OFF -DQBX_FUZZ=ON -DQBX_BUILD_TESTS=OFF \
        -DQBX_BUILD_BENCH=OFF >/dev/null
      return ;;
  esac
  build_command cmake -S "$root" -B "$root/$dir" -G Ninja "${options[@]}" >/dev/null
}

# build_command COMMAND...: runs a configuring or a build as stoppable does,
# in a process group of its own, which the script's end stops whole:
# cmake --build neither stops on SIGTERM nor passes it on to its ninja, and a
# build left running spoils the next one in its tree.
build_command() {
  stoppable --group "$@"
}

# build_tree TREE [target ...]: configures the tree and builds the targets
# (everything its default build holds when none is named), holding its lock
# throughout (with_tree).
build_tree() {
  local dir
  dir=$(tree_dir "$1") || return
  with_tree "$root/$dir" build_held "$@"
}
build_held() {
  local tree=$1 dir
  shift
  dir=$(tree_dir "$tree") || return
  configure_tree "$tree" || return
  if [ $# -gt 0 ]; then
    build_command cmake --build "$root/$dir" -j "$jobs" --target "$@"
  else
    build_command cmake --build "$root/$dir" -j "$jobs"
  fi
}

# The environment of programs built with the sanitizers, as the suites run
# under ctest.
sanitizer_env() {
  export ASAN_OPTIONS=alloc_dealloc_mismatch=0:detect_leaks=1
  export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
}

# start_noted [--group] DIR COMMAND...: starts the command in the background
# as a command in the foreground would run (with the script's standard
# input, and SIGINT and SIGQUIT taken, which a command in the background
# ignores unless it is told otherwise; a function of the script in a
# subshell, a program in the subshell's place), and names it in DIR's list of
# processes, which the script's end stops. With --group a program runs as the
# leader of a process group of its own (setsid: the subshell leads no group,
# so the program keeps its number), named in DIR's list of groups too. Its
# number is left in $noted. Returns 1, with the command stopped, when the
# script is ending (DIR is gone).
start_noted() {
  local group=0 dir
  if [ "$1" = --group ]; then
    group=1
    shift
  fi
  dir=$1
  shift
  (
    trap - INT QUIT
    # Named by itself as well: the caller may be stopped between starting it
    # and naming it, and a process named nowhere would outlive the script.
    # Once the script is ending (DIR is gone) it does not start. Until it is
    # a group's leader, its number alone stops it.
    echo "$BASHPID" 2>/dev/null >>"$dir/pids" || exit 1
    if ((group)); then
      echo "$BASHPID" 2>/dev/null >>"$dir/groups" || exit 1
      exec setsid "$@"
    fi
    if declare -F "$1" >/dev/null; then "$@"; else exec "$@"; fi
  ) <&0 &
  noted=$!
  if ! echo "$noted" 2>/dev/null >>"$dir/pids"; then
    stop_processes "$dir" "$noted"
    return 1
  fi
}

# stoppable [--group] COMMAND...: runs the command as in the foreground and
# returns its status. A shell takes a signal only once its command in the
# foreground has ended (SIGINT), or ends at once and leaves that command
# running (SIGTERM): this one runs in the background and is waited for, so
# that either signal ends the script at once, and the script's end stops the
# command (with --group, the process group it leads: start_noted). Every
# long program of the scripts runs so: the builds (build_command), the
# suites (run_gtest), the commands on a display (on_xvfb, on_display).
stoppable() {
  local dir noted status=0 group=()
  if [ "$1" = --group ]; then
    group=(--group)
    shift
  fi
  dir=$(mktemp -d "$scratch/job.XXXXXX") || return 1
  start_noted "${group[@]}" "$dir" "$@" || return 1
  wait "$noted" || status=$?
  # Reaped: its number may be another process's by now.
  rm -rf "$dir"
  return "$status"
}

# on_xvfb COMMAND...: runs the command on an Xvfb server of its own. The
# server chooses a free display itself (-displayfd) and names it once it
# listens, so that servers started side by side never take the same one and
# no client starts before its server is up. When the server does not come up,
# or is gone by the end of a failed command while the script is not ending,
# its own error is shown. The server's log is kept in $xvfb_log when the
# caller sets that variable. The command runs in the background (with the
# script's standard input, and the interrupts of a command in the
# foreground), so that a signal ends the script at once; the script's end
# then stops the command and the server (end_script), from a subshell too.
on_xvfb() {
  local dir server command display="" status=0 log i
  dir=$(mktemp -d "$scratch/xvfb.XXXXXX") || return 1
  log=${xvfb_log:-$dir/xvfb.log}
  # Made before the server starts: its own redirection may come after the
  # first read below.
  : >"$dir/display"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -noreset -nolisten tcp 3>"$dir/display" 2>"$log" </dev/null &
  server=$!
  if ! echo "$server" 2>/dev/null >>"$dir/pids"; then
    # The script is ending.
    stop_processes "$dir" "$server"
    return 1
  fi
  for ((i = 0; i < 300; ++i)); do
    if [ "$(wc -l <"$dir/display")" -ge 1 ]; then
      display=$(head -1 "$dir/display")
      break
    fi
    kill -0 "$server" 2>/dev/null || break
    sleep 0.1
  done
  if [ -z "$display" ]; then
    echo "Xvfb did not start: $(tail -5 "$log" | tr '\n' ' ')" >&2
    stop_processes "$dir" "$server"
    rm -rf "$dir"
    return 1
  fi
  local noted
  local -x DISPLAY=:$display
  if ! start_noted "$dir" "$@"; then
    stop_processes "$dir" "$server"
    return 1
  fi
  command=$noted
  wait "$command" || status=$?
  # The command is reaped: its number may be another process's by now.
  echo "$server" 2>/dev/null >"$dir/pids" || true
  # Without its folder the script is ending and has stopped the server.
  if [ "$status" -ne 0 ] && [ -d "$dir" ] && ! kill -0 "$server" 2>/dev/null; then
    echo "Xvfb on :$display ended during the run: $(tail -5 "$log" | tr '\n' ' ')" >&2
  fi
  stop_processes "$dir" "$server"
  rm -rf "$dir"
  return "$status"
}

# stop_processes DIR PID...: ends the shell's child processes and waits for
# them. They leave DIR's list of processes the script's end stops once they
# are signalled and before they are reaped, while their numbers are still
# theirs.
stop_processes() {
  local dir=$1
  shift
  kill "$@" 2>/dev/null || true
  rm -f "$dir/pids"
  wait "$@" 2>/dev/null || true
}

# on_display COMMAND...: runs the command on the display there is, or on an
# Xvfb server of its own when there is none.
on_display() {
  if [ -n "${DISPLAY:-}" ]; then
    stoppable "$@"
  else
    on_xvfb "$@"
  fi
}

# hold_folder FOLDER INSTEAD: holds the folder's own lock (the folder is
# never replaced while held) on a descriptor the programs the script starts
# inherit, until the last of them has ended, so that two runs of the script
# never write one folder; when another run holds it, says so, with what to do
# INSTEAD, and exits 2.
hold_folder() {
  exec {folder_lock}<"$1"
  if ! flock -n "$folder_lock"; then
    echo "$script: another run of this script is writing $1; wait for it to end, or $2" >&2
    exit 2
  fi
}

# gtest_did_work SCRIPT LOG: the GoogleTest output in LOG ran at least one test
# and skipped none; otherwise it says which and returns 1. GoogleTest passes a
# filter that matches nothing and a test that skips for want of its data, and
# neither did the work a script runs it for.
gtest_did_work() {
  local script=$1 log=$2 ran skipped reason
  ran=$(sed -n 's/^\[==========\] \([0-9][0-9]*\) tests\{0,1\} from .* ran\..*/\1/p' "$log" | tail -1)
  if [ -z "$ran" ] || [ "$ran" -eq 0 ]; then
    echo "$script: no test ran ($(grep -m1 -o 'Note: Google Test filter = .*' "$log" || echo "no GoogleTest summary in $log"))" >&2
    return 1
  fi
  skipped=$(sed -n 's/^\[  SKIPPED \] \([0-9][0-9]*\) tests\{0,1\}, listed below:.*/\1/p' "$log" | tail -1)
  if [ -n "$skipped" ] && [ "$skipped" -gt 0 ]; then
    reason=$(grep -m1 -A1 ': Skipped$' "$log" | tail -1)
    echo "$script: $skipped of $ran tests skipped: $reason" >&2
    return 1
  fi
}

# run_gtest SCRIPT LOG PROGRAM [ARGUMENTS...]: runs a GoogleTest program
# (stoppable) with its output shown and kept in LOG; fails when the program
# fails or did no work (gtest_did_work). The tee that shows it is stopped with
# the script too.
run_gtest() {
  local script=$1 log=$2 dir out shown status=0
  shift 2
  dir=$(mktemp -d "$scratch/gtest.XXXXXX") || return 1
  exec {out}> >(exec tee "$log")
  shown=$!
  if ! echo "$shown" 2>/dev/null >>"$dir/pids"; then
    exec {out}>&-
    stop_processes "$dir" "$shown"
    return 1
  fi
  stoppable "$@" >&"$out" 2>&1 || status=$?
  exec {out}>&-
  # Every line is in the log once tee has ended.
  wait "$shown" 2>/dev/null || true
  rm -rf "$dir"
  [ "$status" -eq 0 ] && gtest_did_work "$script" "$log"
}
