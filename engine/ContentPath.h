#pragma once
#include <string>

namespace eng {

// The folder holding the authored content (art, templates, data assets). `--content DIR`
// sets it; otherwise a "content" folder next to the executable wins when there is one
// (installed builds), else the source tree's content folder (development builds).
const std::string& ContentPath();
void SetContentPath(std::string dir);

}  // namespace eng
