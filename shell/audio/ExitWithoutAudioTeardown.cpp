/*
 * Flushes buffered C output first, since _Exit skips it, then ends the process.
 */
#include "ExitWithoutAudioTeardown.h"

#include <cstdio>
#include <cstdlib>

namespace tavorin {

void ExitWithoutAudioTeardown(int status) {
  std::fflush(nullptr);
  std::_Exit(status);
}

}  // namespace tavorin
