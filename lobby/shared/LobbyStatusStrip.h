#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "datamodel/session/LobbySessionStore.h"

namespace Zevaz::cdm {
class IDataModelBasics;
}
namespace Zevaz::gui {
class CSkinLS;
class CWidgetZevazDialog;
}  // namespace Zevaz::gui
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

    CLobbyStatusStrip(ILobbyLabels& host, const cdm::IDataModelBasics& model,
                      const gui::CSkinLS& texts, Wording wording);

    // The room's time now (the local clock corrected by the room's offset), in local time.
    void showClock();
    // The room's figures from one copy of its statistics, the cash-games types' counts in the
    // money given ('R' or 'P'). Before the room's configuration the figures are cleared and
    // nothing is returned; otherwise the copy they were written from.
    std::optional<cdm::CLobbyStats> showFigures(std::int32_t moneyType);
    // The figures without numbers; the types' counts keep what they showed.
    void clearFigures();

    // The main lobby's status area made in the window: each figure and the clock beside its
    // caption, the tables with players only where the skin has both their nodes, the
    // connection-state picture where the skin has it (its image matrix must have five rows).
    // control gives the window's static at a path; those of a skin used before go with their
    // nodes.
    static void createControls(gui::CWidgetZevazDialog& window,
                               const std::function<scl::IStatic&(const char*)>& control);

private:
    void put(const char* path, const char* captionKey, const kel::base::CStringUtf8& number);

    ILobbyLabels& m_host;
    const cdm::IDataModelBasics& m_model;
    const gui::CSkinLS& m_texts;
    Wording m_wording;
};

}  // namespace Zevaz::forms
