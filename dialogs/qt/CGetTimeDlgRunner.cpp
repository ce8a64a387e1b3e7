/*
 * Creates a new window over parent_ for each request and returns its outcome.
 */
#include "dialogs/qt/CGetTimeDlgRunner.h"

#include "dialogs/qt/CGetTimeDlg.h"

namespace mrv {

bool CGetTimeDlgRunner::RunGetTime(const GetTimeInputs& inputs, int64_t& index) {
    CGetTimeDlg window(inputs, parent_);
    return window.Execute(index);
}

} // namespace mrv
