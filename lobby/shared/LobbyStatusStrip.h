#pragma once

#include <cstdint>
#include <optional>

#include "datamodel/session/LobbySessionStore.h"

namespace Zevaz::cdm {
class CClientDataModel;
}
namespace Zevaz::gui {
class CSkinLS;
}
namespace Zevaz::scl {
class IStatic;
}

namespace Zevaz::forms {

// The lobby's labels by their paths: what the status strip and the connection state write.
class ILobbyLabels {
public:
    virtual ~ILobbyLabels() = default;
    // A label of the lobby's form, null where the skin lays none out.
    virtual scl::IStatic* label(const char* path) = 0;
};

// The room's figures under the lobby's lists (tables, players online, players seated, tables
// with players, and the tables of each cash-games type) and the room's clock beside them. Both
// lobbies own one: the main lobby writes each figure beside its caption, the extended lobby
// inside its caption's text ("Tables: %1"). GUI thread only.
class CLobbyStatusStrip {
public:
    enum class Wording {
        kFigureBesideCaption,
        kFigureInCaption,
    };

    CLobbyStatusStrip(ILobbyLabels& host, cdm::CClientDataModel& model, const gui::CSkinLS& texts,
                      Wording wording);

    // The room's time now (the local clock corrected by the room's offset), in local time.
    void showClock();
    // The room's figures from one copy of its statistics, the cash-games types' counts in the
    // money given ('R' or 'P'). Before the room's configuration the figures are cleared and
    // nothing is returned; otherwise the copy they were written from.
    std::optional<cdm::CLobbyStats> showFigures(std::int32_t moneyType);
    // The figures without numbers; the types' counts keep what they showed.
    void clearFigures();

private:
    void put(const char* path, const char* captionKey, const kel::base::CStringUtf8& number);

    ILobbyLabels& m_host;
    cdm::CClientDataModel& m_model;
    const gui::CSkinLS& m_texts;
    Wording m_wording;
};

}  // namespace Zevaz::forms
