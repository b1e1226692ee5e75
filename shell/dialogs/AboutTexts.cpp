// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include "AboutTexts.h"

#include <QtGlobal>

#include "ProgramVersion.h"

#define TAVORIN_TEXT(x) #x
#define TAVORIN_NUMBER(x) TAVORIN_TEXT(x)

namespace tavorin {

namespace {

// Filled in by the compiler that builds this file and the Qt headers it builds against.
#if defined(__clang__)
constexpr char kCompiler[] = "Clang " TAVORIN_NUMBER(__clang_major__) "." TAVORIN_NUMBER(
    __clang_minor__) "." TAVORIN_NUMBER(__clang_patchlevel__);
#elif defined(__GNUC__)
constexpr char kCompiler[] = "GCC " TAVORIN_NUMBER(__GNUC__) "." TAVORIN_NUMBER(
    __GNUC_MINOR__) "." TAVORIN_NUMBER(__GNUC_PATCHLEVEL__);
#else
constexpr char kCompiler[] = "C++ compiler";
#endif

// Two English lines, then Korean ones; every line fits the memo's width at 10 points.
constexpr char kBirthdayNote[] =
    "It's my birthday today!\n"
    "Thank you for coming.\n"
    "\n"
    "오늘은 4월 22일,\n"
    "제 생일입니다.\n"
    "\n"
    "이 작은 시계를\n"
    "켜 두신 분께\n"
    "고마운 마음을\n"
    "전하고 싶어요.\n"
    "\n"
    "일 년에 딱 하루,\n"
    "시계 옆 창문이\n"
    "조금 넓어지고\n"
    "작은 친구가\n"
    "손을 흔듭니다.\n"
    "\n"
    "생일 모자를 쓴\n"
    "저 친구는\n"
    "사실 저랍니다.\n"
    "\n"
    "카운트다운을\n"
    "돌려 보셨나요?\n"
    "마지막 일 분은\n"
    "늘 두근거리죠.\n"
    "\n"
    "오늘 하루도\n"
    "바쁘게 흘러가겠지만\n"
    "잠깐 쉬어 가세요.\n"
    "\n"
    "케이크 한 조각,\n"
    "따뜻한 차 한 잔,\n"
    "좋아하는 노래 한 곡.\n"
    "\n"
    "내년 이맘때에도\n"
    "이 창이 열리면\n"
    "또 만나요.\n"
    "\n"
    "고맙습니다.\n"
    "- DORVAL";

}  // namespace

QString AboutNameLine() {
  return QString::fromUtf8("ZOTA 시계 버전 ") + QString::fromUtf8(kProgramVersion);
}

QString BuildToolLine() {
  return QString::fromUtf8(kCompiler) + QString::fromUtf8(" · Qt ") +
         QString::fromUtf8(QT_VERSION_STR);
}

QString BirthdayNote() {
  return QString::fromUtf8(kBirthdayNote);
}

}  // namespace tavorin
