#pragma once
// Our own declarations of the converter library's types, constants and entry
// points, written from the vendor's public documentation. The simulator in
// device/sim/ is built from the same declarations, so both sides agree.
#include <cstddef>
#include <cstdint>

namespace mrv::d2xx {

using FT_STATUS = uint32_t;
using DWORD = uint32_t;
using ULONG = uint32_t;
using WORD = uint16_t;
using UCHAR = uint8_t;
using FT_HANDLE = void*;

// Status values.
inline constexpr FT_STATUS FT_OK = 0;
inline constexpr FT_STATUS FT_INVALID_HANDLE = 1;
inline constexpr FT_STATUS FT_DEVICE_NOT_FOUND = 2;
inline constexpr FT_STATUS FT_DEVICE_NOT_OPENED = 3;
inline constexpr FT_STATUS FT_IO_ERROR = 4;
inline constexpr FT_STATUS FT_INSUFFICIENT_RESOURCES = 5;
inline constexpr FT_STATUS FT_INVALID_PARAMETER = 6;
inline constexpr FT_STATUS FT_EEPROM_READ_FAILED = 11;
inline constexpr FT_STATUS FT_INVALID_ARGS = 16;
inline constexpr FT_STATUS FT_NOT_SUPPORTED = 17;
inline constexpr FT_STATUS FT_OTHER_ERROR = 18;
inline constexpr FT_STATUS FT_DEVICE_LIST_NOT_READY = 19;

// FT_OpenEx flags, also the low bits of the FT_ListDevices flags.
inline constexpr DWORD FT_OPEN_BY_SERIAL_NUMBER = 1;
inline constexpr DWORD FT_OPEN_BY_DESCRIPTION = 2;
inline constexpr DWORD FT_OPEN_BY_LOCATION = 4;

// FT_ListDevices flags.
inline constexpr DWORD FT_LIST_NUMBER_ONLY = 0x80000000;
inline constexpr DWORD FT_LIST_BY_INDEX = 0x40000000;
inline constexpr DWORD FT_LIST_ALL = 0x20000000;

// FT_Purge mask bits.
inline constexpr ULONG FT_PURGE_RX = 1;
inline constexpr ULONG FT_PURGE_TX = 2;

// Longest text FT_ListDevices writes for a description or serial number,
// terminator included.
inline constexpr size_t kListTextSize = 64;

// The program data read by FT_EE_Read. The library learns the layout only
// from `Version`, so the whole structure of the newest version is declared
// and allocated, whatever the chip. Fields after RemoteWakeup are grouped by
// the chip that introduced them.
struct FT_PROGRAM_DATA {
    DWORD Signature1; // 0x00000000
    DWORD Signature2; // 0xFFFFFFFF
    DWORD Version;    // 0 original ... 5 FT232H
    WORD VendorId;
    WORD ProductId;
    char* Manufacturer;
    char* ManufacturerId;
    char* Description;
    char* SerialNumber;
    WORD MaxPower;
    WORD PnP;
    WORD SelfPowered;
    WORD RemoteWakeup;
    // Rev4 (version 0)
    UCHAR Rev4;
    UCHAR IsoIn;
    UCHAR IsoOut;
    UCHAR PullDownEnable;
    UCHAR SerNumEnable;
    UCHAR USBVersionEnable;
    WORD USBVersion;
    // FT2232 (version 1)
    UCHAR Rev5;
    UCHAR IsoInA;
    UCHAR IsoInB;
    UCHAR IsoOutA;
    UCHAR IsoOutB;
    UCHAR PullDownEnable5;
    UCHAR SerNumEnable5;
    UCHAR USBVersionEnable5;
    WORD USBVersion5;
    UCHAR AIsHighCurrent;
    UCHAR BIsHighCurrent;
    UCHAR IFAIsFifo;
    UCHAR IFAIsFifoTar;
    UCHAR IFAIsFastSer;
    UCHAR AIsVCP;
    UCHAR IFBIsFifo;
    UCHAR IFBIsFifoTar;
    UCHAR IFBIsFastSer;
    UCHAR BIsVCP;
    // FT232R (version 2)
    UCHAR UseExtOsc;
    UCHAR HighDriveIOs;
    UCHAR EndpointSize;
    UCHAR PullDownEnableR;
    UCHAR SerNumEnableR;
    UCHAR InvertTXD;
    UCHAR InvertRXD;
    UCHAR InvertRTS;
    UCHAR InvertCTS;
    UCHAR InvertDTR;
    UCHAR InvertDSR;
    UCHAR InvertDCD;
    UCHAR InvertRI;
    UCHAR Cbus0;
    UCHAR Cbus1;
    UCHAR Cbus2;
    UCHAR Cbus3;
    UCHAR Cbus4;
    UCHAR RIsD2XX;
    // FT2232H (version 3)
    UCHAR PullDownEnable7;
    UCHAR SerNumEnable7;
    UCHAR ALSlowSlew;
    UCHAR ALSchmittInput;
    UCHAR ALDriveCurrent;
    UCHAR AHSlowSlew;
    UCHAR AHSchmittInput;
    UCHAR AHDriveCurrent;
    UCHAR BLSlowSlew;
    UCHAR BLSchmittInput;
    UCHAR BLDriveCurrent;
    UCHAR BHSlowSlew;
    UCHAR BHSchmittInput;
    UCHAR BHDriveCurrent;
    UCHAR IFAIsFifo7;
    UCHAR IFAIsFifoTar7;
    UCHAR IFAIsFastSer7;
    UCHAR AIsVCP7;
    UCHAR IFBIsFifo7;
    UCHAR IFBIsFifoTar7;
    UCHAR IFBIsFastSer7;
    UCHAR BIsVCP7;
    UCHAR PowerSaveEnable;
    // FT4232H (version 4)
    UCHAR PullDownEnable8;
    UCHAR SerNumEnable8;
    UCHAR ASlowSlew;
    UCHAR ASchmittInput;
    UCHAR ADriveCurrent;
    UCHAR BSlowSlew;
    UCHAR BSchmittInput;
    UCHAR BDriveCurrent;
    UCHAR CSlowSlew;
    UCHAR CSchmittInput;
    UCHAR CDriveCurrent;
    UCHAR DSlowSlew;
    UCHAR DSchmittInput;
    UCHAR DDriveCurrent;
    UCHAR ARIIsTXDEN;
    UCHAR BRIIsTXDEN;
    UCHAR CRIIsTXDEN;
    UCHAR DRIIsTXDEN;
    UCHAR AIsVCP8;
    UCHAR BIsVCP8;
    UCHAR CIsVCP8;
    UCHAR DIsVCP8;
    // FT232H (version 5)
    UCHAR PullDownEnableH;
    UCHAR SerNumEnableH;
    UCHAR ACSlowSlew;
    UCHAR ACSchmittInput;
    UCHAR ACDriveCurrent;
    UCHAR ADSlowSlew;
    UCHAR ADSchmittInput;
    UCHAR ADDriveCurrent;
    UCHAR Cbus0H;
    UCHAR Cbus1H;
    UCHAR Cbus2H;
    UCHAR Cbus3H;
    UCHAR Cbus4H;
    UCHAR Cbus5H;
    UCHAR Cbus6H;
    UCHAR Cbus7H;
    UCHAR Cbus8H;
    UCHAR Cbus9H;
    UCHAR IsFifoH;
    UCHAR IsFifoTarH;
    UCHAR IsFastSerH;
    UCHAR IsFT1248H;
    UCHAR FT1248CpolH;
    UCHAR FT1248LsbH;
    UCHAR FT1248FlowControlH;
    UCHAR IsVCPH;
    UCHAR PowerSaveEnableH;
};

inline constexpr DWORD kProgramDataSignature1 = 0x00000000;
inline constexpr DWORD kProgramDataSignature2 = 0xFFFFFFFF;
inline constexpr DWORD kProgramDataVersion = 5; // the newest layout declared above

// Sizes of the caller's text buffers handed to FT_EE_Read; the library does
// not check them, so they are the largest the EEPROM can hold.
inline constexpr size_t kManufacturerBufferSize = 32;
inline constexpr size_t kManufacturerIdBufferSize = 16;
inline constexpr size_t kDescriptionBufferSize = 64;
inline constexpr size_t kSerialNumberBufferSize = 16;

#if defined(__x86_64__)
static_assert(sizeof(FT_PROGRAM_DATA) == 176, "layout must match the library's");
static_assert(offsetof(FT_PROGRAM_DATA, Manufacturer) == 16);
static_assert(offsetof(FT_PROGRAM_DATA, MaxPower) == 48);
static_assert(offsetof(FT_PROGRAM_DATA, PowerSaveEnableH) == 174);
#endif

// Entry points, C calling convention, names undecorated.
extern "C" {
using PFN_FT_ListDevices = FT_STATUS (*)(void* arg1, void* arg2, DWORD flags);
using PFN_FT_OpenEx = FT_STATUS (*)(void* arg1, DWORD flags, FT_HANDLE* handle);
using PFN_FT_Close = FT_STATUS (*)(FT_HANDLE handle);
using PFN_FT_ResetDevice = FT_STATUS (*)(FT_HANDLE handle);
using PFN_FT_Purge = FT_STATUS (*)(FT_HANDLE handle, ULONG mask);
using PFN_FT_SetTimeouts = FT_STATUS (*)(FT_HANDLE handle, ULONG readMs, ULONG writeMs);
using PFN_FT_Write = FT_STATUS (*)(FT_HANDLE handle, void* buffer, DWORD count, DWORD* written);
using PFN_FT_Read = FT_STATUS (*)(FT_HANDLE handle, void* buffer, DWORD count, DWORD* returned);
using PFN_FT_ReadEE = FT_STATUS (*)(FT_HANDLE handle, DWORD wordOffset, WORD* value);
using PFN_FT_EE_Read = FT_STATUS (*)(FT_HANDLE handle, FT_PROGRAM_DATA* data);
using PFN_FT_EE_UASize = FT_STATUS (*)(FT_HANDLE handle, DWORD* size);
using PFN_FT_EE_UAWrite = FT_STATUS (*)(FT_HANDLE handle, UCHAR* data, DWORD length);
// Linux only, and optional: makes the library find converters with a
// product id outside the vendor's standard ones.
using PFN_FT_SetVIDPID = FT_STATUS (*)(DWORD vendorId, DWORD productId);
using PFN_FT_EE_UARead = FT_STATUS (*)(FT_HANDLE handle, UCHAR* data, DWORD length,
                                       DWORD* bytesRead);
}

} // namespace mrv::d2xx
