# A compiler warning fails the build on CI, so that the build stays free of
# them. Only with CI's compiler, GCC 12 as Debian 12 ships it: a newer
# compiler warns about more, and a developer trying one should still get a
# build. Either way -DTAVRIN_WARNINGS_AS_ERRORS=ON or OFF decides.
#
# The rule covers our own code only. Qt's and the other installed libraries'
# headers come in as system headers (imported targets, -isystem), whose
# warnings the compiler does not report. The code moc and rcc write is not
# ours to fix: the folder of the .moc files our sources include becomes a
# system folder too, and the files AUTOMOC and AUTORCC compile on their own
# keep their warnings as warnings (tavrin_exempt_generated_code).
set(tavrin_warnings_as_errors_default OFF)
if("$ENV{CI}" MATCHES "^(true|TRUE|True|1)$" AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU"
   AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12 AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  set(tavrin_warnings_as_errors_default ON)
endif()
option(TAVRIN_WARNINGS_AS_ERRORS "Fail the build on a compiler warning (default: on CI with GCC 12)"
       ${tavrin_warnings_as_errors_default})
if(TAVRIN_WARNINGS_AS_ERRORS)
  add_compile_options(-Werror)
endif()

# The folder AUTOGEN writes a .qrc file's code into: "<first ten letters of the
# base32 of SHA-256("CurrentSource" + the .qrc's folder relative to the
# target's)>", the name CMake's AUTOGEN gives it.
function(_tavrin_rcc_output_folder relative_folder out)
  string(SHA256 hash "CurrentSource${relative_folder}")
  string(SUBSTRING ${hash} 0 14 head) # 56 bits; ten letters take 50
  math(EXPR bits "0x${head}")
  set(alphabet ABCDEFGHIJKLMNOPQRSTUVWXYZ234567)
  set(folder "")
  foreach(letter_index RANGE 9)
    math(EXPR index "(${bits} >> (51 - 5 * ${letter_index})) & 31")
    string(SUBSTRING ${alphabet} ${index} 1 letter)
    string(APPEND folder ${letter})
  endforeach()
  set(${out} ${folder} PARENT_SCOPE)
endfunction()

function(_tavrin_exempt_target_generated_code target)
  get_target_property(automoc ${target} AUTOMOC)
  get_target_property(autorcc ${target} AUTORCC)
  if(NOT automoc AND NOT autorcc)
    return()
  endif()
  get_target_property(autogen_dir ${target} AUTOGEN_BUILD_DIR)
  if(NOT autogen_dir)
    get_target_property(binary_dir ${target} BINARY_DIR)
    set(autogen_dir ${binary_dir}/${target}_autogen)
  endif()
  target_include_directories(${target} SYSTEM PRIVATE ${autogen_dir}/include)
  set(generated ${autogen_dir}/mocs_compilation.cpp)
  get_target_property(source_dir ${target} SOURCE_DIR)
  get_target_property(sources ${target} SOURCES)
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "\\.qrc$")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} OUTPUT_VARIABLE qrc)
    cmake_path(GET qrc PARENT_PATH qrc_folder)
    cmake_path(GET qrc STEM qrc_name)
    cmake_path(IS_PREFIX source_dir ${qrc_folder} NORMALIZE qrc_inside)
    if(NOT qrc_inside)
      message(FATAL_ERROR "${target}: ${source} lies outside the target's folder; its rcc code cannot be found to exempt it")
    endif()
    file(RELATIVE_PATH relative_folder ${source_dir} ${qrc_folder})
    _tavrin_rcc_output_folder("${relative_folder}" folder)
    list(APPEND generated ${autogen_dir}/${folder}/qrc_${qrc_name}.cpp)
  endforeach()
  set_source_files_properties(${generated} TARGET_DIRECTORY ${target} PROPERTIES COMPILE_OPTIONS -Wno-error)
endfunction()

# Called once every target is defined: walks the folders from `directory` down.
function(tavrin_exempt_generated_code directory)
  if(NOT TAVRIN_WARNINGS_AS_ERRORS)
    return()
  endif()
  get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      _tavrin_exempt_target_generated_code(${target})
    endif()
  endforeach()
  get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory IN LISTS subdirectories)
    tavrin_exempt_generated_code(${subdirectory})
  endforeach()
endfunction()
