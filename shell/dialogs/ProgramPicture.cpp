// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include "ProgramPicture.h"

#include <cstddef>

extern const unsigned char kProgramPicturePng[];
extern const std::size_t kProgramPicturePngSize;

namespace tavorin {

QImage ProgramPicture() {
  return QImage::fromData(kProgramPicturePng, static_cast<int>(kProgramPicturePngSize), "PNG");
}

}  // namespace tavorin
