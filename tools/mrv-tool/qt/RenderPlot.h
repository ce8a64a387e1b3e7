#pragma once
#include <string>
#include <vector>

namespace mrv::tool {

// "render FILE OUT [--format png|svg|pdf] [--size WxH] [--header] [--scale R]" with the words after
// "render"; the exit code.
int RunRender(const std::vector<std::string>& args);

} // namespace mrv::tool
