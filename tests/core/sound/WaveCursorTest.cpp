// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include "WaveCursor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace tavorin {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Five distinct bytes, so each read shows where in the sound the cursor stood.
const Bytes kSound = {1, 2, 3, 4, 5};

// Read fills as much of the buffer as it can and returns the count; a looped cursor wraps to the
// start, a one-shot stops short at the end and then delivers nothing.
TEST(WaveCursor, LoopsWithoutAGapAndOneShotsStopAtTheirEnd) {
  const struct {
    const char* name;
    bool looped;
    std::vector<std::size_t> reads;  // sizes asked for, in turn
    std::vector<Bytes> expected;     // what each read delivers
  } cases[] = {
      {"loop across its end", true, {3, 3, 3}, {{1, 2, 3}, {4, 5, 1}, {2, 3, 4}}},
      {"loop ending exactly", true, {5, 2}, {{1, 2, 3, 4, 5}, {1, 2}}},
      {"loop longer than the sound", true, {12}, {{1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 1, 2}}},
      {"one-shot", false, {3, 3, 3}, {{1, 2, 3}, {4, 5}, {}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WaveCursor cursor(kSound, c.looped);
    for (std::size_t i = 0; i < c.reads.size(); ++i) {
      // The buffer is sized to the request, then cut to what Read delivered.
      Bytes out(c.reads[i], 0);
      out.resize(cursor.Read(out));
      EXPECT_EQ(out, c.expected[i]) << "read " << i;
      // Remaining is zero exactly when a one-shot read came up short; a looped cursor never
      // reports zero, not even after a read that ended at the sound's last byte.
      EXPECT_EQ(cursor.Remaining() == 0, !c.looped && out.size() < c.reads[i]) << "read " << i;
    }
  }
}

TEST(WaveCursor, RewindStartsAgainFromTheFirstSample) {
  WaveCursor cursor(kSound, false);
  Bytes out(5, 0);
  cursor.Read(out);
  cursor.Rewind();
  Bytes again(2, 0);
  EXPECT_EQ(cursor.Read(again), 2u);
  EXPECT_EQ(again, (Bytes{1, 2}));
  // Rewound and two bytes read, three of the five remain.
  EXPECT_EQ(cursor.Remaining(), 3u);
}

}  // namespace
}  // namespace tavorin
