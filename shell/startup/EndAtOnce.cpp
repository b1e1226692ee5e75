// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include "EndAtOnce.h"

#include <unistd.h>

// GCC names AddressSanitizer with a macro of its own, Clang as a feature.
#if defined(__SANITIZE_ADDRESS__)
#define TAVORIN_CHECKS_LEAKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TAVORIN_CHECKS_LEAKS 1
#endif
#endif

#ifdef TAVORIN_CHECKS_LEAKS
#include <sanitizer/lsan_interface.h>
#endif

namespace tavorin {

void EndAtOnce(int status) {
#ifdef TAVORIN_CHECKS_LEAKS
  // The leak check of a normal end runs from an exit handler, which _exit skips.
  __lsan_do_leak_check();
#endif
  ::_exit(status);
}

}  // namespace tavorin
