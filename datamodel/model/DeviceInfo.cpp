/*
 * Gathers facts about this machine and writes them as one line of key=value pairs parted by
 * semicolons. systemDeviceFacts fills the facts from uname, the hashed machine id and the first
 * hardware address; composeDeviceLabel turns such facts into text. Screens are not filled here, so
 * a caller that wants sizes in the label adds them in between.
 */
#include "datamodel/model/DeviceInfo.h"

#include <openssl/evp.h>
#include <sys/utsname.h>

#include <fstream>
#include <sstream>
#include <string>

#include "base/net/NetUtils.h"

namespace Zevaz::cdm {

using kel::base::CStringUtf8;

CStringUtf8 composeDeviceLabel(const CDeviceFacts& facts) {
    CStringUtf8 text("platform=W;os=");
    text.append(facts.os);
    if (!facts.osVersion.isEmpty()) {
        text.append(";os_ver=");
        // A semicolon left in the version would read as the start of the next field.
        text.append(facts.osVersion.replaced(U';', U' '));
    }
    const CStringUtf8& deviceId =
        facts.machineId.isEmpty() ? facts.hardwareAddress : facts.machineId;
    if (!deviceId.isEmpty()) {
        text.append(";device_id=");
        text.append(deviceId);
    }
    if (!facts.hardwareAddress.isEmpty()) {
        text.append(";mac=");
        text.append(facts.hardwareAddress);
    }
    // Without screens the label ends in "res="; two screens give, for example,
    // "res=1920x1080,1280x1024".
    text.append(";res=");
    for (std::size_t i = 0; i < facts.screens.size(); ++i) {
        if (i != 0)
            text.append(",");
        text.appendInt(facts.screens[i].first);
        text.append("x");
        text.appendInt(facts.screens[i].second);
    }
    return text;
}

CStringUtf8 hashedMachineId(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return CStringUtf8();
    std::string id;
    std::getline(in, id);
    while (!id.empty() && (id.back() == '\r' || id.back() == ' '))
        id.pop_back();
    if (id.empty())
        return CStringUtf8();
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(id.data(), id.size(), digest, &length, EVP_sha256(), nullptr) != 1)
        return CStringUtf8();
    static const char kHex[] = "0123456789abcdef";
    std::string text;
    // The high half of each byte comes first: 0xA7 becomes "a7", and the 32 bytes of SHA-256 make
    // 64 characters.
    for (unsigned int i = 0; i < length; ++i) {
        text.push_back(kHex[digest[i] >> 4]);
        text.push_back(kHex[digest[i] & 0x0F]);
    }
    return CStringUtf8(text.c_str());
}

CDeviceFacts systemDeviceFacts() {
    CDeviceFacts facts;
    utsname name{};
    // When uname fails, both texts stay empty and the label leaves out os_ver.
    if (::uname(&name) == 0) {
        facts.os = CStringUtf8(name.sysname);
        facts.osVersion = CStringUtf8(name.release);
    }
    facts.machineId = hashedMachineId();
    facts.hardwareAddress = kel::base::net::CNetUtils::firstHardwareAddress();
    return facts;
}

}  // namespace Zevaz::cdm
