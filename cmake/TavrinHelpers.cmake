# Adds every immediate sub-folder of DIR that has a CMakeLists.txt, so a new
# stand-in layer, tool or test folder needs no edit of the parent.
function(tavrin_add_subdirectories dir)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}/${dir}
       ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*)
  list(SORT children)
  foreach(child ${children})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/${child}/CMakeLists.txt)
      add_subdirectory(${dir}/${child})
    endif()
  endforeach()
endfunction()

# Collects the sources of a folder tree (new files are picked up at the next build).
function(tavrin_collect_sources out)
  set(all)
  foreach(dir ${ARGN})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
         ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h
         ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.c)
    list(APPEND all ${found})
  endforeach()
  set(${out} ${all} PARENT_SCOPE)
endfunction()

# The Qt headers most files include, precompiled once per target.
function(tavrin_precompile_qt target)
  target_precompile_headers(${target} PRIVATE
    <QtCore/QObject> <QtCore/QString> <QtCore/QByteArray> <QtCore/QList> <QtCore/QMap>
    <QtCore/QHash> <QtCore/QMutex> <QtCore/QThread> <QtCore/QDateTime> <QtCore/QDir>
    <QtCore/QFile> <QtCore/QVariant> <QtCore/QDebug>)
endfunction()

# Mesa's software driver, which sanitizer runs keep loaded on an X server.
find_file(TAVRIN_MESA_SWRAST swrast_dri.so PATHS /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/dri NO_DEFAULT_PATH)

option(TAVRIN_TEST_DEBUG_INFO "Keep full debug info in test programs (for stepping through a test in gdb)" OFF)

# Every test program links the static GUI and core libraries, and with their
# debug info each one came to about 170 MB (14 GB for the suite), most of a
# link's time spent writing it out. A failing check names its file and line
# without it; sanitizer reports need it, so those builds keep it compressed.
function(tavrin_slim_test_binary target)
  if(TAVRIN_SANITIZE OR TAVRIN_TSAN)
    target_link_options(${target} PRIVATE -Wl,--compress-debug-sections=zlib)
  elseif(NOT TAVRIN_TEST_DEBUG_INFO)
    target_link_options(${target} PRIVATE -Wl,--strip-debug)
  endif()
endfunction()

# What every test of a ThreadSanitizer build runs with. Tests fork helper
# programs; ThreadSanitizer would stop a forked child. Each program names
# the suppressions it used at its end, so the file can be checked against
# what the suite needs.
set(TAVRIN_TSAN_OPTIONS
    "TSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/scripts/tsan.supp:die_after_fork=0:print_suppressions=1")

# One QtTest program registered with CTest.
#   tavrin_add_test(NAME name LABEL unit|e2e|gui SOURCES ... LIBS ... [TIMEOUT s] [XVFB])
# XVFB: the test needs OpenGL; it runs on an X server of its own (xvfb-run,
# Mesa's software renderer) with the xcb platform and the label "opengl".
# Every other test runs on the offscreen platform.
# GROUPS: the program's cases run as several CTest tests side by side instead
# of one: each entry "suffix:caseA,caseB" becomes the test name_suffix that
# runs those test functions (a slow program no longer holds up the suite).
function(tavrin_add_test)
  cmake_parse_arguments(T "XVFB" "NAME;LABEL;TIMEOUT" "SOURCES;LIBS;GROUPS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE Qt6::Test ${T_LIBS})
  target_include_directories(${T_NAME} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
  tavrin_slim_test_binary(${T_NAME})
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  set(env "ONVIF_PROBE_TARGET=127.0.0.1:3702;TAVRIN_BIN_DIR=${CMAKE_BINARY_DIR}/bin;TAVRIN_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
  if(TAVRIN_SANITIZE)
    set(env "${env};LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/cmake/lsan.supp")
  endif()
  if(TAVRIN_TSAN)
    set(env "${env};${TAVRIN_TSAN_OPTIONS}")
  endif()
  if(T_XVFB)
    set(run_under_x "")
    if(TAVRIN_SANITIZE AND TAVRIN_MESA_SWRAST)
      # Mesa unloads its software driver at exit, and LeakSanitizer then
      # reports the driver's own globals with frames it can no longer name,
      # so no suppression can match them. Keeping the driver loaded keeps
      # them reachable. Only the test program gets it, not the X server.
      set(run_under_x env "LD_PRELOAD=${TAVRIN_MESA_SWRAST}" ASAN_OPTIONS=verify_asan_link_order=0)
    endif()
    add_test(NAME ${T_NAME} COMMAND xvfb-run -a -s "-screen 0 1280x1024x24" ${run_under_x} $<TARGET_FILE:${T_NAME}>)
    # One X server start at a time: xvfb-run -a picks its display by a race.
    set_tests_properties(${T_NAME} PROPERTIES LABELS "${T_LABEL};opengl" TIMEOUT ${T_TIMEOUT}
      RESOURCE_LOCK xvfb ENVIRONMENT "QT_QPA_PLATFORM=xcb;LIBGL_ALWAYS_SOFTWARE=1;${env}")
  elseif(T_GROUPS)
    foreach(group ${T_GROUPS})
      string(REPLACE ":" ";" parts "${group}")
      list(GET parts 0 suffix)
      list(GET parts 1 cases)
      string(REPLACE "," ";" cases "${cases}")
      add_test(NAME ${T_NAME}_${suffix} COMMAND ${T_NAME} ${cases})
      set_tests_properties(${T_NAME}_${suffix} PROPERTIES LABELS "${T_LABEL}" TIMEOUT ${T_TIMEOUT}
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${env}")
    endforeach()
  else()
    add_test(NAME ${T_NAME} COMMAND ${T_NAME})
    set_tests_properties(${T_NAME} PROPERTIES LABELS "${T_LABEL}" TIMEOUT ${T_TIMEOUT}
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${env}")
  endif()
endfunction()

# A header added to a folder must reach moc in an existing build folder too:
# its own time stamp, newer than the last moc run, re-runs it.
function(tavrin_autogen_watch target)
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources INCLUDE REGEX "\\.h$")
  set_property(TARGET ${target} APPEND PROPERTY AUTOGEN_TARGET_DEPENDS ${sources})
endfunction()
