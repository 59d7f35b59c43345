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

# Test code is compiled to check, not to run fast: at -Og (the optimizer's
# debugging level) a test file compiles in 40% of the time -O2 takes, and the
# debug info that the link strips is not made at all. The libraries under
# test keep the build type's flags. The programs' precompiled headers get the
# same flags: GCC uses a precompiled header only where they match.
function(tavrin_test_code_options target)
  target_compile_options(${target} PRIVATE -Og)
  if(NOT (TAVRIN_SANITIZE OR TAVRIN_TSAN OR TAVRIN_TEST_DEBUG_INFO))
    target_compile_options(${target} PRIVATE -g0)
  endif()
endfunction()

# Test programs share precompiled headers. Most of a test file's compile
# time went into <QtTest>, which brings all of QtCore, and the widget, network
# and SQL headers the core library's headers pull in: 830 headers on average,
# parsed anew for each of 200 programs. GCC takes a precompiled header only
# where the macros its headers look at are the same, and QtTest's headers look
# at QT_GUI_LIB, QT_WIDGETS_LIB and QT_NETWORK_LIB: so there is one shared
# header for each mix of those modules, built once by a small object library.
set(TAVRIN_TEST_PCH_CORE
  <QtTest/QtTest> <QtTest/QSignalSpy>
  <algorithm> <atomic> <cstring> <functional> <map> <memory> <mutex> <string> <thread> <vector>)
set(TAVRIN_TEST_PCH_Network
  <QtNetwork/QHostAddress> <QtNetwork/QNetworkAccessManager> <QtNetwork/QNetworkReply>
  <QtNetwork/QTcpServer> <QtNetwork/QTcpSocket> <QtNetwork/QUdpSocket>)
set(TAVRIN_TEST_PCH_Gui
  <QtGui/QColor> <QtGui/QFont> <QtGui/QIcon> <QtGui/QImage> <QtGui/QPainter> <QtGui/QPixmap>
  <QtGui/QStandardItemModel> <QtGui/QTransform>)
set(TAVRIN_TEST_PCH_Widgets
  <QtWidgets/QApplication> <QtWidgets/QCheckBox> <QtWidgets/QComboBox> <QtWidgets/QDialog>
  <QtWidgets/QFrame> <QtWidgets/QLabel> <QtWidgets/QLineEdit> <QtWidgets/QPushButton>
  <QtWidgets/QTableView> <QtWidgets/QToolButton> <QtWidgets/QWidget>)

# The Qt modules whose usage requirements reach TARGET: its own links and,
# below them, what each library passes on (link-only entries pass no macros).
function(tavrin_qt_modules_reached out target)
  set(seen)
  set(modules)
  get_target_property(todo ${target} LINK_LIBRARIES)
  while(todo)
    list(POP_FRONT todo item)
    if(item MATCHES "^(\\$<|::@)" OR item IN_LIST seen OR NOT TARGET ${item})
      continue()
    endif()
    list(APPEND seen ${item})
    if(item MATCHES "^Qt6::(.+)$")
      list(APPEND modules ${CMAKE_MATCH_1})
    endif()
    get_target_property(passed ${item} INTERFACE_LINK_LIBRARIES)
    if(passed)
      list(APPEND todo ${passed})
    endif()
  endwhile()
  set(${out} ${modules} PARENT_SCOPE)
endfunction()

# Gives the test program TARGET the shared precompiled header that fits its
# Qt modules, creating that header's object library the first time.
function(tavrin_test_share_pch target)
  tavrin_qt_modules_reached(modules ${target})
  set(mix)
  set(headers ${TAVRIN_TEST_PCH_CORE})
  set(links Qt6::Test)
  foreach(module Gui Network Widgets)
    if(module IN_LIST modules)
      string(APPEND mix _${module})
      list(APPEND headers ${TAVRIN_TEST_PCH_${module}})
      list(APPEND links Qt6::${module})
    endif()
  endforeach()
  set(host tavrin_test_pch${mix})
  if(NOT TARGET ${host})
    add_library(${host} OBJECT ${CMAKE_SOURCE_DIR}/tests/support/PrecompiledHeaderHost.cpp)
    target_link_libraries(${host} PRIVATE ${links})
    tavrin_test_code_options(${host})
    target_precompile_headers(${host} PRIVATE ${headers})
    set_target_properties(${host} PROPERTIES AUTOMOC OFF)
  endif()
  target_precompile_headers(${target} REUSE_FROM ${host})
  # The program's moc file list is empty unless one of its headers declares
  # a QObject: then it is not worth loading the header for.
  set(declares_qobject FALSE)
  get_target_property(sources ${target} SOURCES)
  foreach(source ${sources})
    get_filename_component(path ${source} ABSOLUTE)
    string(REGEX REPLACE "\\.cpp$" ".h" header ${path})
    if(EXISTS ${header})
      file(STRINGS ${header} found REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE")
      if(found)
        set(declares_qobject TRUE)
      endif()
    endif()
  endforeach()
  if(NOT declares_qobject)
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp
      PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  endif()
endfunction()

# The test programs' moc (see the script): Qt's header folders as case
# patterns, for "-I<folder>" and for "-I" "<folder>".
get_target_property(TAVRIN_MOC Qt6::moc LOCATION)
get_target_property(qt_header_dirs Qt6::Core INTERFACE_INCLUDE_DIRECTORIES)
set(roots)
set(args)
foreach(dir ${qt_header_dirs})
  list(APPEND roots "${dir}" "${dir}/*")
  list(APPEND args "-I${dir}" "-I${dir}/*")
endforeach()
list(JOIN roots "|" TAVRIN_QT_HEADER_ROOTS_CASE)
list(JOIN args "|" TAVRIN_QT_INCLUDE_ARGS_CASE)
configure_file(${CMAKE_CURRENT_LIST_DIR}/moc-without-qt-headers.sh.in
  ${CMAKE_BINARY_DIR}/moc-without-qt-headers.sh @ONLY
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# What every test of a ThreadSanitizer build runs with. Tests fork helper
# programs; ThreadSanitizer would stop a forked child. Each program names
# the suppressions it used at its end, so the file can be checked against
# what the suite needs.
set(TAVRIN_TSAN_OPTIONS
    "TSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/scripts/tsan.supp:die_after_fork=0:print_suppressions=1")

# ThreadSanitizer builds: the program's child processes start as copies
# instead of sharing its memory until they exec (tests/support/ForkedSpawn.cpp),
# so the thread that starts a child (ffprobe, sqlite3, xmllint, devsim) stays
# checked afterwards. Every test program gets it (tavrin_add_test); without it
# the child's fork handling would mark that thread ignored from then on.
function(tavrin_spawn_children_as_copies target)
  if(TAVRIN_TSAN)
    target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/ForkedSpawn.cpp)
    target_link_options(${target} PRIVATE -Wl,--export-dynamic-symbol=clone)
  endif()
endfunction()

# One QtTest program registered with CTest.
#   tavrin_add_test(NAME name LABEL unit|e2e|gui SOURCES ... LIBS ... [TIMEOUT s] [XVFB | WINDOW_MANAGER])
# XVFB: the test needs OpenGL; it runs on an X server of its own (xvfb-run,
# Mesa's software renderer) with the xcb platform and the label "opengl".
# WINDOW_MANAGER: the same, with openbox managing the screen, for what only
# shows where a window manager stacks and focuses the windows (label
# "window-manager"); its X server picks a free display by itself, so these
# tests need no lock and run side by side.
# Every other test runs on the offscreen platform.
# GROUPS: the program's cases run as several CTest tests side by side instead
# of one: each entry "suffix:caseA,caseB" becomes the test name_suffix that
# runs those test functions (a slow program no longer holds up the suite).
function(tavrin_add_test)
  cmake_parse_arguments(T "XVFB;WINDOW_MANAGER" "NAME;LABEL;TIMEOUT" "SOURCES;LIBS;GROUPS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE Qt6::Test ${T_LIBS})
  target_include_directories(${T_NAME} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
  tavrin_slim_test_binary(${T_NAME})
  tavrin_test_code_options(${T_NAME})
  tavrin_spawn_children_as_copies(${T_NAME})
  set_target_properties(${T_NAME} PROPERTIES AUTOMOC_EXECUTABLE ${CMAKE_BINARY_DIR}/moc-without-qt-headers.sh)
  # Chosen once the folder has added everything the test links (a deferred
  # call reads its variables when it runs, so the name goes in as text).
  cmake_language(EVAL CODE "cmake_language(DEFER CALL tavrin_test_share_pch [[${T_NAME}]])")
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  set(env "ONVIF_PROBE_TARGET=127.0.0.1:3702;TAVRIN_BIN_DIR=${CMAKE_BINARY_DIR}/bin;TAVRIN_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
  if(TAVRIN_SANITIZE)
    set(env "${env};LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/cmake/lsan.supp")
  endif()
  if(TAVRIN_TSAN)
    # Mesa's software renderer draws on the calling thread instead of its own
    # worker threads, whose hand-overs (futexes of Mesa's own) ThreadSanitizer
    # cannot see.
    set(env "${env};${TAVRIN_TSAN_OPTIONS};LP_NUM_THREADS=0")
  endif()
  if(T_XVFB OR T_WINDOW_MANAGER)
    set(run_under_x "")
    if(TAVRIN_SANITIZE AND TAVRIN_MESA_SWRAST)
      # Mesa unloads its software driver at exit, and LeakSanitizer then
      # reports the driver's own globals with frames it can no longer name,
      # so no suppression can match them. Keeping the driver loaded keeps
      # them reachable. Only the test program gets it, not the X server.
      set(run_under_x env "LD_PRELOAD=${TAVRIN_MESA_SWRAST}" ASAN_OPTIONS=verify_asan_link_order=0)
    endif()
    if(T_WINDOW_MANAGER)
      add_test(NAME ${T_NAME} COMMAND ${CMAKE_SOURCE_DIR}/tests/support/with-window-manager.sh ${run_under_x}
        $<TARGET_FILE:${T_NAME}>)
      set_tests_properties(${T_NAME} PROPERTIES LABELS "${T_LABEL};opengl;window-manager" TIMEOUT ${T_TIMEOUT}
        ENVIRONMENT "QT_QPA_PLATFORM=xcb;LIBGL_ALWAYS_SOFTWARE=1;${env}")
    else()
      add_test(NAME ${T_NAME} COMMAND xvfb-run -a -s "-screen 0 1280x1024x24" ${run_under_x} $<TARGET_FILE:${T_NAME}>)
      # One X server start at a time: xvfb-run -a picks its display by a race.
      set_tests_properties(${T_NAME} PROPERTIES LABELS "${T_LABEL};opengl" TIMEOUT ${T_TIMEOUT}
        RESOURCE_LOCK xvfb ENVIRONMENT "QT_QPA_PLATFORM=xcb;LIBGL_ALWAYS_SOFTWARE=1;${env}")
    endif()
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
