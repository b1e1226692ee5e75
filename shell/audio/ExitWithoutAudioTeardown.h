#pragma once

namespace tavorin {

// Ends the process with `status` once its work is done, without running the destructors of the
// sound service. Qt 6.4's PulseAudio engine disconnects from the server at exit without holding
// the lock of its own main loop thread; when the server is still talking (a stream just stopped)
// libpulse then aborts ("Assertion 'pd' failed"). The kernel closes the connection cleanly
// instead, and whatever still plays stops with it.
[[noreturn]] void ExitWithoutAudioTeardown(int status);

}  // namespace tavorin
