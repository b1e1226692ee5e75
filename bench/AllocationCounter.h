// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>

namespace tavorin {

// Calls of the global operator new so far in this program (the benchmark binary replaces it).
std::uint64_t AllocationCount();

}  // namespace tavorin
