// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QImage>

namespace tavorin {

// The program's 47x40 picture, built into the program (drawn by
// tools/generate_program_picture.py).
QImage ProgramPicture();

}  // namespace tavorin
