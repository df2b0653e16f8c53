# Shared build settings and the helpers every folder uses.

set(VZ_WARNINGS -Wall -Wextra)

# vz_library(<name> DEPS <targets...>)
# One static library per top folder: every .cpp below the folder belongs to it.
# Headers live beside their sources and are included as "folder/area/File.h".
function(vz_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER srcs EXCLUDE REGEX "/tools/")  # build-time programs, each a target of its own
  if(NOT srcs)
    return()  # the folder has no code yet
  endif()
  file(GLOB_RECURSE hdrs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} STATIC ${srcs} ${hdrs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${VZ_WARNINGS})
  foreach(dep IN LISTS ARG_DEPS)
    # Our own libraries join as their folders get code; skip those not built yet.
    if(TARGET ${dep} OR dep MATCHES "::" OR NOT dep IN_LIST VZ_ALL_FOLDERS)
      target_link_libraries(${name} PUBLIC ${dep})
    endif()
  endforeach()
endfunction()

# vz_links(<out> <target> <wanted>)
# Sets out to TRUE when target is wanted or links it, directly or through our own libraries.
function(vz_links out target wanted)
  set(${out} FALSE PARENT_SCOPE)
  if(target STREQUAL wanted)
    set(${out} TRUE PARENT_SCOPE)
    return()
  endif()
  if(NOT TARGET ${target} OR target MATCHES "::")
    return()
  endif()
  get_target_property(libs ${target} LINK_LIBRARIES)
  foreach(lib IN LISTS libs)
    if(lib)
      vz_links(found ${lib} ${wanted})
      if(found)
        set(${out} TRUE PARENT_SCOPE)
        return()
      endif()
    endif()
  endforeach()
endfunction()

# vz_test(<folder> DEPS <targets...>)
# One test executable per library: every .cpp in tests/<folder>/, with the shared test main.
function(vz_test folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  set(exe test_${folder})
  add_executable(${exe} ${srcs} ${PROJECT_SOURCE_DIR}/tests/support/TestMain.cpp)
  # Programs that can reach the protocol set-up (it lives in the game library) run it first.
  foreach(dep IN LISTS ARG_DEPS)
    vz_links(sets_up ${dep} game)
    if(sets_up)
      target_compile_definitions(${exe} PRIVATE VZ_TEST_SET_UP_PROTOCOL)
      break()
    endif()
  endforeach()
  target_compile_options(${exe} PRIVATE ${VZ_WARNINGS})
  target_include_directories(${exe} PRIVATE ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  target_compile_definitions(${exe} PRIVATE
    VZ_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/${folder}/data")
  target_link_libraries(${exe} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock)
  gtest_discover_tests(${exe} DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# vz_bench(<name> DEPS <targets...> SOURCES <files...>)
function(vz_bench name)
  cmake_parse_arguments(ARG "" "" "DEPS;SOURCES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${VZ_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
