// TreeDump writes a node tree as text, one node a line, indented two spaces
// a level, in drawing order:
//   Sprite tag=3 z=1 pos=(640.0,960.0) world=(640.0,960.0) visible=1 picture=title-hd.png
//   Label tag=-1 z=0 pos=(10.0,20.0) world=(650.0,980.0) visible=1 text="Hello"
// pos is the position in the parent, world the anchor point in design
// coordinates.
// A transition lists the scene coming in under it.
#pragma once

#include <string>

namespace engine {
class Node;
}

namespace host {

std::string dumpTree(engine::Node* root);
// Writes the dump through a temporary file and a rename; false, with a log
// line, on failure.
bool writeTreeDump(engine::Node* root, const std::string& path);

}  // namespace host
