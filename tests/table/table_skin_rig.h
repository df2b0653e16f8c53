#pragma once

#include <memory>
#include <optional>
#include <string>

#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/ClientDataModelOptions.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "skins/managers/SkinsManagers.h"
#include "table/gamedata/GameDataHelperBase.h"
#include "table/graphics/TableGraphicsData.h"
#include "table/graphics/TableGraphicsDataPoker.h"
#include "table/graphics/TableGraphicsDataRummy.h"
#include "table/graphics/TableGraphicsLoader.h"
#include "tests/support/TestPaths.h"

namespace vztest {

enum class DataKind { Poker, Rummy };

// A graphics data object for a table of one game, loaded from a table skin; error holds what
// the load raised (empty when it went through).
struct LoadedTable {
    // Holds the table's tournament for the helper, when it has one.
    std::unique_ptr<Zevaz::cdm::CClientDataModel> model;
    std::unique_ptr<Zevaz::gui::CGameDataHelperBase> helper;
    std::unique_ptr<Zevaz::gui::CTableGraphicsDataBase> data;
    Zevaz::scl::CScalingInfo scaling;
    std::string error;
};

// The five skins a table window loads with, over one content folder's skins: the table skin
// at tableRoot, the others at the kinds' folders named below.
class TableSkins {
public:
    explicit TableSkins(const kel::base::CStringUtf8& content) : m_content(content) {}

    kel::base::CStringUtf8 tableRoot;
    kel::base::CStringUtf8 backgroundFolder = "base";
    kel::base::CStringUtf8 feltFolder = "base";
    kel::base::CStringUtf8 cardsFolder = "base";
    kel::base::CStringUtf8 cardBackFolder = "base";
    bool rapid = false;
    bool replay = false;
    // A tournament table: the record the room told of its tournament.
    std::optional<Zevaz::CTournamentInfoEx> tournament;
    // The window's picture by the window's kind (cash, tournament, final table, ...).
    kel::base::CStringUtf8 backgroundName = "background";

    LoadedTable load(const kel::base::CStringUtf8& layout, char letter, int seats, DataKind kind) {
        using namespace Zevaz::gui;
        m_table.setSkin(tableRoot);
        m_background.setSkin(m_content + "skins/table_background/" + backgroundFolder);
        m_felt.setSkin(m_content + "skins/felt/" + feltFolder);
        m_cards.setSkin(m_content + "skins/cards/" + cardsFolder);
        m_cardBack.setSkin(m_content + "skins/card_back/" + cardBackFolder);
        LoadedTable out;
        Zevaz::CTableInfo info;
        info.GT = letter;
        info.seats = static_cast<std::uint32_t>(seats);
        if (rapid)
            info.tableFlags |= Zevaz::table_flags::kFastFold;
        if (tournament) {
            out.model = std::make_unique<Zevaz::cdm::CClientDataModel>(
                Zevaz::cdm::CClientDataModelOptions{});
            out.model->tournamentsStore().applyTournamentDetails(*tournament);
            info.tour = tournament->id;
        }
        out.helper = std::make_unique<CGameDataHelperBase>(
            info, 0, tableModelPartsOf(out.model.get()), replay);
        if (kind == DataKind::Poker)
            out.data = std::make_unique<CTableGraphicsData>(out.helper.get(), replay);
        else
            out.data = std::make_unique<CTableGraphicsDataRummy>(out.helper.get(), replay);
        try {
            CTableGraphicsLoader::load(m_table, m_background, m_felt, m_cards, m_cardBack,
                                       *out.data, layout, seats, backgroundName, out.scaling);
        } catch (const std::exception& e) {
            out.error = e.what();
            if (out.error.empty())
                out.error = "(exception without text)";
        }
        return out;
    }

    Zevaz::gui::CTableSkinsManager& tableSkin() { return m_table; }

private:
    kel::base::CStringUtf8 m_content;
    Zevaz::gui::CTableSkinsManager m_table{1, false};
    Zevaz::gui::CTableBackgroundSkinsManager m_background;
    Zevaz::gui::CFeltSkinsManager m_felt;
    Zevaz::gui::CCardsSkinsManager m_cards;
    Zevaz::gui::CCardBackSkinsManager m_cardBack;
};

// The base skin as the build rendered it.
class BaseTableSkin : public TableSkins {
public:
    BaseTableSkin() : TableSkins(vztest::inBuild(VZ_BASE_SKIN_CONTENT "/")) {
        tableRoot = vztest::inBuild(VZ_BASE_SKIN_CONTENT "/skins/table/base");
    }
};

}  // namespace vztest
