/*
 * Builds the six-byte register frames and runs each as one exchange, with register reads and
 * writes both going through SendCommand, so a reply is checked before its value is used.
 */
#include "device/CommandFrame.h"

#include "device/LinkFailure.h"

namespace mrv {

CommandFrame MakeWriteFrame(uint8_t reg, uint16_t value) {
    // The value goes low byte first: 256 for register 6 becomes D2 00 06 00 01 2D.
    return {kWriteStart, 0x00, reg, static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
            kWriteEnd};
}

CommandFrame MakeReadFrame(uint8_t reg) {
    return {kReadStart, 0x00, reg, 0x00, 0x00, kReadEnd};
}

LinkResult SendCommand(DeviceHandle handle, const CommandFrame& command, ReplyFrame& reply) {
    const LinkResult result = TransferBytes(handle, command.data(), kFrameSize, reply.data(),
                                            static_cast<uint32_t>(reply.size()));
    if (result != LINK_OK) {
        return result;
    }
    if (reply[0] != command[0] || reply[1] != command[1] || reply[5] != command[5]) {
        NoteLinkFailure(LinkFailure::Reading);
        return LINK_IO_MISMATCH;
    }
    return LINK_OK;
}

LinkResult WriteRegister(DeviceHandle handle, uint8_t reg, uint16_t value) {
    ReplyFrame reply{};
    return SendCommand(handle, MakeWriteFrame(reg, value), reply);
}

LinkResult ReadRegister(DeviceHandle handle, uint8_t reg, uint16_t& value) {
    ReplyFrame reply{};
    const LinkResult result = SendCommand(handle, MakeReadFrame(reg), reply);
    if (result == LINK_OK) {
        // Reply bytes 0x34 and 0x12 give 0x1234. After a failed exchange the caller's value is
        // left as it was.
        value = static_cast<uint16_t>(reply[3] | reply[4] << 8);
    }
    return result;
}

} // namespace mrv
