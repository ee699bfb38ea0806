# Small helpers that keep the per-folder CMake files short.

include(GoogleTest)

# Environment every test starts from: headless Qt, fixed language and time zone,
# and the folder of the locales the locale tests switch to (tf_test_locales).
# The isolation wrapper (or the GoogleTest main) adds a temporary HOME.
set(TALLYFORM_TEST_LOCALE_DIR "${CMAKE_BINARY_DIR}/tests/locales")
set(TALLYFORM_TEST_ENV
  "QT_QPA_PLATFORM=offscreen"
  "QT_QUICK_BACKEND=software"
  "LANG=en_US.UTF-8"
  "LANGUAGE=en_US"
  "LC_ALL="
  "TZ=UTC"
  "TALLYFORM_TEST_LOCALES=${TALLYFORM_TEST_LOCALE_DIR}")
# Environment of tests that need real windows under Xvfb.
set(TALLYFORM_WINDOW_TEST_ENV
  "QT_QPA_PLATFORM=xcb"
  "LIBGL_ALWAYS_SOFTWARE=1"
  "LANG=en_US.UTF-8"
  "LANGUAGE=en_US"
  "LC_ALL="
  "TZ=UTC")
# Under the thread sanitizer everything runs ten to twenty times slower, and
# under the address sanitizer the sync's kill and overlap runs, which start a
# child process for every trial, two to three times: CTest's timeouts and the
# tests' own bounds on how long a state may take to come
# (test_support::wait_until reads TALLYFORM_TEST_TIME_FACTOR) grow by this
# factor.
if(TALLYFORM_SANITIZE_THREAD)
  set(TALLYFORM_TEST_TIME_FACTOR 4)
elseif(TALLYFORM_SANITIZE)
  set(TALLYFORM_TEST_TIME_FACTOR 3)
else()
  set(TALLYFORM_TEST_TIME_FACTOR 1)
endif()
if(TALLYFORM_TEST_TIME_FACTOR GREATER 1)
  list(APPEND TALLYFORM_TEST_ENV "TALLYFORM_TEST_TIME_FACTOR=${TALLYFORM_TEST_TIME_FACTOR}")
  list(APPEND TALLYFORM_WINDOW_TEST_ENV "TALLYFORM_TEST_TIME_FACTOR=${TALLYFORM_TEST_TIME_FACTOR}")
endif()
if(TALLYFORM_SANITIZE)
  # Mesa unloads its software driver when the display closes, before
  # LeakSanitizer looks at exit, and the buffers the driver's globals held
  # then read as leaks from a module no longer mapped (which no suppression
  # can name). Preloaded, the driver stays mapped and its buffers reachable.
  # (scripts/sanitize lets the sanitizer's runtime come after it.)
  find_file(TALLYFORM_MESA_SOFTWARE_DRIVER swrast_dri.so
    PATHS "/usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/dri" /usr/lib/dri NO_DEFAULT_PATH)
  if(TALLYFORM_MESA_SOFTWARE_DRIVER)
    list(APPEND TALLYFORM_WINDOW_TEST_ENV "LD_PRELOAD=${TALLYFORM_MESA_SOFTWARE_DRIVER}")
  endif()
endif()
# Environment of tests that show Qt WebEngine pages under Xvfb: Chromium's
# sandbox cannot start as root (the tests' user here), and Xvfb has no GPU.
set(TALLYFORM_WEBVIEW_TEST_ENV
  ${TALLYFORM_WINDOW_TEST_ENV}
  "QTWEBENGINE_DISABLE_SANDBOX=1"
  "QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu")
set(TALLYFORM_RUN_ISOLATED "${CMAKE_SOURCE_DIR}/tests/support/run-isolated")

# tf_add_qml_plugin(<target> URI <uri> SOURCES ... [LIBRARIES ...] [QMLDIR_EXTRA lines])
# Builds a QML extension plugin into bin/qml/<uri as path>/ beside its qmldir,
# and stamps the module URI into the plugin's metadata. The plugin exports
# only Qt's plugin entry points; everything else it holds stays local.
function(tf_add_qml_plugin target)
  cmake_parse_arguments(ARG "" "URI" "SOURCES;LIBRARIES;QMLDIR_EXTRA" ${ARGN})
  string(REPLACE "." "/" uri_path "${ARG_URI}")
  set(out_dir "${TALLYFORM_QML_DIR}/${uri_path}")
  add_library(${target} MODULE ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_LIBRARIES})
  target_link_options(${target} PRIVATE
    "LINKER:--version-script=${CMAKE_SOURCE_DIR}/cmake/qml-plugin.exports")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/cmake/qml-plugin.exports")
  set_target_properties(${target} PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY "${out_dir}"
    AUTOMOC_MOC_OPTIONS "-Muri=${ARG_URI}"
    TF_QML_URIS "${ARG_URI}")
  set(qmldir_text "module ${ARG_URI}\nplugin ${target}\nclassname ${target}\ntypeinfo plugins.qmltypes\n")
  foreach(line IN LISTS ARG_QMLDIR_EXTRA)
    string(APPEND qmldir_text "${line}\n")
  endforeach()
  file(GENERATE OUTPUT "${out_dir}/qmldir" CONTENT "${qmldir_text}")
  _tf_qml_types(${target} "${ARG_URI}" "${out_dir}")
endfunction()

# The module's plugins.qmltypes beside its qmldir, made by qmlplugindump as
# the last step of building the plugin (cmake/qml_types.cmake), so that
# building the plugin alone gives the whole module its qmldir names. An
# instrumented plugin cannot be loaded by the uninstrumented tool: sanitizer
# and fuzzing builds go without.
function(_tf_qml_types target uri out_dir)
  if(TALLYFORM_SANITIZE OR TALLYFORM_SANITIZE_THREAD OR TALLYFORM_FUZZ)
    return()
  endif()
  find_program(TALLYFORM_QMLPLUGINDUMP qmlplugindump HINTS /usr/lib/qt5/bin REQUIRED)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND "${CMAKE_COMMAND}" "-DQMLPLUGINDUMP=${TALLYFORM_QMLPLUGINDUMP}" "-DURI=${uri}"
            "-DBIN_DIR=${TALLYFORM_BIN_DIR}" "-DOUTPUT=${out_dir}/plugins.qmltypes"
            "-DSCRATCH=${CMAKE_CURRENT_BINARY_DIR}/${target}_qmltypes"
            -P "${CMAKE_SOURCE_DIR}/cmake/qml_types.cmake"
    BYPRODUCTS "${out_dir}/plugins.qmltypes"
    COMMENT "Describing the types of ${uri} for QML tooling"
    VERBATIM)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/cmake/qml_types.cmake")
endfunction()

# tf_add_area_library(<target> SOURCES ... [DEPENDS ...] [ROOT <include root>])
# One area of a deliverable: a static library whose headers are included rooted
# at the deliverable's folder ("files/FileUtility.h"). ROOT defaults to the
# folder above the area's own. DEPENDS names the areas (or outside libraries)
# below it; they are linked publicly so users of an area see what it includes.
# An area laid out before its first source is an interface library: it already
# has its place in the link order, and nothing to compile.
# A folder that sets TALLYFORM_AREA_LIBRARY_TYPE to SHARED (the mapping
# runtime's, in the sanitizer builds) gets shared libraries instead, with
# every symbol visible, so the areas above and the tests link against them.
function(tf_add_area_library target)
  cmake_parse_arguments(ARG "" "ROOT" "SOURCES;DEPENDS" ${ARGN})
  if(NOT ARG_ROOT)
    get_filename_component(ARG_ROOT "${CMAKE_CURRENT_SOURCE_DIR}" DIRECTORY)
  endif()
  if(NOT ARG_SOURCES)
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE "${ARG_ROOT}")
    target_link_libraries(${target} INTERFACE ${ARG_DEPENDS})
    return()
  endif()
  if(NOT TALLYFORM_AREA_LIBRARY_TYPE)
    set(TALLYFORM_AREA_LIBRARY_TYPE STATIC)
  endif()
  add_library(${target} ${TALLYFORM_AREA_LIBRARY_TYPE} ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC "${ARG_ROOT}")
  target_link_libraries(${target} PUBLIC ${ARG_DEPENDS})
  tf_set_library_visibility(${target})
endfunction()

# tf_set_library_visibility(<target>)
# A static library keeps its symbols to itself (hidden), as the plugins that
# link it must not bind to another plugin's copy; a shared one (the runtime's
# in the sanitizer builds) exports them to the libraries and tests above it.
function(tf_set_library_visibility target)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "SHARED_LIBRARY")
    set_target_properties(${target} PROPERTIES
      CXX_VISIBILITY_PRESET default
      C_VISIBILITY_PRESET default
      VISIBILITY_INLINES_HIDDEN OFF)
  else()
    set_target_properties(${target} PROPERTIES
      CXX_VISIBILITY_PRESET hidden
      VISIBILITY_INLINES_HIDDEN ON)
  endif()
endfunction()

# _tf_speed_up_test_build(<target>)
# The test executables are most of what the build compiles, and most of their
# time goes to optimising GoogleTest's macros' code and writing its debug
# information: they compile at TALLYFORM_TEST_OPTIMIZATION (-O1) with line
# tables only. The product code they test keeps the build's own flags, and a
# failure still has its backtrace. scripts/test's folder compiles them at
# -O0: a cold build there is bound by its processors, and the tests spend
# their time in the product libraries, not in their own code. The sanitizer
# builds keep -O1, under which their instrumented tests run faster. (A
# precompiled header per executable saved a little more, but ccache cannot
# share precompiled objects between clones in other folders.)
set(TALLYFORM_TEST_OPTIMIZATION -O1 CACHE STRING "Optimisation of the test executables' own code")
function(_tf_speed_up_test_build target)
  target_compile_options(${target} PRIVATE
    $<$<CONFIG:RelWithDebInfo,Release>:${TALLYFORM_TEST_OPTIMIZATION}> $<$<CONFIG:RelWithDebInfo,Debug>:-g1>)
endfunction()

# tf_compute_heavy_test_sources(<target> <source>...)
# Test sources whose own code does the computing (oracles that search whole
# graphs or compare every pair, brute-force references): at -O0 their runs
# cost more than their compile saves, so where the test executables compile
# at -O0 these keep -O1. Call it before tf_unity_build: a source with options
# of its own compiles outside the batches, and without the precompiled
# header, which the compiler takes only at the flags it was made with.
function(tf_compute_heavy_test_sources target)
  if(TALLYFORM_TEST_OPTIMIZATION STREQUAL "-O0")
    set_source_files_properties(${ARGN} TARGET_DIRECTORY ${target} PROPERTIES
      COMPILE_OPTIONS "$<$<CONFIG:RelWithDebInfo,Release>:-O1>"
      SKIP_PRECOMPILE_HEADERS ON)
  endif()
endfunction()

# tf_add_test_pch(<target> HEADERS ... [LIBRARIES ...])
# A header precompiled once for many test executables (target_precompile_headers
# REUSE_FROM <target>). Parsing GoogleTest's header is most of a small test
# source's compile time, in every source again. The compiler takes a
# precompiled header only where the flags it was made with match, so the holder
# compiles like the test executables: position-independent executable code and
# the flags of _tf_speed_up_test_build. CMAKE_DISABLE_PRECOMPILE_HEADERS=ON
# turns it off.
function(tf_add_test_pch target)
  cmake_parse_arguments(ARG "" "" "HEADERS;LIBRARIES" ${ARGN})
  set(anchor "${CMAKE_CURRENT_BINARY_DIR}/${target}.cpp")
  file(CONFIGURE OUTPUT "${anchor}" CONTENT "// Holder of the precompiled header ${target}.\n")
  add_library(${target} OBJECT "${anchor}")
  target_link_libraries(${target} PRIVATE ${ARG_LIBRARIES})
  target_precompile_headers(${target} PRIVATE ${ARG_HEADERS})
  set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
  target_compile_options(${target} PRIVATE -fPIE)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # Clang stamps a precompiled header with its build time, and ccache
    # reuses the objects compiled on one only when it carries none.
    target_compile_options(${target} PRIVATE -Xclang -fno-pch-timestamp)
  endif()
  _tf_speed_up_test_build(${target})
endfunction()

# _tf_gtest_environment(<variable> <labels>)
# The environment a GoogleTest executable's cases run in under CTest.
function(_tf_gtest_environment variable labels)
  set(environment "${TALLYFORM_TEST_ENV}")
  if("gl" IN_LIST labels)
    # OpenGL ES through EGL on Mesa without a display server.
    list(APPEND environment "EGL_PLATFORM=surfaceless")
  endif()
  set(${variable} "${environment}" PARENT_SCOPE)
endfunction()

# _tf_discover_gtests(<target> <timeout> <labels>)
# Puts a GoogleTest executable in tests/bin and makes each of its cases a
# CTest test with the given timeout, labels and the common test environment.
function(_tf_discover_gtests target timeout labels)
  # Under the thread sanitizer the heaviest cases (the locators' and the
  # directions' sweeps, a million coded values) run ten to twenty times
  # slower than in the test build.
  math(EXPR timeout "${timeout} * ${TALLYFORM_TEST_TIME_FACTOR}")
  set_target_properties(${target} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests/bin")
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    TEST_LIST ${target}_TESTS
    NO_PRETTY_VALUES
    PROPERTIES TIMEOUT ${timeout})
  # gtest_discover_tests flattens list-valued properties, so labels and the
  # environment are set by a script CTest reads after the discovered tests,
  # and so are the measured costs of the longest cases
  # (cmake/TallyformTestCosts.cmake).
  _tf_gtest_environment(environment "${labels}")
  set(props_script "${CMAKE_CURRENT_BINARY_DIR}/${target}_properties.cmake")
  file(WRITE "${props_script}"
    "if(${target}_TESTS)\n"
    "  set_tests_properties(\${${target}_TESTS} PROPERTIES\n"
    "    LABELS \"${labels}\"\n"
    "    ENVIRONMENT \"${environment}\")\n"
    "  include(\"${PROJECT_SOURCE_DIR}/cmake/TallyformTestCosts.cmake\")\n"
    "  foreach(test IN LISTS ${target}_TESTS)\n"
    "    if(DEFINED \"tallyform_cost_\${test}\")\n"
    "      set_tests_properties(\"\${test}\" PROPERTIES COST \"\${tallyform_cost_\${test}}\")\n"
    "    endif()\n"
    "  endforeach()\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${props_script}")
endfunction()

# tf_add_gtest(<target> SOURCES ... [LIBRARIES ...] LABELS ... [OWN_MAIN])
# A GoogleTest executable whose cases become CTest tests. The shared main makes
# the Qt application object and a temporary HOME for every process; with
# OWN_MAIN the sources bring a main of their own (using tests/support/TestHome.h).
function(tf_add_gtest target)
  cmake_parse_arguments(ARG "OWN_MAIN" "TIMEOUT" "SOURCES;LIBRARIES;LABELS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  add_executable(${target} ${ARG_SOURCES})
  if(ARG_OWN_MAIN)
    target_link_libraries(${target} PRIVATE tf_test_support ${ARG_LIBRARIES})
  else()
    target_link_libraries(${target} PRIVATE tf_test_main ${ARG_LIBRARIES})
  endif()
  if(NOT CMAKE_DISABLE_PRECOMPILE_HEADERS)
    target_precompile_headers(${target} REUSE_FROM tf_test_pch)
    set_target_properties(${target} PROPERTIES TF_TEST_PCH ON)
  endif()
  _tf_speed_up_test_build(${target})
  _tf_discover_gtests(${target} "${ARG_TIMEOUT}" "${ARG_LABELS}")
endfunction()

# tf_window_test(<test>...)
# Tests that show real windows under Xvfb draw with Mesa's software OpenGL,
# which keeps every processor it gets busy: two at once slow each other past
# their waits. They share one lock, so one runs at a time, and start early
# (COST), as window suites are among the longest tests.
function(tf_window_test)
  set_tests_properties(${ARGN} PROPERTIES RESOURCE_LOCK tallyform_display COST 30)
endfunction()

# _tf_qml_test_runner(<variable>)
# The Qt Quick Test runner of QML tests that name none: Qt's qmltestrunner,
# or in the sanitizer builds tf_qml_test_runner (tests/CMakeLists.txt: Qt's
# default surface format, built with the tree's flags), as the sanitizer's
# runtime must be loaded before the instrumented plugins.
function(_tf_qml_test_runner variable)
  if(TALLYFORM_SANITIZE OR TALLYFORM_SANITIZE_THREAD)
    set(${variable} "$<TARGET_FILE:tf_qml_test_runner>" PARENT_SCOPE)
    return()
  endif()
  find_program(QMLTESTRUNNER qmltestrunner
    HINTS /usr/lib/qt5/bin "${_qt5Core_install_prefix}/lib/qt5/bin" REQUIRED)
  set(${variable} "${QMLTESTRUNNER}" PARENT_SCOPE)
endfunction()

# tf_add_qml_test(<name> DIR <folder of tst_*.qml, or one .qml file> LABELS ...
#                 [IMPORTS extra dirs] [RUNNER target] [WRAPPER command...]
#                 [XVFB] [WEBENGINE])
# One CTest test that runs qmltestrunner (or the given Qt Quick Test runner
# executable) over the folder with the built bin/qml as import path, headless,
# in a temporary HOME. WRAPPER is a command the runner's command line is
# appended to (a stand-in server's "--exec", say). With XVFB the tests run in
# real windows of an X server with Mesa's OpenGL (for grabbing pixels);
# WEBENGINE adds what Qt WebEngine pages need there.
function(tf_add_qml_test name)
  cmake_parse_arguments(ARG "XVFB;WEBENGINE" "DIR;TIMEOUT;RUNNER" "LABELS;IMPORTS;WRAPPER" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  if(ARG_RUNNER)
    set(runner "$<TARGET_FILE:${ARG_RUNNER}>")
  else()
    _tf_qml_test_runner(runner)
  endif()
  set(import_args -import "${TALLYFORM_QML_DIR}")
  foreach(dir IN LISTS ARG_IMPORTS)
    list(APPEND import_args -import "${dir}")
  endforeach()
  set(environment "${TALLYFORM_TEST_ENV}")
  set(display_server "")
  if(ARG_XVFB)
    find_program(XVFB_RUN xvfb-run REQUIRED)
    set(display_server "${XVFB_RUN}" -a -s "-screen 0 1024x768x24")
    set(environment ${TALLYFORM_WINDOW_TEST_ENV})
    if(ARG_WEBENGINE)
      set(environment ${TALLYFORM_WEBVIEW_TEST_ENV})
    endif()
  endif()
  add_test(NAME ${name}
    COMMAND "${TALLYFORM_RUN_ISOLATED}" ${display_server} ${ARG_WRAPPER} "${runner}"
            -input "${ARG_DIR}" ${import_args})
  # A folder of QML test files is among the longest tests: it starts before
  # the short cases (CTest runs higher costs first; a fresh build folder has no
  # measured costs yet).
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "${environment}"
    LABELS "${ARG_LABELS}"
    TIMEOUT ${ARG_TIMEOUT}
    COST 20)
  if(ARG_XVFB)
    tf_window_test(${name})
  endif()
endfunction()

# tf_add_render_cases(<area> <kind>)
# Makes every folder tests/data/render/<kind>/<name>/ holding a case.json the
# test render.<kind>.<name>: render_case --check on it (label render, and gl
# for cases drawn on the "gpu" path). Failures leave their images under
# <build>/render_failures/<kind>/<name>/.
function(tf_add_render_cases area kind)
  set(root "${CMAKE_SOURCE_DIR}/tests/data/render/${kind}")
  file(GLOB case_files CONFIGURE_DEPENDS "${root}/*/case.json")
  if(NOT case_files)
    message(FATAL_ERROR "tf_add_render_cases(${area} ${kind}): no case folders in ${root}")
  endif()
  foreach(case_file IN LISTS case_files)
    get_filename_component(folder "${case_file}" DIRECTORY)
    get_filename_component(name "${folder}" NAME)
    set(labels render engine engine_${area})
    file(READ "${case_file}" case_text)
    if(case_text MATCHES "\"path\"[ \t\r\n]*:[ \t\r\n]*\"gpu\"" OR kind MATCHES "^gpu/")
      list(APPEND labels gl)
    endif()
    set(test_name "render.${kind}.${name}")
    add_test(NAME ${test_name} COMMAND "${TALLYFORM_RUN_ISOLATED}" $<TARGET_FILE:render_case> --check "${case_file}")
    set_tests_properties(${test_name} PROPERTIES
      ENVIRONMENT "${TALLYFORM_TEST_ENV};TALLYFORM_RENDER_FAILURES=${CMAKE_BINARY_DIR}/render_failures"
      LABELS "${labels}"
      TIMEOUT 60)
  endforeach()
  _tf_add_to_engine_tests(render_case)
endfunction()

# tf_add_data_tests(<prefix> DIR <folder> GLOB <pattern> [RUNNER <target or program>]
#                   [QML_INPUT <runner.qml> [IMPORTS dirs...]] [ARGS ...]
#                   [LABELS ...] [ENVIRONMENT ...] [TIMEOUT seconds])
# Tests as data: every file of DIR matching GLOB becomes its own CTest test
# <prefix>_<file name without extension>, run isolated and headless. Every
# runner finds the case file's path in TALLYFORM_DATA_CASE; a runner program
# also gets it as its last argument. With QML_INPUT the runner is a Qt Quick
# Test runner (RUNNER, by default qmltestrunner) over that one QML file, with
# the built bin/qml and IMPORTS as import paths. ARGS go before the case file.
# A runner target of cases labelled engine joins engine_tests.
function(tf_add_data_tests prefix)
  cmake_parse_arguments(ARG "" "DIR;GLOB;RUNNER;QML_INPUT;TIMEOUT" "ARGS;LABELS;ENVIRONMENT;IMPORTS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  if(ARG_RUNNER AND TARGET ${ARG_RUNNER})
    set(runner "$<TARGET_FILE:${ARG_RUNNER}>")
    # An engine runner is built with the engine's tests, so the sanitizer
    # builds run its cases too.
    if("engine" IN_LIST ARG_LABELS)
      _tf_add_to_engine_tests(${ARG_RUNNER})
    endif()
  elseif(ARG_RUNNER)
    set(runner "${ARG_RUNNER}")
  elseif(ARG_QML_INPUT)
    _tf_qml_test_runner(runner)
  else()
    message(FATAL_ERROR "tf_add_data_tests(${prefix}): RUNNER or QML_INPUT is required")
  endif()
  set(args ${ARG_ARGS})
  if(ARG_QML_INPUT)
    list(APPEND args -input "${ARG_QML_INPUT}" -import "${TALLYFORM_QML_DIR}")
    foreach(dir IN LISTS ARG_IMPORTS)
      list(APPEND args -import "${dir}")
    endforeach()
  endif()
  file(GLOB case_files CONFIGURE_DEPENDS "${ARG_DIR}/${ARG_GLOB}")
  if(NOT case_files)
    message(FATAL_ERROR "tf_add_data_tests(${prefix}): no ${ARG_GLOB} in ${ARG_DIR}")
  endif()
  foreach(case_file IN LISTS case_files)
    get_filename_component(stem "${case_file}" NAME_WE)
    set(command "${TALLYFORM_RUN_ISOLATED}" "${runner}" ${args})
    if(NOT ARG_QML_INPUT)
      list(APPEND command "${case_file}")
    endif()
    set(environment ${TALLYFORM_TEST_ENV} ${ARG_ENVIRONMENT} "TALLYFORM_DATA_CASE=${case_file}")
    add_test(NAME ${prefix}_${stem} COMMAND ${command})
    set_tests_properties(${prefix}_${stem} PROPERTIES
      ENVIRONMENT "${environment}"
      LABELS "${ARG_LABELS}"
      TIMEOUT ${ARG_TIMEOUT})
  endforeach()
endfunction()

# tf_add_fuzz_target(<name> SOURCES ... [LIBRARIES ...] CORPUS <folder> LABELS ...)
# A fuzz entry function (LLVMFuzzerTestOneInput) built twice: in every build as
# <name>_replay, a CTest test that feeds it each file of the seed corpus; and,
# with TALLYFORM_FUZZ (clang), as the libFuzzer program build/fuzz/<name>.
function(tf_add_fuzz_target name)
  cmake_parse_arguments(ARG "" "CORPUS" "SOURCES;LIBRARIES;LABELS" ${ARGN})
  add_executable(${name}_replay ${ARG_SOURCES})
  target_link_libraries(${name}_replay PRIVATE tf_fuzz_replay_main ${ARG_LIBRARIES})
  set_target_properties(${name}_replay PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests/bin")
  add_test(NAME ${name}_replay
    COMMAND "${TALLYFORM_RUN_ISOLATED}" $<TARGET_FILE:${name}_replay> "${ARG_CORPUS}")
  set_tests_properties(${name}_replay PROPERTIES
    ENVIRONMENT "${TALLYFORM_TEST_ENV}"
    LABELS "${ARG_LABELS}"
    TIMEOUT 120)
  if(TALLYFORM_FUZZ)
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/fuzz")
    _tf_list_fuzz_program(${name} ${ARG_CORPUS})
  endif()
endfunction()

# tf_add_engine_test(<target> SOURCES ... [LIBRARIES ...] LABELS ... [TIMEOUT s])
# The Qt-free twin of tf_add_gtest for the mapping engine: the shared main
# (tests/runtime/engine/support) gives every process a private HOME and TMPDIR.
# Every case is a CTest test of its own process. The executables are collected
# in the target engine_tests, which the sanitizer builds make.
function(tf_add_engine_test target)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBRARIES;LABELS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE engine_test_main ${ARG_LIBRARIES})
  target_precompile_headers(${target} REUSE_FROM engine_test_pch)
  _tf_speed_up_test_build(${target})
  _tf_discover_gtests(${target} "${ARG_TIMEOUT}" "${ARG_LABELS}")
  _tf_add_to_engine_tests(${target})
  _tf_list_engine_test(${target} "${ARG_LABELS}")
endfunction()

# _tf_list_engine_test(<target> <labels>)
# scripts/test-order runs every engine test executable whole, in the
# environment CTest gives its cases: build/tests/engine_tests.txt lists them,
# one line each, the executable then its environment, separated by tabs.
function(_tf_list_engine_test target labels)
  _tf_gtest_environment(environment "${labels}")
  list(JOIN environment "\t" environment)
  get_property(listed GLOBAL PROPERTY TF_ENGINE_TEST_LINES SET)
  if(NOT listed)
    cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL _tf_write_engine_test_list)
  endif()
  set_property(GLOBAL APPEND PROPERTY TF_ENGINE_TEST_LINES "$<TARGET_FILE:${target}>\t${environment}")
endfunction()

function(_tf_write_engine_test_list)
  get_property(lines GLOBAL PROPERTY TF_ENGINE_TEST_LINES)
  list(JOIN lines "\n" text)
  file(GENERATE OUTPUT "${CMAKE_BINARY_DIR}/tests/engine_tests.txt" CONTENT "${text}\n")
endfunction()

# tf_add_engine_fuzz_target(<name> SOURCES ... [LIBRARIES ...] CORPUS <folder>... LABELS ...)
# The Qt-free twin of tf_add_fuzz_target: <name>_replay feeds every seed of the
# corpus folders to the entry function as a CTest test; with TALLYFORM_FUZZ the
# libFuzzer program build/fuzz/<name> is built too.
function(tf_add_engine_fuzz_target name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES;CORPUS;LABELS" ${ARGN})
  add_executable(${name}_replay ${ARG_SOURCES})
  target_link_libraries(${name}_replay PRIVATE engine_fuzz_replay_main ${ARG_LIBRARIES})
  set_target_properties(${name}_replay PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests/bin")
  # Targets that read their input from a file write it to the temporary
  # folder: the isolated run gives each replay its own.
  add_test(NAME ${name}_replay
    COMMAND "${TALLYFORM_RUN_ISOLATED}" $<TARGET_FILE:${name}_replay> ${ARG_CORPUS})
  set_tests_properties(${name}_replay PROPERTIES
    ENVIRONMENT "${TALLYFORM_TEST_ENV}"
    LABELS "${ARG_LABELS}"
    TIMEOUT 120)
  _tf_add_to_engine_tests(${name}_replay)
  if(TALLYFORM_FUZZ)
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/fuzz")
    _tf_list_fuzz_program(${name} ${ARG_CORPUS})
  endif()
endfunction()

# The fuzz programs of the build and their seed corpus folders, one program a
# line: its name, then each folder, separated by tabs. scripts/fuzz reads the
# list that tf_write_fuzz_programs writes. A corpus made in the build folder
# is made by the program's replay: the replay's dependencies and the CTest
# fixtures it requires write it.
function(_tf_list_fuzz_program name)
  list(JOIN ARGN "\t" corpora)
  set_property(GLOBAL APPEND PROPERTY TF_FUZZ_PROGRAMS "${name}\t${corpora}")
endfunction()

# tf_write_fuzz_programs(<file>)
function(tf_write_fuzz_programs file)
  get_property(programs GLOBAL PROPERTY TF_FUZZ_PROGRAMS)
  list(JOIN programs "\n" text)
  file(WRITE "${file}" "${text}\n")
endfunction()

function(_tf_add_to_engine_tests target)
  if(NOT TARGET engine_tests)
    add_custom_target(engine_tests)
  endif()
  add_dependencies(engine_tests ${target})
endfunction()

# tf_write_runtime_modules(<target> <file>)
# Writes what <target> brings along when it is built: the QML modules (target
# property TF_QML_URIS) and Qt Location providers (TF_GEO_PROVIDERS) of every
# target it depends on, directly or through its libraries, one "qml <uri>" or
# "geoservices <name>" line each. A check compares it with what the program's
# QML imports, so a module the program loads cannot be left out of its build.
function(tf_write_runtime_modules target file)
  set(pending "${target}")
  set(seen "")
  set(lines "")
  while(pending)
    list(POP_FRONT pending current)
    if(current IN_LIST seen OR NOT TARGET "${current}")
      continue()
    endif()
    list(APPEND seen "${current}")
    get_target_property(type "${current}" TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
      continue()
    endif()
    get_target_property(uris "${current}" TF_QML_URIS)
    foreach(uri IN LISTS uris)
      if(uri)
        list(APPEND lines "qml ${uri}")
      endif()
    endforeach()
    get_target_property(providers "${current}" TF_GEO_PROVIDERS)
    foreach(provider IN LISTS providers)
      if(provider)
        list(APPEND lines "geoservices ${provider}")
      endif()
    endforeach()
    foreach(property MANUALLY_ADDED_DEPENDENCIES LINK_LIBRARIES)
      get_target_property(next "${current}" ${property})
      if(next)
        list(APPEND pending ${next})
      endif()
    endforeach()
  endwhile()
  list(SORT lines)
  list(JOIN lines "\n" text)
  file(WRITE "${file}" "${text}\n")
endfunction()
