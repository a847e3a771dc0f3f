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

# A static library of this tree: its sources, its exported headers. Qt's headers
# are most of what each file parses: they are parsed once per library.
function(hk_add_library target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "WIDGETS" "" "")
  add_library(${target} STATIC ${arg_UNPARSED_ARGUMENTS})
  hk_export_headers(${target})
  if(NOT HOKOMICHI_PCH)
    return()
  endif()
  if(arg_WIDGETS)
    target_precompile_headers(${target} PRIVATE <QString> <QObject> <QWidget> <QLineEdit> <QLabel> <QPushButton>)
  else()
    target_precompile_headers(${target} PRIVATE <QString> <QObject> <QDate>)
  endif()
endfunction()

# Each test target parses GoogleTest and Qt's widget and test headers once.
function(hk_precompile_test_headers target)
  if(NOT HOKOMICHI_PCH)
    return()
  endif()
  target_precompile_headers(${target} PRIVATE
    <gtest/gtest.h> <QTest> <QApplication> <QLineEdit> <QPushButton> <QLabel> <QString> <QDir> <QFile>)
endfunction()
