#include "editor/grab/x11_windows.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string_view>

namespace {

// How deep below the root a client window may lie: window managers put a client into a
// frame, some into a frame inside a frame.
constexpr int MaxDepth = 4;

template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

// The reply to Cookie; null on an error (a window gone meanwhile), which is dropped
// rather than left for the connection's owner among its events.
template <typename Reply, typename Cookie>
ReplyPtr<Reply> Take(Reply* (*Read)(xcb_connection_t*, Cookie, xcb_generic_error_t**),
                     xcb_connection_t* C, Cookie K) {
  xcb_generic_error_t* error = nullptr;
  Reply* reply = Read(C, K, &error);
  std::free(error);
  return ReplyPtr<Reply>(reply, &std::free);
}

struct Atoms {
  xcb_atom_t ClientList = XCB_ATOM_NONE;
  xcb_atom_t FrameExtents = XCB_ATOM_NONE;
  xcb_atom_t State = XCB_ATOM_NONE;
  xcb_atom_t MaximizedVert = XCB_ATOM_NONE;
  xcb_atom_t MaximizedHorz = XCB_ATOM_NONE;
};

// The atoms that exist on the server; an atom no client has made is NONE, and no window
// can carry it.
Atoms InternAtoms(xcb_connection_t* C) {
  static constexpr std::string_view names[] = {"_NET_CLIENT_LIST", "_NET_FRAME_EXTENTS",
                                               "_NET_WM_STATE", "_NET_WM_STATE_MAXIMIZED_VERT",
                                               "_NET_WM_STATE_MAXIMIZED_HORZ"};
  xcb_intern_atom_cookie_t cookies[std::size(names)];
  for (std::size_t i = 0; i < std::size(names); ++i)
    cookies[i] = xcb_intern_atom(C, 1, std::uint16_t(names[i].size()), names[i].data());
  xcb_atom_t found[std::size(names)];
  for (std::size_t i = 0; i < std::size(names); ++i) {
    auto reply = Take(xcb_intern_atom_reply, C, cookies[i]);
    found[i] = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
  }
  return {found[0], found[1], found[2], found[3], found[4]};
}

// A request for W's Property of Type; none for a property the server has no atom for.
std::optional<xcb_get_property_cookie_t> AskProperty(xcb_connection_t* C, xcb_window_t W,
                                                     xcb_atom_t Property, xcb_atom_t Type) {
  if (Property == XCB_ATOM_NONE) return std::nullopt;
  return xcb_get_property(C, 0, W, Property, Type, 0, 4096);
}

// The property's values, each of Value's size; none when it is missing or of another format.
template <typename Value>
std::vector<Value> PropertyValues(xcb_connection_t* C,
                                  std::optional<xcb_get_property_cookie_t> Cookie) {
  if (!Cookie) return {};
  auto reply = Take(xcb_get_property_reply, C, *Cookie);
  if (!reply || reply->format != 8 * sizeof(Value)) return {};
  const auto* data = static_cast<const Value*>(xcb_get_property_value(reply.get()));
  return std::vector<Value>(data,
                            data + xcb_get_property_value_length(reply.get()) / sizeof(Value));
}

std::vector<xcb_window_t> Children(xcb_connection_t* C, xcb_query_tree_cookie_t Cookie) {
  auto reply = Take(xcb_query_tree_reply, C, Cookie);
  if (!reply) return {};
  const xcb_window_t* data = xcb_query_tree_children(reply.get());
  return std::vector<xcb_window_t>(data, data + xcb_query_tree_children_length(reply.get()));
}

// The windows below Root that carry a class name: the clients, looked for level by level.
std::vector<xcb_window_t> ClientsInTree(xcb_connection_t* C, xcb_window_t Root) {
  std::vector<xcb_window_t> clients;
  std::vector<xcb_window_t> level = Children(C, xcb_query_tree(C, Root));
  for (int depth = 1; depth <= MaxDepth && !level.empty(); ++depth) {
    std::vector<std::optional<xcb_get_property_cookie_t>> classes;
    for (xcb_window_t w : level)
      classes.push_back(AskProperty(C, w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING));
    std::vector<xcb_window_t> look_into;
    for (std::size_t i = 0; i < level.size(); ++i) {
      if (!PropertyValues<char>(C, classes[i]).empty()) {
        clients.push_back(level[i]);
      } else {
        look_into.push_back(level[i]);
      }
    }
    std::vector<xcb_query_tree_cookie_t> trees;
    for (xcb_window_t w : look_into) trees.push_back(xcb_query_tree(C, w));
    level.clear();
    for (const auto& cookie : trees) {
      const std::vector<xcb_window_t> children = Children(C, cookie);
      level.insert(level.end(), children.begin(), children.end());
    }
  }
  return clients;
}

// The ancestor of W that is a child of Root; 0 when W is gone.
xcb_window_t TopLevelOf(xcb_connection_t* C, xcb_window_t Root, xcb_window_t W) {
  for (int depth = 0; depth <= MaxDepth + 4; ++depth) {
    auto reply = Take(xcb_query_tree_reply, C, xcb_query_tree(C, W));
    if (!reply) return 0;
    if (reply->parent == Root || reply->parent == XCB_WINDOW_NONE) return W;
    W = reply->parent;
  }
  return W;
}

bool Contains(const std::vector<xcb_atom_t>& Atoms, xcb_atom_t A) {
  for (xcb_atom_t a : Atoms)
    if (a == A) return true;
  return false;
}

}  // namespace

std::vector<FoundWindow> FindCompanionWindows(xcb_connection_t* Connection, std::uint32_t Root) {
  xcb_connection_t* c = Connection;
  const Atoms atoms = InternAtoms(c);
  std::vector<xcb_window_t> clients;
  if (atoms.ClientList != XCB_ATOM_NONE)
    clients =
        PropertyValues<xcb_window_t>(c, AskProperty(c, Root, atoms.ClientList, XCB_ATOM_WINDOW));
  if (clients.empty()) clients = ClientsInTree(c, Root);

  struct Asked {
    xcb_window_t Window;
    std::optional<xcb_get_property_cookie_t> Class;
    xcb_get_window_attributes_cookie_t Attributes;
    xcb_get_geometry_cookie_t Geometry;
    xcb_translate_coordinates_cookie_t Origin;
    std::optional<xcb_get_property_cookie_t> Extents;
    std::optional<xcb_get_property_cookie_t> State;
  };
  std::vector<Asked> asked;
  for (xcb_window_t w : clients) {
    asked.push_back({w, AskProperty(c, w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING),
                     xcb_get_window_attributes(c, w), xcb_get_geometry(c, w),
                     xcb_translate_coordinates(c, w, Root, 0, 0),
                     AskProperty(c, w, atoms.FrameExtents, XCB_ATOM_CARDINAL),
                     AskProperty(c, w, atoms.State, XCB_ATOM_ATOM)});
  }

  std::vector<FoundWindow> found;
  for (const Asked& a : asked) {
    const std::vector<char> wmClass = PropertyValues<char>(c, a.Class);
    auto attributes = Take(xcb_get_window_attributes_reply, c, a.Attributes);
    auto geometry = Take(xcb_get_geometry_reply, c, a.Geometry);
    auto origin = Take(xcb_translate_coordinates_reply, c, a.Origin);
    const auto extents = PropertyValues<std::uint32_t>(c, a.Extents);
    const auto state = PropertyValues<xcb_atom_t>(c, a.State);
    if (!attributes || !geometry || !origin) continue;
    if (!IsCompanionClass(std::string_view(wmClass.data(), wmClass.size()))) continue;
    if (attributes->map_state != XCB_MAP_STATE_VIEWABLE || attributes->override_redirect) continue;
    FoundWindow w;
    w.Id = a.Window;
    w.Client = {origin->dst_x, origin->dst_y, geometry->width, geometry->height};
    w.Frame = FrameExtentsFrom(extents);
    w.Maximized = atoms.MaximizedVert != XCB_ATOM_NONE && Contains(state, atoms.MaximizedVert) &&
                  Contains(state, atoms.MaximizedHorz);
    found.push_back(w);
  }
  for (FoundWindow& w : found) w.TopLevel = TopLevelOf(c, Root, w.Id);
  return found;
}

std::uint32_t TopLevelUnderPointer(xcb_connection_t* Connection, std::uint32_t Root) {
  auto reply = Take(xcb_query_pointer_reply, Connection, xcb_query_pointer(Connection, Root));
  if (!reply || !reply->same_screen) return 0;
  return reply->child;
}
