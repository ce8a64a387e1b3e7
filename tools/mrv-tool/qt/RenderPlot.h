#pragma once
#include <string>
#include <vector>

namespace mrv::tool {

// "render FILE OUT.png [--size WxH]" with the words after "render"; the exit code.
int RunRender(const std::vector<std::string>& args);

} // namespace mrv::tool
