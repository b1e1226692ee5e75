// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

namespace tavorin {

// The About box's lines, the same in both menu languages. The maker's personal lines are plainly
// made up: an e-mail address at example.org and a telephone number from a range kept for fiction.
inline constexpr char kAboutMakerLine[] = "제작:DORVAL";
inline constexpr char kAboutMailLine[] = "dorval@example.org";
inline constexpr char kAboutDateLine[] = "2026/12/17";
inline constexpr char kAboutRightsLine[] = "Copyright (C) 2026 DORVAL";
inline constexpr char kAboutPhoneLine[] = "Tel. +44 20 7946 0422";
inline constexpr char kAboutAffiliationLine[] = "가상대학교 예시공학과 19학번";

// "ZOTA 시계 버전 " and the program's version.
QString AboutNameLine();

// The compiler and the Qt version this program was built with, for example
// "GCC 12.2.0 · Qt 6.4.2".
QString BuildToolLine();

// The note shown on the birthday, one line per line of the memo.
QString BirthdayNote();

}  // namespace tavorin
