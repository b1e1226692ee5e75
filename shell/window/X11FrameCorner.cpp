/*
 * Finds where the window manager put the outer corner of a window's frame by asking the X server
 * on Qt's connection. It checks WM_STATE first, then walks parents up from the client window to
 * the root's child, and reads that window's geometry.
 */
#include "X11FrameCorner.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWindow>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace tavorin {

namespace {

template <typename Reply>
std::unique_ptr<Reply, decltype(&std::free)> Owned(Reply* reply) {
  return {reply, &std::free};
}

xcb_connection_t* X11Connection() {
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 != nullptr ? x11->connection() : nullptr;
}

// Whether the window manager has taken the window in and shown it: ICCCM's WM_STATE, which it
// sets on the window, says NormalState.
bool ShownByWindowManager(xcb_connection_t* connection, xcb_window_t window) {
  constexpr std::string_view kName = "WM_STATE";
  const auto atom = Owned(xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 1, kName.size(), kName.data()), nullptr));
  // With only_if_exists set to 1, a missing WM_STATE atom means no window manager ever set it, so
  // the window counts as not shown.
  if (!atom || atom->atom == XCB_ATOM_NONE) return false;
  const auto state = Owned(xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, window, atom->atom, atom->atom, 0, 1), nullptr));
  constexpr std::uint32_t kNormalState = 1;
  // The state is the property's first 32-bit word; a shorter value, or any other format, counts as
  // not shown.
  return state && state->format == 32 && xcb_get_property_value_length(state.get()) >= 4 &&
         *static_cast<const std::uint32_t*>(xcb_get_property_value(state.get())) == kNormalState;
}

}  // namespace

bool OnX11() {
  return X11Connection() != nullptr;
}

std::optional<QPoint> X11FrameCorner(const QWindow& window) {
  xcb_connection_t* connection = X11Connection();
  if (connection == nullptr || window.handle() == nullptr) return std::nullopt;
  auto outermost = static_cast<xcb_window_t>(window.winId());
  if (!ShownByWindowManager(connection, outermost)) return std::nullopt;
  // Up the window tree to the child of the root: the frame.
  for (;;) {
    const auto tree =
        Owned(xcb_query_tree_reply(connection, xcb_query_tree(connection, outermost), nullptr));
    if (!tree) return std::nullopt;
    // The loop stops at the child of the root; a window without a frame is its own outermost
    // window.
    if (tree->parent == tree->root || tree->parent == XCB_NONE) break;
    outermost = tree->parent;
  }
  const auto geometry =
      Owned(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, outermost), nullptr));
  if (!geometry) return std::nullopt;
  // The outermost window's parent is the root, so its x and y are screen coordinates.
  return QPoint(geometry->x, geometry->y);
}

}  // namespace tavorin
