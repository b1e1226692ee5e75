// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

namespace tavorin {

// When the connection to the X server breaks (the server ended or was killed), ends the program
// at once with status 1 and one line on the error output, and writes nothing to win.ini. Qt would
// end the process with exit(), whose destructors would run under a window that is gone. Does
// nothing on other window systems. Call once, after the application object exists.
void EndAtOnceWhenTheDisplayIsLost();

}  // namespace tavorin
