#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/logging/Logger.h"
#include "datamodel/model/Protocol.h"

namespace Zevaz::cdm {

// The logger of every request method ("ClientDM.Requests").
kel::base::logging::CLogger& requestLog();

// Inside a catch block: writes prefix + key + " ): " + the error's text at WARN. Never throws.
void logRequestFailure(const char* prefix, const std::string& key) noexcept;

// Runs the building and sending of one request. A request method never lets what it throws
// reach the calling window: the error is logged and nothing (more) is sent. Returns what the
// body returns (the message id), 0 when it threw.
template <class Body>
std::uint32_t guardRequest(const char* prefix, const std::string& key, Body&& body) noexcept {
    try {
        return body();
    } catch (...) {
        logRequestFailure(prefix, key);
        return 0;
    }
}

template <class Body>
std::uint32_t guardRequest(const char* prefix, std::uint32_t key, Body&& body) noexcept {
    return guardRequest(prefix, std::to_string(key), std::forward<Body>(body));
}

// A new message of the key's type with the key's field (a table's or tournament's id) set.
template <class Key>
std::unique_ptr<CMessage> messageWith(const Key& key, std::uint32_t id) {
    std::unique_ptr<CMessage> message = newMessage(key.typeId);
    message->set(key, id);
    return message;
}

}  // namespace Zevaz::cdm
