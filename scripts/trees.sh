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
# Sourcing it moves to the checkout's top folder and sets root and jobs.

cd "$(dirname "${BASH_SOURCE[0]}")/.."
root=$(pwd)
jobs=$(nproc)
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

# configure_tree TREE: configures the tree with its whole set of options.
configure_tree() {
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
      CC=clang CXX=clang++ cmake -S "$root" -B "$root/$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DQBX_SANITIZE=OFF -DQBX_FUZZ=ON -DQBX_BUILD_TESTS=OFF -DQBX_BUILD_BENCH=OFF >/dev/null
      return ;;
  esac
  cmake -S "$root" -B "$root/$dir" -G Ninja "${options[@]}" >/dev/null
}

# build_tree TREE [target ...]: configures the tree and builds the targets
# (everything its default build holds when none is named).
build_tree() {
  local tree=$1 dir
  shift
  dir=$(tree_dir "$tree") || return
  configure_tree "$tree" || return
  if [ $# -gt 0 ]; then
    cmake --build "$root/$dir" -j "$jobs" --target "$@"
  else
    cmake --build "$root/$dir" -j "$jobs"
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

# on_display COMMAND...: runs the command on the display there is, or under
# Xvfb when there is none.
on_display() {
  if [ -n "${DISPLAY:-}" ]; then
    "$@"
  else
    xvfb-run -a -s "-screen 0 1024x768x24 -noreset" "$@"
  fi
}
