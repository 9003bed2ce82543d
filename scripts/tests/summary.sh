#!/bin/bash
# test-all's counts on a small project of its own: GoogleTest cases that pass, fail and skip
# (a parameterised one too), a test skipped by its exit code and a disabled one, run by ctest
# as test-all runs it.
set -euo pipefail
here="$(dirname "$(readlink -f "$0")")"
source "$here/../ctest-counts"

work=$(mktemp -d "${TMPDIR:-/tmp}/tavik-summary.XXXXXX")
trap 'rm -rf "$work"' EXIT
cat >"$work/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.20)
project(summary CXX)
find_package(GTest REQUIRED)
include(GoogleTest)
enable_testing()
add_executable(rows rows.cpp)
target_link_libraries(rows GTest::gtest_main)
gtest_discover_tests(rows)
add_test(NAME by_exit_code COMMAND sh -c "exit 77")
set_tests_properties(by_exit_code PROPERTIES SKIP_RETURN_CODE 77)
add_test(NAME switched_off COMMAND true)
set_tests_properties(switched_off PROPERTIES DISABLED TRUE)
CMAKE
cat >"$work/rows.cpp" <<'CPP'
#include <gtest/gtest.h>
TEST(Rows, Passes) { EXPECT_EQ(1, 1); }
TEST(Rows, Fails) { EXPECT_EQ(1, 2); }
TEST(Rows, Skips) { GTEST_SKIP() << "no such device here"; }
// A named case of a parameter GoogleTest cannot print: ctest's name for it ends in
// "  # GetParam() = <its bytes>", as the project's tables do.
struct Size { int mib; };
class Sizes : public testing::TestWithParam<Size> {};
TEST_P(Sizes, Skips) { GTEST_SKIP() << "too large here"; }
INSTANTIATE_TEST_SUITE_P(Big, Sizes, testing::Values(Size{4096}),
                         [](const testing::TestParamInfo<Size>&) { return std::string("Huge"); });
CPP
cmake -S "$work" -B "$work/build" >"$work/cmake.log" 2>&1 &&
  cmake --build "$work/build" >>"$work/cmake.log" 2>&1 ||
  { cat "$work/cmake.log"; echo "summary: the small project does not build"; exit 1; }
(cd "$work/build" && ctest -j 2 >"$work/ctest.log" 2>&1) || true

passed=0 failed=0
check() {  # description, command
  local what=$1
  shift
  if "$@"; then echo "  ok   $what"; passed=$((passed + 1))
  else echo "  FAIL $what"; failed=$((failed + 1)); fi
}
equal() { [ "$1" = "$2" ] || { echo "       got '$1', expected '$2'"; return 1; }; }

check "the counts are read" ctest_counts "$work/ctest.log" "$work/build"
check "one test passed" equal "$CTEST_PASSED" 1
check "one test failed" equal "$CTEST_FAILED" 1
check "the GoogleTest skips, the exit-code skip and the disabled test are skipped" \
  equal "$CTEST_SKIPPED" 4
listed=$(printf '%s\n' "${CTEST_SKIPS[@]}" | sort)
check "each skipped test is listed with its reason" equal "$listed" \
  "$(printf '%s\n' "Rows.Skips: no such device here" "Big/Sizes.Skips/Huge: too large here" \
       "by_exit_code: skipped" \
       "switched_off: disabled" | sort)"
echo "summary: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
