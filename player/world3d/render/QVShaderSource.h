#pragma once

#include <string>

// The text of a shader source under "shaders/" with its "#pragma include "
// lines (at the text's start or right after a line feed) replaced by the named
// files' texts, nested includes too. A missing include, a name with ".." or an
// absolute one stays as written; nesting stops at 16 levels. An unreadable
// file gives an empty text.
std::string loadShaderSource(const std::string& path);
