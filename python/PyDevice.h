/*
 * Lets the module's initialiser register the device types and search.
 */
#pragma once
#include <pybind11/pybind11.h>

namespace mrv::py {

void BindDevice(pybind11::module_& m);

} // namespace mrv::py
