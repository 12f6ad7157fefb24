#!/usr/bin/env bash
# Checks that the tools and libraries the build and the tests need are here;
# names the Debian packages to install when something is missing.
missing=()
command -v cmake >/dev/null 2>&1 || missing+=(cmake)
command -v g++ >/dev/null 2>&1 || missing+=(g++)
command -v make >/dev/null 2>&1 || missing+=(make)
command -v cmp >/dev/null 2>&1 || missing+=(diffutils)
command -v clang++ >/dev/null 2>&1 || missing+=(clang)
# libFuzzer's runtime comes with clang's compiler runtime libraries.
compgen -G '/usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a' >/dev/null ||
  compgen -G '/usr/lib/llvm-*/lib/clang/*/lib/*/libclang_rt.fuzzer*.a' >/dev/null ||
  missing+=(libclang-rt-dev)
have_gtest_library() {
  compgen -G '/usr/lib/*/libgtest.a' >/dev/null || compgen -G '/usr/lib/libgtest.a' >/dev/null
}
if [ ! -f /usr/include/gtest/gtest.h ] || ! have_gtest_library; then
  missing+=(libgtest-dev)
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "Missing build requirements. Install them with:" >&2
  echo "  apt-get install -y ${missing[*]}" >&2
  exit 1
fi
