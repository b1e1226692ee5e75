// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include "ProgramIcon.h"

#include <QImage>
#include <QPixmap>
#include <cstddef>

// Builds the program's icon from PNG images linked into the program as byte arrays with their
// lengths: the macro declares each array and its length, and ProgramIcon decodes each image into
// one pixmap of the icon, smallest first.
#define TAVORIN_ICON(size)                         \
  extern const unsigned char kProgramIcon##size[]; \
  extern const std::size_t kProgramIcon##size##Size;
TAVORIN_ICON(16)
TAVORIN_ICON(24)
TAVORIN_ICON(32)
TAVORIN_ICON(48)
TAVORIN_ICON(64)
TAVORIN_ICON(128)
#undef TAVORIN_ICON

namespace tavorin {

QIcon ProgramIcon() {
  const struct {
    const unsigned char* png;
    std::size_t size;
  } sizes[] = {
      {kProgramIcon16, kProgramIcon16Size}, {kProgramIcon24, kProgramIcon24Size},
      {kProgramIcon32, kProgramIcon32Size}, {kProgramIcon48, kProgramIcon48Size},
      {kProgramIcon64, kProgramIcon64Size}, {kProgramIcon128, kProgramIcon128Size},
  };
  QIcon icon;
  // An image that fails to decode gives a null pixmap, which addPixmap ignores.
  for (const auto& s : sizes)
    icon.addPixmap(QPixmap::fromImage(QImage::fromData(s.png, static_cast<int>(s.size), "PNG")));
  return icon;
}

}  // namespace tavorin
