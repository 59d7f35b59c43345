# Compiler cache, warnings and sanitizers shared by every target.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  # The base directory and not hashing the working directory (which debug
  # info would otherwise pull in) make a fresh clone in another folder hit the
  # same cache; the sloppiness settings are what precompiled headers need.
  set(CMAKE_C_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env
      CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1
      "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime"
      ${CCACHE_PROGRAM})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_C_COMPILER_LAUNCHER})
  # Keeps the clone's folder out of objects and precompiled headers, so the
  # precompiled header of one clone is byte for byte that of another.
  add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}=.)
endif()

add_compile_options(-Wall -Wextra -Wno-unused-parameter)

# The default build keeps line tables only (-g1): a backtrace or a core dump
# still names every function, file and line, and the compiler spends about a
# third less time than with full debug info, which matters most on a CI
# machine with two cores. TAVRIN_FULL_DEBUG_INFO=ON brings back variables and
# types for stepping through the code in gdb; sanitizer builds keep them too.
option(TAVRIN_FULL_DEBUG_INFO "Full debug info (variables and types) in the default build" OFF)
if(NOT (TAVRIN_FULL_DEBUG_INFO OR TAVRIN_SANITIZE OR TAVRIN_TSAN))
  foreach(lang C CXX)
    string(REGEX REPLACE "(^| )-g( |$)" "\\1-g1\\2" CMAKE_${lang}_FLAGS_RELWITHDEBINFO "${CMAKE_${lang}_FLAGS_RELWITHDEBINFO}")
  endforeach()
endif()

# Every test program links the static core and GUI libraries; with the
# default BFD linker that was four seconds a program, with lld half a second
# (gold, from binutils, about one). Same libraries, same symbols: only the
# time differs.
include(CheckLinkerFlag)
foreach(linker lld gold)
  check_linker_flag(CXX -fuse-ld=${linker} TAVRIN_HAS_LD_${linker})
  if(TAVRIN_HAS_LD_${linker})
    add_link_options(-fuse-ld=${linker})
    break()
  endif()
endforeach()

if(TAVRIN_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(TAVRIN_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()
