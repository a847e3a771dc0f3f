# SPDX-License-Identifier: GPL-3.0-or-later
# Copies the supplied store beside the program only when none is there: an existing
# store holds the user's diary and is never replaced by a build.
if(NOT EXISTS "${TARGET}")
  file(COPY_FILE "${SOURCE}" "${TARGET}.partial")
  file(RENAME "${TARGET}.partial" "${TARGET}")
endif()
