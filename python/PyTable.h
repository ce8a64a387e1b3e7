/*
 * Lets the module's initialiser register the text table type and reader.
 */
#pragma once
#include <pybind11/pybind11.h>

namespace mrv::py {

void BindTable(pybind11::module_& m);

} // namespace mrv::py
