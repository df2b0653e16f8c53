# Shared build settings and the helpers every folder uses.

set(VZ_WARNINGS -Wall -Wextra -Wshadow -Wnon-virtual-dtor)
if(VZ_WERROR)
  list(APPEND VZ_WARNINGS -Werror)
endif()

# Precompiled headers: parsing the standard library's, Qt's and the window framework's headers
# is most of a source's compile time, so each target precompiles once those its sources share
# most. A folder contributes its heaviest headers to the targets that link it; the standard
# library's common headers go to every target. The compilers treat a precompiled header as a
# system header and stay silent about warnings in it, so a library never precompiles its own
# folder's headers: they are compiled, warnings and all, in its own sources.
set(VZ_PCH_STD <algorithm> <cmath> <cstdint> <functional> <map> <memory> <random> <set> <string>
    <utility> <vector>)
set(VZ_PCH_base <mutex> <openssl/ssl.h> <tinyxml.h> base/text/StringUtf8.h base/text/Exceptions.h
    base/logging/Logger.h base/system/Thread.h)
set(VZ_PCH_config config/converters/EnumConverters.h config/converters/ValueTextConverter.h)
set(VZ_PCH_protocol protocol/messages/Message.h)
# The data model's own headers stay out: its stores and requests change with their domains, and
# in every precompiled header above it each change would compile all the sources again instead
# of those that include it. What they share that changes seldom goes in: the standard headers
# they use, the client configuration, the game history and the room's records.
set(VZ_PCH_datamodel <atomic> <chrono> <condition_variable> <deque> <list> <optional>
    <unordered_map> <unordered_set> config/MiniConfig.h game/history/GameHistory.h
    protocol/records/LobbyRecords.h protocol/records/PlayerInTournament.h
    protocol/records/TableInfo.h protocol/records/TournamentInfo.h)
set(VZ_PCH_services <QObject> <QString> <QByteArray> <QVariant> <QList> <QDateTime>
    <QRegularExpression> <QSslCertificate>)
set(VZ_PCH_controls <QWidget> <QPainter> <QPixmap> <QPointer> <QQuickItem> <QFont> <QFontMetrics>
    <QCursor> <QRegion> <QGraphicsOpacityEffect> <QGraphicsPixmapItem> <QParallelAnimationGroup>
    <QDialog> <QMainWindow> <QScrollArea> <QValidator> controls/control/Control.h
    controls/button/Button.h controls/combobox/ComboBox.h controls/edit/Edit.h controls/grid/Grid.h
    controls/menu/Menu.h)
set(VZ_PCH_skins skins/loader/ResLoader.h)
set(VZ_PCH_dialogs dialogs/framework/ZevazDialogImpl.h)
# Nothing of the application manager's: its header changes with each of its concerns, and in
# every precompiled header above it each change would compile every window's sources again.
set(VZ_PCH_table table/gamedata/GameDataHelperBase.h)
set(VZ_PCH_lobby lobby/filters/Filters.h)
set(VZ_PCH_account account/login/LoginWindows.h)
set(VZ_PCH_settings settings/options/OptionsDialog.h)
set(VZ_PCH_lobbydialogs lobbydialogs/host/LobbyWindows.h)

# vz_link_qt_test(<target>)
# Links Qt's test module without the build folder it defines for QFINDTESTDATA (which the
# tests do not use): an absolute path in each compile command would keep the compiler cache
# from serving another clone of the same code.
function(vz_link_qt_test target)
  find_package(Qt5 5.15 REQUIRED COMPONENTS Test)
  get_target_property(defs Qt5::Test INTERFACE_COMPILE_DEFINITIONS)
  if(defs)
    list(FILTER defs EXCLUDE REGEX "^QT_TESTCASE_BUILDDIR=")
    set_target_properties(Qt5::Test PROPERTIES INTERFACE_COMPILE_DEFINITIONS "${defs}")
  endif()
  target_link_libraries(${target} PRIVATE Qt5::Test)
endfunction()

# vz_test_program(<test> <define> <program>)
# The test starts program: it is built first and named to the test by its place in the build
# (vztest::inBuild), so that no compile command carries the clone's folder.
function(vz_test_program test define program)
  add_dependencies(${test} ${program})
  target_compile_definitions(${test} PRIVATE
    ${define}="$<PATH:RELATIVE_PATH,$<TARGET_FILE:${program}>,${PROJECT_BINARY_DIR}>")
endfunction()

# vz_precompile(<target> [OWN <folder>] [EXTRA <headers>...])
# Precompiles for target the shared headers of every folder it links (in layer order); of its
# own folder only the system headers.
function(vz_precompile target)
  cmake_parse_arguments(ARG "" "OWN" "EXTRA" ${ARGN})
  if(NOT VZ_PCH)
    return()
  endif()
  set(headers ${VZ_PCH_STD})
  set(id_headers ${VZ_PCH_STD})
  foreach(folder IN LISTS VZ_ALL_FOLDERS)
    if(DEFINED VZ_PCH_${folder})
      vz_links(found ${target} ${folder})
      if(found)
        foreach(header IN LISTS VZ_PCH_${folder})
          if(header MATCHES "^<")
            list(APPEND headers "${header}")
            list(APPEND id_headers "${header}")
          elseif(NOT folder STREQUAL ARG_OWN)
            # Named as found through the sources' include folder: a generated header that
            # named the clone's folder would differ between clones, and the compiler cache
            # hashes it for every source it serves without preprocessing.
            list(APPEND headers "<${header}>")
            list(APPEND id_headers "${header}")
          endif()
        endforeach()
      endif()
    endif()
  endforeach()
  list(APPEND headers ${ARG_EXTRA})
  list(APPEND id_headers ${ARG_EXTRA})
  target_precompile_headers(${target} PRIVATE ${headers})
  # cmake keeps the generated header's old time stamp when its list changes, so the build
  # would go on with the old precompiled header; a changed list changes the commands instead.
  # Named relative to the sources, so that the commands of every clone are alike.
  string(MD5 list_id "${id_headers}")
  string(SUBSTRING "${list_id}" 0 12 list_id)
  target_compile_definitions(${target} PRIVATE VZ_PCH_ID=${list_id})
endfunction()

# Unity builds: a target's sources compiled in batches, one compiler run each, so that the
# shared headers are parsed, and their inline code instrumented and given debug lines, once per
# batch instead of once per source. A target joins its list once the file-local names of its
# sources differ from one another (the sources of a batch share one scope;
# scripts/unity-clashes.sh lists the clashes); the per-file logger every source names s_log is
# told apart here, each source's by a name of its own. VZ_UNITY_LIBRARIES batches the libraries
# too (the sanitized builds; scripts/unreached.sh tells a batch's sources apart by its line
# tables).
option(VZ_UNITY "Compile the sources of the targets in VZ_UNITY_TESTS in batches" ON)
option(VZ_UNITY_LIBRARIES "Compile the sources of the libraries in VZ_UNITY_LIBS in batches" OFF)
set(VZ_UNITY_BATCH 8 CACHE STRING "Sources per batch of a unity build")
set(VZ_UNITY_LIBS platform base config protocol game datamodel services controls skins dialogs
    app table lobby tournaments account handhistory settings lobbydialogs loader resources)
# Test programs built in batches.
set(VZ_UNITY_TESTS test_platform test_base test_config test_protocol test_game test_datamodel
    test_services test_controls test_skins test_dialogs test_app test_handhistory test_table
    test_lobby test_tournaments test_lobbydialogs test_settings test_account test_loader
    test_localroom journey_client)
# Targets tried in batches besides those.
set(VZ_UNITY_TRY "" CACHE STRING "More targets to build in batches")
set(VZ_UNITY_TARGETS ${VZ_UNITY_TESTS} ${VZ_UNITY_TRY})
if(VZ_UNITY_LIBRARIES)
  list(APPEND VZ_UNITY_TARGETS ${VZ_UNITY_LIBS})
endif()

# The headers a change to which should compile as few batches again as possible: the data
# model's class changes more often than anything else most sources include. A target's sources
# that reach one of them are batched apart from those that do not, so that such a change
# compiles only the batches whose sources use it. (Read when cmake runs: a source that starts
# including one of them joins its group at the next configure.)
set(VZ_UNITY_APART datamodel/model/ClientDataModel.h)

# vz_reaches(<out> <path>)
# Sets out to TRUE when the file includes one of VZ_UNITY_APART, itself or through the
# project's headers it includes ("..." includes, looked up beside the file, in the project's
# folder and in tests/). Each file is read once per configure.
function(vz_reaches out path)
  get_property(known GLOBAL PROPERTY "VZ_REACHES:${path}" SET)
  if(known)
    get_property(reaches GLOBAL PROPERTY "VZ_REACHES:${path}")
    set(${out} ${reaches} PARENT_SCOPE)
    return()
  endif()
  # Marked first, so that headers that include each other end the walk.
  set_property(GLOBAL PROPERTY "VZ_REACHES:${path}" FALSE)
  set(apart "")
  foreach(header IN LISTS VZ_UNITY_APART)
    list(APPEND apart ${PROJECT_SOURCE_DIR}/${header})
  endforeach()
  get_filename_component(dir ${path} DIRECTORY)
  file(STRINGS ${path} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  set(reaches FALSE)
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "include[ \t]*\"([^\"]+)\"")
      continue()
    endif()
    set(included ${CMAKE_MATCH_1})
    foreach(root ${dir} ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
      if(EXISTS ${root}/${included} AND NOT IS_DIRECTORY ${root}/${included})
        get_filename_component(found ${root}/${included} ABSOLUTE)
        if(found IN_LIST apart)
          set(reaches TRUE)
        else()
          vz_reaches(reaches ${found})
        endif()
        break()
      endif()
    endforeach()
    if(reaches)
      break()
    endif()
  endforeach()
  set_property(GLOBAL PROPERTY "VZ_REACHES:${path}" ${reaches})
  set(${out} ${reaches} PARENT_SCOPE)
endfunction()

# vz_unity(<target>)
# The batches are written here rather than by CMake's own unity build, whose batch files
# include each source by its absolute path: that path would then be part of every batch's
# compiler-cache key, and a fresh clone of the same code would compile every batch again. Here a
# batch includes its sources by their places relative to it. Each source gets an id of its own
# (VZ_UNITY_ID) for its logger s_log. A source with meta-object code, its own or its header's,
# stays alone, as the moc scan must see it as a source; so does one with compile options of its
# own. The sources that reach VZ_UNITY_APART fill batches of their own.
function(vz_unity target)
  if(NOT VZ_UNITY OR NOT target IN_LIST VZ_UNITY_TARGETS)
    return()
  endif()
  get_target_property(srcs ${target} SOURCES)
  get_target_property(src_dir ${target} SOURCE_DIR)
  set(batch_dir ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${target}.dir/Batches)
  set(kept "")
  set(reaching "")
  set(others "")
  foreach(src IN LISTS srcs)
    set(path ${src})
    if(NOT IS_ABSOLUTE ${path})
      set(path ${src_dir}/${path})
    endif()
    # The moc scan reads a source and the header of the same name beside it.
    set(own_moc "")
    if(path MATCHES "\\.cpp$")
      file(STRINGS ${path} own_moc REGEX "^#include \".*\\.moc\"|Q_OBJECT")
      string(REGEX REPLACE "\\.cpp$" ".h" header ${path})
      if(NOT own_moc AND EXISTS ${header})
        file(STRINGS ${header} own_moc REGEX "Q_OBJECT")
      endif()
    endif()
    # A source with options of its own would lose them in a batch.
    get_source_file_property(own_options ${src} COMPILE_OPTIONS)
    if(NOT path MATCHES "\\.cpp$" OR own_moc OR own_options)
      list(APPEND kept ${src})
      continue()
    endif()
    vz_reaches(reaches ${path})
    if(reaches)
      list(APPEND reaching ${path})
    else()
      list(APPEND others ${path})
    endif()
  endforeach()
  set(files "")
  set(batch_count 0)
  foreach(group reaching others)
    set(batch "")
    set(in_batch 0)
    foreach(path IN LISTS ${group})
      file(RELATIVE_PATH rel ${batch_dir} ${path})
      math(EXPR id "${batch_count} * ${VZ_UNITY_BATCH} + ${in_batch}")
      string(APPEND batch "#define VZ_UNITY_ID u${id}\n"
                          "#define s_log VZ_UNITY_CAT(s_log, VZ_UNITY_ID)\n"
                          "#include \"${rel}\"\n#undef s_log\n#undef VZ_UNITY_ID\n")
      math(EXPR in_batch "${in_batch} + 1")
      if(in_batch EQUAL VZ_UNITY_BATCH)
        vz_unity_write(${batch_dir}/batch_${batch_count}.cpp "${batch}" files)
        math(EXPR batch_count "${batch_count} + 1")
        set(batch "")
        set(in_batch 0)
      endif()
    endforeach()
    if(NOT batch STREQUAL "")
      vz_unity_write(${batch_dir}/batch_${batch_count}.cpp "${batch}" files)
      math(EXPR batch_count "${batch_count} + 1")
    endif()
  endforeach()
  set_property(TARGET ${target} PROPERTY SOURCES ${kept} ${files})
endfunction()

# Writes one batch file (left untouched when its text is the same) and lists it in out_var.
function(vz_unity_write path text out_var)
  file(CONFIGURE OUTPUT ${path} CONTENT "\
#define VZ_UNITY_CAT2(a, b) a##_##b
#define VZ_UNITY_CAT(a, b) VZ_UNITY_CAT2(a, b)
${text}" @ONLY)
  set(${out_var} ${${out_var}} ${path} PARENT_SCOPE)
endfunction()

# vz_library(<name> DEPS <targets...>)
# One static library per top folder: every .cpp below the folder belongs to it.
# Headers live beside their sources and are included as "folder/area/File.h".
function(vz_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  # Build-time programs and a folder's programs are targets of their own.
  list(FILTER srcs EXCLUDE REGEX "/(tools|program)/")
  if(NOT srcs)
    message(FATAL_ERROR "${name} is in the library list but has no code yet")
  endif()
  file(GLOB_RECURSE hdrs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} STATIC ${srcs} ${hdrs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${VZ_WARNINGS})
  list(FIND VZ_ALL_FOLDERS ${name} layer)
  if(layer LESS 0)
    message(FATAL_ERROR "${name} is not in the library list (CMakeLists.txt)")
  endif()
  foreach(dep IN LISTS ARG_DEPS)
    list(FIND VZ_ALL_FOLDERS ${dep} depLayer)
    if(depLayer GREATER_EQUAL layer)
      message(FATAL_ERROR "${name} depends on ${dep}, which is not below it in the layer order")
    elseif(NOT TARGET ${dep})
      message(FATAL_ERROR "${name} depends on ${dep}, which is not built")
    endif()
    target_link_libraries(${name} PUBLIC ${dep})
  endforeach()
  vz_precompile(${name} OWN ${name})
  vz_unity(${name})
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
# One test executable per library: every .cpp in tests/<folder>/, with the shared test main
# and test support.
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
  # A test names its data by its place in the sources (vztest::inSource): no compile command
  # carries the clone's folder, so the compiler cache serves another clone of the same code.
  file(RELATIVE_PATH data_dir ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/data)
  target_compile_definitions(${exe} PRIVATE VZ_TEST_DATA_DIR="${data_dir}")
  target_link_libraries(${exe} PRIVATE ${ARG_DEPS} vz_test_support GTest::gtest GTest::gmock)
  vz_precompile(${exe} EXTRA <gtest/gtest.h>)
  vz_unity(${exe})
  vz_add_gtest(${exe} COST ${VZ_TEST_COST_${folder}})
endfunction()

# vz_add_gtest(<target> [COST <n>] [COSTS <Suite.Test>=<n>...])
# Registers a GoogleTest program with ctest in chunks of consecutive tests (see
# VzTestChunks.cmake), listed when ctest runs, with the test environment (windows offscreen,
# the sanitizers' options). COST: ctest starts chunks of a higher cost first, so that the
# longest ones do not run alone at the end of a fresh build's run (which has no timings yet).
# COSTS: the cost of a chunk that runs one of these tests.
set(VZ_CHUNK_SIZE 40 CACHE STRING "Tests run by one process")
function(vz_add_gtest target)
  cmake_parse_arguments(ARG "" "COST" "COSTS" ${ARGN})
  if(NOT ARG_COST)
    set(ARG_COST 0)
  endif()
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_chunks_include.cmake")
  file(GENERATE OUTPUT "${include_file}" CONTENT "\
set(VZ_CMAKE [==[${CMAKE_COMMAND}]==])
set(VZ_TEST_EXE [==[$<TARGET_FILE:${target}>]==])
set(VZ_TEST_NAME [==[${target}]==])
set(VZ_CHUNKS_FILE [==[${CMAKE_CURRENT_BINARY_DIR}/${target}_chunks.cmake]==])
set(VZ_CHUNK_SIZE ${VZ_CHUNK_SIZE})
set(VZ_TEST_COST ${ARG_COST})
set(VZ_TEST_COSTS [==[${ARG_COSTS}]==])
set(VZ_CHUNKS_INCLUDE [==[${include_file}]==])
set(VZ_TEST_ENVIRONMENT [==[QT_QPA_PLATFORM=offscreen;${VZ_TEST_ENVIRONMENT}]==])
include([==[${PROJECT_SOURCE_DIR}/cmake/VzTestChunks.cmake]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()

# vz_bench(<name> DEPS <targets...> SOURCES <files...>)
function(vz_bench name)
  cmake_parse_arguments(ARG "" "" "DEPS;SOURCES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${VZ_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
