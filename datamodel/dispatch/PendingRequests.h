#pragma once

#include <cstdint>
#include <functional>

namespace Zevaz::cdm {

class CMessageDispatcher;

// Whether a request waits for its answer, as the windows ask it: of the lobby's dispatcher, of
// the game servers' or of both. selector: kBothDispatchers, kLobbyDispatcher or kGameDispatcher
// (datamodel/model/Protocol.h). A field the type lacks answers not pending.
class CPendingRequests {
public:
    CPendingRequests(const CMessageDispatcher& lobby, const CMessageDispatcher& game) noexcept
        : m_lobby(lobby), m_game(game) {}

    bool isRequestPending(std::int32_t messageType, std::int32_t selector) const;
    bool isRequestPendingWith(std::int32_t messageType, std::uint32_t value, const char* fieldName,
                              std::int32_t selector) const;
    // The flag forms compare a boolean field with value != 0.
    bool isRequestPendingWithFlag(std::int32_t messageType, std::int32_t value,
                                  const char* fieldName, std::int32_t selector) const;
    bool isRequestPendingWith2(std::int32_t messageType, std::uint32_t value1,
                               const char* fieldName1, std::int32_t value2, const char* fieldName2,
                               std::int32_t selector) const;
    bool hasPendingRequests(std::int32_t selector) const;

private:
    bool askDispatchers(std::int32_t selector,
                        const std::function<bool(const CMessageDispatcher&)>& question) const;

    const CMessageDispatcher& m_lobby;
    const CMessageDispatcher& m_game;
};

}  // namespace Zevaz::cdm
