# SPDX-FileCopyrightText: 2026 The tavorin clock developers
# SPDX-License-Identifier: MIT

# Warnings on the project's own targets only (never on generated or third-party code). They stop
# the build only when CMAKE_COMPILE_WARNING_AS_ERROR is on (./test and CI): a newer compiler's new
# warning, or a false one at another optimisation level, must not break a user's or packager's build.
function(tavorin_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()
