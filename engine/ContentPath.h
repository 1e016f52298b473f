#pragma once
#include <string>

namespace eng {

// The folder holding the authored content (art, templates, data assets). `--content DIR`
// sets it; otherwise a "content" folder next to the executable wins when there is one
// (installed builds), else the source tree's content folder (development builds).
const std::string& ContentPath();
// Error messages name files as "content/<path>" unless the folder is given under a name of
// its own: `--content DIR` shows DIR, so the errors point at the files the user named.
void SetContentPath(std::string dir, std::string shownAs = "content");
const std::string& ContentShownAs();

}  // namespace eng
