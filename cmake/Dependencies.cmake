# Every dependency is a Debian package installed by scripts/setup.sh.
find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Widgets Sql Network Multimedia
             OpenGL OpenGLWidgets Svg Test Core5Compat DBus)
set(CMAKE_AUTOMOC ON)
set(CMAKE_AUTORCC ON)
set(CMAKE_AUTOUIC OFF)

find_package(PkgConfig REQUIRED)
pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET libavcodec libavformat libavutil libswscale libswresample)
pkg_check_modules(TINYXML2 REQUIRED IMPORTED_TARGET tinyxml2)
pkg_check_modules(JSONCPP REQUIRED IMPORTED_TARGET jsoncpp)
pkg_check_modules(GLEW REQUIRED IMPORTED_TARGET glew)
# The player puts pictures straight into X windows on Qt's own connection,
# from memory it shares with the X server.
pkg_check_modules(XCB REQUIRED IMPORTED_TARGET xcb xcb-shm)
find_package(OpenGL REQUIRED)
find_package(Threads REQUIRED)

# QtTest hands every test its own build and source folder as macros, for
# QFINDTESTDATA, which no test uses (tests find their files through
# TAVRIN_SOURCE_DIR and TAVRIN_BIN_DIR). Being absolute paths, the macros made
# every test miss the compiler cache in a clone in another folder, and being
# different per folder, they kept the tests from sharing a precompiled header.
get_target_property(qt_test_definitions Qt6::Test INTERFACE_COMPILE_DEFINITIONS)
list(FILTER qt_test_definitions EXCLUDE REGEX "^QT_TESTCASE_(BUILD|SOURCE)DIR=")
set_target_properties(Qt6::Test PROPERTIES INTERFACE_COMPILE_DEFINITIONS "${qt_test_definitions}")
