#pragma once

namespace tavorin {

// The program's name as the desktop shows it, and the caption of its error boxes.
inline constexpr char kApplicationTitle[] = "tavorin clock 1.00";

}  // namespace tavorin
