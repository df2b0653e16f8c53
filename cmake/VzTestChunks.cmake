# Run by ctest (through a test include file, see vz_add_gtest): lists the tests of one
# GoogleTest program and registers them as chunks, each a run of the program over up to
# VZ_CHUNK_SIZE consecutive tests. A chunk starts the program (and for the window tests a Qt
# application, under the sanitizers a costly start and exit) once for many tests, while the
# chunks of one program still run in parallel.
#
# Expects: VZ_CMAKE (cmake's path), VZ_TEST_EXE, VZ_TEST_NAME (the program's name in the test names), VZ_CHUNKS_FILE,
# VZ_CHUNK_SIZE, VZ_TEST_ENVIRONMENT (a list of NAME=value), VZ_TEST_COST (0: none), VZ_TEST_COSTS
# (Suite.Test=cost: a chunk's cost is the highest of its tests'), VZ_CHUNKS_INCLUDE (the file
# that sets these: the chunks are listed again when it changes).

if(NOT EXISTS "${VZ_TEST_EXE}")
  add_test("${VZ_TEST_NAME}_NOT_BUILT" "${VZ_TEST_EXE}")
  return()
endif()

if(NOT EXISTS "${VZ_CHUNKS_FILE}" OR "${VZ_TEST_EXE}" IS_NEWER_THAN "${VZ_CHUNKS_FILE}"
   OR "${VZ_CHUNKS_INCLUDE}" IS_NEWER_THAN "${VZ_CHUNKS_FILE}")
  execute_process(
    COMMAND "${VZ_CMAKE}" -E env ${VZ_TEST_ENVIRONMENT} "${VZ_TEST_EXE}" --gtest_list_tests
    TIMEOUT 120
    OUTPUT_VARIABLE listing
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    # A program that cannot list its tests fails as one test, with its own output.
    file(WRITE "${VZ_CHUNKS_FILE}"
         "add_test([==[${VZ_TEST_NAME}.ListsItsTests]==] [==[${VZ_TEST_EXE}]==] --gtest_list_tests)\n")
    include("${VZ_CHUNKS_FILE}")
    file(REMOVE "${VZ_CHUNKS_FILE}")
    return()
  endif()

  set(script "")
  set(names "")
  set(count 0)
  set(index 0)
  set(first_suite "")
  set(last_suite "")

  # Writes the pending chunk: its name tells the suites it runs, first and last.
  macro(vz_flush_chunk)
    if(count GREATER 0)
      math(EXPR index "${index} + 1")
      if(index LESS 10)
        set(index "0${index}")
      endif()
      set(name "${VZ_TEST_NAME}:${index}:${first_suite}")
      if(NOT last_suite STREQUAL first_suite)
        string(APPEND name "..${last_suite}")
      endif()
      string(REPLACE ";" ":" filter "${names}")
      string(APPEND script "add_test([==[${name}]==] [==[${VZ_TEST_EXE}]==] "
                           "[==[--gtest_filter=${filter}]==])\n")
      if(VZ_TEST_ENVIRONMENT)
        string(APPEND script "set_tests_properties([==[${name}]==] PROPERTIES ENVIRONMENT "
                             "[==[${VZ_TEST_ENVIRONMENT}]==])\n")
      endif()
      set(cost ${VZ_TEST_COST})
      # (ctest reads this with no policies set: no IN_LIST.)
      foreach(entry IN LISTS VZ_TEST_COSTS)
        if(entry MATCHES "^(.+)=([0-9]+)$")
          set(test_cost ${CMAKE_MATCH_2})
          list(FIND names "${CMAKE_MATCH_1}" found)
          if(found GREATER -1 AND test_cost GREATER cost)
            set(cost ${test_cost})
          endif()
        endif()
      endforeach()
      if(cost)
        string(APPEND script "set_tests_properties([==[${name}]==] PROPERTIES COST ${cost})\n")
      endif()
    endif()
    set(names "")
    set(count 0)
    set(first_suite "")
  endmacro()

  # The tests in the program's order, cut every VZ_CHUNK_SIZE tests.
  string(REPLACE ";" "\\;" listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  set(suite "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^([^ #][^ ]*)\\.")
      set(suite "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^  ([^ ]+)" AND suite)
      if(first_suite STREQUAL "")
        set(first_suite "${suite}")
      endif()
      set(last_suite "${suite}")
      list(APPEND names "${suite}.${CMAKE_MATCH_1}")
      math(EXPR count "${count} + 1")
      if(count EQUAL VZ_CHUNK_SIZE)
        vz_flush_chunk()
      endif()
    endif()
  endforeach()
  vz_flush_chunk()
  # Written aside and renamed: two ctest runs at once must never read a half-written list.
  string(RANDOM LENGTH 8 suffix)
  file(WRITE "${VZ_CHUNKS_FILE}.${suffix}" "${script}")
  file(RENAME "${VZ_CHUNKS_FILE}.${suffix}" "${VZ_CHUNKS_FILE}")
endif()
include("${VZ_CHUNKS_FILE}")
