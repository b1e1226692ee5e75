// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include "PlatformChoice.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

#include "ProgramVersion.h"
#include "WholeScale.h"

namespace tavorin {
namespace {

bool IsSet(const char* value) {
  return value && *value;
}

void MakeScaleWhole(const char* variable) {
  const QByteArray value = qgetenv(variable);
  if (!value.isEmpty())
    qputenv(variable, QByteArray::fromStdString(WholeScaleFactors(value.toStdString())));
}

}  // namespace

std::string ChoosePlatform(const char* qpaPlatform, const char* display,
                           const char* waylandDisplay) {
  if (IsSet(qpaPlatform)) return {};
  // Should the X display be gone (XWayland stopped), Qt goes on to Wayland rather than fail.
  if (IsSet(display)) return IsSet(waylandDisplay) ? "xcb;wayland" : "xcb";
  if (IsSet(waylandDisplay)) return "wayland";
  return {};
}

void PrepareWindowSystem() {
  const std::string platform = ChoosePlatform(
      std::getenv("QT_QPA_PLATFORM"), std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"));
  if (!platform.empty()) qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(platform));

  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
  // Qt rounds the factor it gets from the screen, not the ones the user sets.
  MakeScaleWhole("QT_SCALE_FACTOR");
  MakeScaleWhole("QT_SCREEN_SCALE_FACTORS");
}

void NoticeWaylandPlacement() {
  if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
    std::fprintf(stderr, "%s: running on Wayland: place and stacking are left to the compositor\n",
                 kProgramName);
}

}  // namespace tavorin
