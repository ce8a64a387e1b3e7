#pragma once
#include <cstdint>
#include <string>

namespace mrv {

// Dialog-bar fields the plot writes its read-outs into.
enum ReadoutField : int32_t {
    kReadoutCursorTime = 1005,
    kReadoutCursorVolts = 1006,
    kReadoutMouseInterval = 1007,
    kReadoutTotalTime = 1008,
    kReadoutSamplingTime = 1009,
    kReadoutMarkTime = 1011,
    kReadoutMarkVolts = 1012,
    kReadoutMarkInterval = 1013,
};

// Where the read-out texts go; the main window's dialog bar implements it.
class ReadoutSink {
public:
    virtual ~ReadoutSink() = default;
    virtual void SetReadoutText(int32_t fieldId, const std::string& text) = 0;
};

} // namespace mrv
