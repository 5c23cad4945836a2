# tessarind_discover_tests(<target> [LONG <gtest pattern> <cost> ...] [PROPERTIES <name> <value> ...])
#
# Every test of a GoogleTest program as a CTest test, as gtest_discover_tests makes them. The long
# ones, named by gtest filter patterns, get the cost given: roughly their seconds under the
# sanitizers, where they take longest, so that `ctest -j` starts them first and the other core
# works through the short ones meanwhile instead of waiting for one long test at the end. All the
# others are labelled quick: `ctest --preset quick` (or `ctest -L quick`) runs them in seconds.
# A pattern may join several with ':', as --gtest_filter does; no test may match two of them.
# PROPERTIES go to every test of the program.
include(GoogleTest)

function(tessarind_discover_tests target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LONG;PROPERTIES")
  set(rows ${arg_LONG})
  set(long_patterns)
  while(rows)
    list(POP_FRONT rows pattern cost)
    if(NOT cost MATCHES "^[0-9]+$")
      message(FATAL_ERROR "tessarind_discover_tests(${target}): ${pattern} needs a cost in seconds")
    endif()
    gtest_discover_tests(${target} TEST_FILTER ${pattern} DISCOVERY_TIMEOUT 60
                         PROPERTIES COST ${cost} ${arg_PROPERTIES})
    list(APPEND long_patterns ${pattern})
  endwhile()
  set(quick_filter "*")
  if(long_patterns)
    list(JOIN long_patterns ":" long)
    set(quick_filter "-${long}")
  endif()
  gtest_discover_tests(${target} TEST_FILTER ${quick_filter} DISCOVERY_TIMEOUT 60
                       PROPERTIES LABELS quick ${arg_PROPERTIES})
endfunction()
