#!/usr/bin/env bash
# Checks that the tools and libraries a make target needs are installed, and
# installs the missing ones.
#
#   tools/check_deps.sh demo   CMake, make, g++ and the JSON library
#                              nlohmann-json3-dev (header only; novric
#                              writes its --result file with it): enough to
#                              build and run the programs (make, make
#                              demo); the
#                              optional allocator mimalloc is added when run
#                              as root
#   tools/check_deps.sh test   also what the test suite uses: clang and its
#                              fuzzing runtime, GoogleTest, cmp, Chromium,
#                              gnuplot, valgrind, mimalloc, GNU parallel, and
#                              Slurm with munge for the test of the sweep's
#                              job-array recipe (make test, make fuzz)
#
# Run as root, it installs the missing Debian packages with apt-get; run as
# another user, it prints the one command that installs them and exits 1.
set -euo pipefail

mode=${1:-test}
case $mode in
  demo | test) ;;
  *)
    echo "usage: $0 demo|test" >&2
    exit 2
    ;;
esac

have_fuzzer_runtime() {
  # libFuzzer's runtime comes with clang's compiler runtime libraries.
  compgen -G '/usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a' ||
    compgen -G '/usr/lib/llvm-*/lib/clang/*/lib/*/libclang_rt.fuzzer*.a'
}

have_gtest() {
  [ -f /usr/include/gtest/gtest.h ] &&
    { compgen -G '/usr/lib/*/libgtest.a' || compgen -G '/usr/lib/libgtest.a'; }
}

# The allocator the Release program links when it is there (optional for
# make demo, which builds without it).
have_mimalloc() {
  compgen -G '/usr/lib/*/cmake/mimalloc*/mimalloc-config.cmake' ||
    compgen -G '/usr/lib/cmake/mimalloc*/mimalloc-config.cmake'
}

# The JSON library of the result file: headers and CMake package files.
have_nlohmann_json() {
  [ -f /usr/include/nlohmann/json.hpp ] &&
    { compgen -G '/usr/share/cmake/nlohmann_json/nlohmann_jsonConfig.cmake' ||
      compgen -G '/usr/lib/cmake/nlohmann_json/nlohmann_jsonConfig.cmake' ||
      compgen -G '/usr/lib/*/cmake/nlohmann_json/nlohmann_jsonConfig.cmake'; }
}

have_chromium() {
  command -v chromium || { [ -n "${CHROMIUM:-}" ] && [ -x "$CHROMIUM" ]; }
}

# Sets `missing` to the Debian packages of what is not installed.
find_missing() {
  missing=()
  local -a checks=(
    "cmake|command -v cmake"
    "g++|command -v g++"
    "make|command -v make"
    "nlohmann-json3-dev|have_nlohmann_json"
  )
  if [ "$mode" = test ]; then
    checks+=(
      "diffutils|command -v cmp"
      "clang|command -v clang++"
      "libclang-rt-dev|have_fuzzer_runtime"
      "libgtest-dev|have_gtest"
      "chromium|have_chromium"
      "gnuplot-nox|command -v gnuplot"
      "valgrind|command -v valgrind"
      "libmimalloc-dev|have_mimalloc"
      "python3|command -v python3"
      "parallel|command -v parallel"
      "slurm-wlm|command -v slurmctld && command -v slurmd && command -v sbatch"
      "munge|command -v munged"
    )
  fi
  local entry
  for entry in "${checks[@]}"; do
    eval "${entry#*|}" >/dev/null 2>&1 || missing+=("${entry%%|*}")
  done
}

# The programs run faster with mimalloc, but build without it: make demo
# installs it only when it can do so itself (as root), and otherwise says so.
if [ "$mode" = demo ] && ! have_mimalloc >/dev/null 2>&1; then
  if [ "$EUID" -eq 0 ] && command -v apt-get >/dev/null 2>&1; then
    echo "Installing libmimalloc-dev, the faster allocator the programs link when it is there"
    DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y libmimalloc-dev \
      >/dev/null 2>&1 ||
      { apt-get -o DPkg::Lock::Timeout=600 update >/dev/null 2>&1 &&
        DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y \
          libmimalloc-dev >/dev/null 2>&1; } ||
      echo "(libmimalloc-dev could not be installed; building with the system allocator)"
  else
    echo "Note: 'sudo apt-get install -y libmimalloc-dev' makes the programs faster (optional)."
  fi
fi

find_missing
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$EUID" -ne 0 ]; then
  echo "Missing requirements of 'make $mode'. Install them with:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi

echo "Installing the missing requirements of 'make $mode': ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
# Waits for another package manager to finish rather than failing at once.
wait_lock=(-o DPkg::Lock::Timeout=600)
apt-get "${wait_lock[@]}" update
apt-get "${wait_lock[@]}" install -y "${missing[@]}"

find_missing
if [ ${#missing[@]} -gt 0 ]; then
  echo "Still missing after apt-get install: ${missing[*]}" >&2
  exit 1
fi
