#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "base/text/StringUtf8.h"

namespace Zevaz::cdm {

// What the device label tells the server about this machine.
struct CDeviceFacts {
    kel::base::CStringUtf8 os;
    kel::base::CStringUtf8 osVersion;
    kel::base::CStringUtf8 machineId;  // already hashed
    kel::base::CStringUtf8 hardwareAddress;
    std::vector<std::pair<std::int32_t, std::int32_t>> screens;
};

// "platform=W;os=..;os_ver=..;device_id=..;mac=..;res=WxH,WxH". Empty fields are left out except
// platform, os and res; ";" in the version becomes a blank; without a machine id the hardware
// address stands in as device id.
kel::base::CStringUtf8 composeDeviceLabel(const CDeviceFacts& facts);

// The system's name and release from uname.
CDeviceFacts systemDeviceFacts();

// A hex SHA-256 of the machine identifier in the file (trimmed); empty when it cannot be read.
// The raw identifier never leaves the machine.
kel::base::CStringUtf8 hashedMachineId(const char* path = "/etc/machine-id");

}  // namespace Zevaz::cdm
