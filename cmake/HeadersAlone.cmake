# Every header of a GUI floor library compiles alone against the library's
# own usage requirements, so a header includes what it uses and nothing from a
# higher floor. The build checks it, once: each header is the only include of
# a source file of its own, compiled outside unity batches and without the
# library's precompiled header (either would supply what the header leaves
# out), and without code or debug info, which say nothing about the header.
#
# Nearly all of a check's time goes into what the header reads before
# anything else: its first include (the page base, the dialog base) and the Qt
# widget headers. Reading those first from a precompiled header changes
# nothing about what compiles:
# - a header whose first line after "#pragma once" includes P reads P first
#   anyway, so P can come precompiled in front of it;
# - Qt's headers include what they use and read the same in any order, so a
#   Qt header the header includes before anything of its own (directly, or
#   through the first include of its first include, and so on) can come in
#   front too. Most reach <QtWidgets/QWidget>, the bulk of a check.
# A check with its first include precompiled takes a seventh of the time.

add_custom_target(gui_headers_alone)

get_target_property(qt_widget_dirs Qt6::Widgets INTERFACE_INCLUDE_DIRECTORIES)
set(qt_include_flags)
foreach(dir ${qt_widget_dirs})
  list(APPEND qt_include_flags -isystem ${dir})
  if(dir MATCHES "/QtWidgets$")
    set(TAVRIN_QT_WIDGET_HEADERS ${dir})
  endif()
endforeach()

# Whether the Qt header <NAME> of QtWidgets reads <QtWidgets/QWidget> (asked
# of the preprocessor once per build folder).
function(bastrel_reaches_qwidget out name)
  set(${out} FALSE PARENT_SCOPE)
  if(NOT name MATCHES "^[A-Z][A-Za-z]*$" OR NOT EXISTS ${TAVRIN_QT_WIDGET_HEADERS}/${name})
    return()
  endif()
  if(NOT DEFINED TAVRIN_QWIDGET_IN_${name})
    set(probe ${CMAKE_BINARY_DIR}/CMakeFiles/qwidget_probe.cpp)
    file(WRITE ${probe} "#include <${name}>\n")
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -fPIC ${qt_include_flags} -M ${probe}
      OUTPUT_VARIABLE deps ERROR_QUIET RESULT_VARIABLE failed)
    if(NOT failed AND deps MATCHES "/QtWidgets/qwidget\\.h")
      set(reaches TRUE)
    else()
      set(reaches FALSE)
    endif()
    set(TAVRIN_QWIDGET_IN_${name} ${reaches} CACHE INTERNAL "")
  endif()
  set(${out} ${TAVRIN_QWIDGET_IN_${name}} PARENT_SCOPE)
endfunction()

# Every project header by file name, to resolve a quoted include that is not
# next to the including header: the include directories can only find it if
# no other project header has its name.
file(GLOB_RECURSE project_headers ${CMAKE_SOURCE_DIR}/gui/*.h ${CMAKE_SOURCE_DIR}/core/*.h
     ${CMAKE_SOURCE_DIR}/common/*.h ${CMAKE_SOURCE_DIR}/nimbalink/*.h ${CMAKE_SOURCE_DIR}/platform/*.h
     ${CMAKE_SOURCE_DIR}/tools/*.h)
foreach(path ${project_headers})
  get_filename_component(file_name ${path} NAME)
  string(MAKE_C_IDENTIFIER ${file_name} id)
  list(APPEND TAVRIN_HEADER_PATHS_${id} ${path})
endforeach()

# The file an include of NAME (quoted) in HEADER reads, or empty when it is
# not certain which.
function(bastrel_resolve_quoted out header name)
  get_filename_component(folder ${header} DIRECTORY)
  if(EXISTS ${folder}/${name})
    get_filename_component(found ${folder}/${name} ABSOLUTE)
    set(${out} ${found} PARENT_SCOPE)
    return()
  endif()
  get_filename_component(file_name ${name} NAME)
  string(MAKE_C_IDENTIFIER ${file_name} id)
  set(candidates ${TAVRIN_HEADER_PATHS_${id}})
  list(FILTER candidates INCLUDE REGEX "/${name}$")
  list(LENGTH candidates count)
  if(count EQUAL 1)
    set(${out} ${candidates} PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

# What HEADER reads before anything of its own: FIRST_OUT is its first
# include when that is a project header (else empty); WIDGET_OUT is TRUE when
# a Qt header that reads <QtWidgets/QWidget> comes before anything else, in
# the header or along its first project include.
function(bastrel_leading_includes first_out widget_out header)
  set(first "")
  set(widget FALSE)
  set(current ${header})
  set(visited)
  set(at_start TRUE)
  while(current AND NOT current IN_LIST visited)
    list(APPEND visited ${current})
    file(STRINGS ${current} lines LIMIT_COUNT 80)
    set(next "")
    foreach(line ${lines})
      string(STRIP "${line}" line)
      if(line STREQUAL "" OR line MATCHES "^//" OR line STREQUAL "#pragma once")
        continue()
      endif()
      if(line MATCHES "^#include[ ]*<([^>]+)>$")
        set(name ${CMAKE_MATCH_1})
        bastrel_reaches_qwidget(reaches ${name})
        if(reaches)
          set(widget TRUE)
        endif()
        set(at_start FALSE)
        continue()
      endif()
      if(line MATCHES "^#include[ ]*\"([^\"]+)\"$")
        bastrel_resolve_quoted(next ${current} ${CMAKE_MATCH_1})
        if(next AND at_start)
          set(first ${next})
        endif()
      endif()
      break()
    endforeach()
    set(at_start FALSE)
    set(current ${next})
  endwhile()
  set(${first_out} "${first}" PARENT_SCOPE)
  set(${widget_out} ${widget} PARENT_SCOPE)
endfunction()

# The precompiled <QtWidgets/QWidget> every library's widget group shares.
set(qwidget_host_source ${CMAKE_BINARY_DIR}/gui/qwidget_host.cpp)
file(CONFIGURE OUTPUT ${qwidget_host_source}
  CONTENT "// The object library that precompiles <QtWidgets/QWidget> for the header checks.\n")
add_library(gui_headers_alone_qwidget OBJECT ${qwidget_host_source})
target_link_libraries(gui_headers_alone_qwidget PRIVATE Qt6::Widgets)
target_compile_options(gui_headers_alone_qwidget PRIVATE -O0 -g0)
set_target_properties(gui_headers_alone_qwidget PROPERTIES AUTOMOC OFF UNITY_BUILD OFF)
target_precompile_headers(gui_headers_alone_qwidget PRIVATE <QtWidgets/QWidget>)

# One object library CHECK of compile-alone units for HEADERS of the library
# NAME. PCH: a header to precompile in front of each, "qwidget" for the shared
# one, or empty.
function(bastrel_header_units check name pch)
  set(units)
  foreach(header ${ARGN})
    file(RELATIVE_PATH relative ${CMAKE_CURRENT_SOURCE_DIR} ${header})
    set(unit ${CMAKE_CURRENT_BINARY_DIR}/${name}_headers_alone/${relative}.cpp)
    file(CONFIGURE OUTPUT ${unit} CONTENT "#include <${relative}>\n")
    list(APPEND units ${unit})
  endforeach()
  add_library(${check} OBJECT ${units})
  target_link_libraries(${check} PRIVATE ${name})
  target_compile_options(${check} PRIVATE -O0 -g0)
  set_target_properties(${check} PROPERTIES AUTOMOC OFF UNITY_BUILD OFF)
  if(pch STREQUAL "qwidget")
    target_precompile_headers(${check} REUSE_FROM gui_headers_alone_qwidget)
  elseif(pch)
    target_precompile_headers(${check} PRIVATE ${pch})
  endif()
  add_dependencies(gui_headers_alone ${check})
endfunction()

# Checks every header in ARGN of the library NAME. Headers of the library
# that share a first include of ours, four or more (building a precompiled
# header costs about three checks), share that include precompiled; of the
# rest, those that read a Qt widget header first share <QtWidgets/QWidget>;
# the others compile on their own.
function(bastrel_check_headers_alone name)
  set(keys)
  set(widget_group)
  set(alone)
  foreach(header ${ARGN})
    bastrel_leading_includes(first widget ${header})
    set(widget_${header} ${widget})
    if(first)
      string(MD5 key "${first}")
      if(NOT key IN_LIST keys)
        list(APPEND keys ${key})
        set(first_${key} "${first}")
        set(group_${key})
      endif()
      list(APPEND group_${key} ${header})
    elseif(widget)
      list(APPEND widget_group ${header})
    else()
      list(APPEND alone ${header})
    endif()
  endforeach()
  set(index 0)
  foreach(key ${keys})
    list(LENGTH group_${key} size)
    if(size LESS 4)
      foreach(header ${group_${key}})
        if(widget_${header})
          list(APPEND widget_group ${header})
        else()
          list(APPEND alone ${header})
        endif()
      endforeach()
    else()
      math(EXPR index "${index} + 1")
      bastrel_header_units(${name}_headers_alone_${index} ${name} "${first_${key}}" ${group_${key}})
    endif()
  endforeach()
  if(widget_group)
    bastrel_header_units(${name}_headers_alone_widgets ${name} qwidget ${widget_group})
  endif()
  if(alone)
    bastrel_header_units(${name}_headers_alone ${name} "" ${alone})
  endif()
endfunction()
