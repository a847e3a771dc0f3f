# SPDX-License-Identifier: GPL-3.0-or-later
# Debian's hardening flags (dpkg-buildflags with hardening=+all: fortified
# functions, stack protector, read-only relocations, immediate binding) for an
# optimised build. The optimisation and debug flags stay CMake's own, and a
# debug, sanitizer or fuzzing build takes none: fortify needs optimisation and
# would only warn there.
option(HOKOMICHI_HARDENING "Build with Debian's hardening flags (dpkg-buildflags)" ON)

function(hk_dpkg_buildflags kind out)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all ${HK_DPKG_BUILDFLAGS} --get ${kind}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  set(${out} ${flags} PARENT_SCOPE)
endfunction()

string(TOUPPER "${CMAKE_BUILD_TYPE}" hk_build_type)
if(HOKOMICHI_HARDENING AND NOT HOKOMICHI_SANITIZE AND NOT HOKOMICHI_FUZZ
   AND hk_build_type MATCHES "^(RELEASE|RELWITHDEBINFO|MINSIZEREL)$")
  find_program(HK_DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)
  hk_dpkg_buildflags(CPPFLAGS hk_cppflags)
  hk_dpkg_buildflags(CXXFLAGS hk_cxxflags)
  hk_dpkg_buildflags(LDFLAGS hk_ldflags)
  # Only what hardens: the optimisation level, debug information and path maps
  # are the build type's.
  list(FILTER hk_cxxflags INCLUDE REGEX "^-(fstack-|fcf-|Wformat|Werror=format)")
  add_compile_options(${hk_cppflags} ${hk_cxxflags})
  add_link_options(${hk_ldflags})
  list(JOIN hk_cppflags " " cpp)
  list(JOIN hk_cxxflags " " cxx)
  list(JOIN hk_ldflags " " ld)
  message(STATUS "Hardening: ${cpp} ${cxx} ${ld}")
endif()
