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
find_package(OpenGL REQUIRED)
find_package(Threads REQUIRED)
