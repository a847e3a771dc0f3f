# SPDX-License-Identifier: GPL-3.0-or-later
# Each library exports only its own headers, under their path from the top of the
# tree ("store/table.h"): the build links them into an include folder of the
# library's own. A file can then include only what its target links, so a
# dependency that skips a layer fails to compile instead of creeping in.
function(hk_export_headers target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "PRIVATE" "" "")
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root}/${folder})
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(header IN LISTS headers)
    get_filename_component(name ${header} NAME)
    file(CREATE_LINK ${header} ${root}/${folder}/${name} SYMBOLIC)
  endforeach()
  if(arg_PRIVATE)
    target_include_directories(${target} PRIVATE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()

# The first target of a kind precompiles its headers; the later ones of that kind,
# built with the same flags, reuse them (a mismatch fails the build: -Winvalid-pch
# with -Werror). One header set of each kind is then parsed once per build.
function(hk_precompile_headers target kind)
  get_property(first GLOBAL PROPERTY HK_PCH_${kind})
  if(first)
    target_precompile_headers(${target} REUSE_FROM ${first})
  else()
    target_precompile_headers(${target} PRIVATE ${ARGN})
    set_property(GLOBAL PROPERTY HK_PCH_${kind} ${target})
  endif()
endfunction()

# A static library of this tree: its sources, its exported headers. Qt's headers
# are most of what each file parses: they are parsed once per build.
function(hk_add_library target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "WIDGETS" "" "")
  add_library(${target} STATIC ${arg_UNPARSED_ARGUMENTS})
  hk_export_headers(${target})
  if(NOT HOKOMICHI_PCH)
    return()
  endif()
  if(arg_WIDGETS)
    hk_precompile_headers(${target} WIDGETS <QString> <QObject> <QWidget> <QLineEdit> <QLabel> <QPushButton>)
  else()
    hk_precompile_headers(${target} CORE <QString> <QObject> <QDate>)
  endif()
endfunction()

# The test targets parse GoogleTest and Qt's widget and test headers once per
# kind: those with a Qt module that changes what QTest declares (Network) name a
# kind of their own.
function(hk_precompile_test_headers target)
  if(NOT HOKOMICHI_PCH)
    return()
  endif()
  set(kind TESTS)
  if(ARGC GREATER 1)
    set(kind ${ARGV1})
  endif()
  hk_precompile_headers(${target} ${kind}
    <gtest/gtest.h> <QTest> <QApplication> <QLineEdit> <QPushButton> <QLabel> <QString> <QDir> <QFile>)
endfunction()
