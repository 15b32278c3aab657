// TreeDump writes a node tree as text, one node a line, indented two spaces
// a level, in drawing order:
//   Sprite tag=3 z=1 pos=(640.0,960.0) world=(640.0,960.0) size=(200.0,100.0) box=(540.0,910.0,200.0,100.0) visible=1 opacity=255 picture=title-hd.png
//   Sprite tag=-1 z=0 pos=(5.0,5.0) world=(45.0,45.0) size=(80.0,80.0) box=(5.0,5.0,80.0,80.0) visible=1 opacity=128 picture=icon1-hd.png frame=icon1055.png
//   MenuItemImage tag=2 z=0 pos=(570.0,405.7) world=(570.0,405.7) size=(70.0,70.0) box=(535.0,370.7,70.0,70.0) visible=1 opacity=255 enabled=0
//   Label tag=-1 z=0 pos=(10.0,20.0) world=(650.0,980.0) size=(80.0,30.0) box=(610.0,965.0,80.0,30.0) visible=1 opacity=255 text="Hello"
// pos is the position in the parent, world the anchor point, size the
// content size, and box (x, y, width, height) the rectangle the node covers
// on screen: all in design coordinates, the ones taps use (origin
// bottom-left), so a button's centre is box x + width / 2, y + height / 2.
// opacity is the node's own (0 to 255); a menu item says whether a tap on
// it does anything (enabled); a sprite showing a frame of a sheet names the
// frame after the sheet's picture.
// A transition lists the scene coming in under it. Message boxes waiting
// for the player follow the tree, the one on show first:
//   MessageBox shown=1 size=(1024.0,420.0) box=(128.0,750.0,1024.0,420.0) button=(128.0,750.0,1024.0,150.0) title="Gift" text="..."
#pragma once

#include <string>

#include "engine/platform/MessageBox.h"
#include "engine/render/AlertPainter.h"

namespace engine {
class Node;
}

namespace host {

std::string dumpTree(engine::Node* root);
// One message box's line, with its line end.
std::string describeMessageBox(const engine::MessageBoxRecord& box, const engine::AlertLayout& layout, bool onShow);
// Writes the dump, then `trailer`, through a temporary file and a rename;
// false on failure (the caller says so).
bool writeTreeDump(engine::Node* root, const std::string& path, const std::string& trailer = "");

}  // namespace host
