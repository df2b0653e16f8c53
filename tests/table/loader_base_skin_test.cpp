// The base table skin as the build renders it, loaded into poker, Chinese-poker and rummy
// graphics data. Each load is dumped as text and compared with a golden file under data/
// (VZ_UPDATE_GOLDEN=1 rewrites them after a deliberate change of the skin).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTextStream>
#include <sstream>

#include "config/converters/EnumConverters.h"
#include "skins/managers/SkinsManagers.h"
#include "skins/providers/ResDataProvider.h"
#include "table/gamedata/GameDataHelperBase.h"
#include "table/graphics/TableGraphicsData.h"
#include "table/graphics/TableGraphicsDataPoker.h"
#include "table/graphics/TableGraphicsDataRummy.h"
#include "table/graphics/TableGraphicsLoader.h"
#include "tests/table/table_skin_rig.h"

using namespace Zevaz;
using namespace Zevaz::gui;

namespace {

std::string text(const scl::CPosition& p) {
    std::ostringstream out;
    out << p.x << "," << p.y << " " << p.w << "x" << p.h << " a" << p.hAnchor << p.vAnchor;
    return out.str();
}

std::string text(const scl::CImage& image) {
    std::ostringstream out;
    out << image.width() << "x" << image.height();
    return out.str();
}

std::string text(const scl::CImageWithPoint& image) {
    std::ostringstream out;
    out << text(static_cast<const scl::CImage&>(image)) << " at " << image.x << "," << image.y;
    return out.str();
}

std::string text(const scl::CImageMatrix& m) {
    std::ostringstream out;
    out << m.columns() << "x" << m.rows() << " cells " << m.cellWidth() << "x" << m.cellHeight();
    return out.str();
}

std::string text(const scl::CGraphicsText& t) {
    CStringUtf8 value;
    t.getText(value);
    return "'" + std::string(value.c_str()) + "' " + text(t.position()) + " " +
           t.font().face().c_str() + " " + std::to_string(static_cast<int>(t.font().size()));
}

std::string text(const scl::CFontInfo& f) {
    return std::string(f.face().c_str()) + " " + std::to_string(static_cast<int>(f.size())) +
           (f.bold() ? " bold" : "");
}

std::string barText(const std::shared_ptr<CTimeBar>& bar) {
    if (!bar)
        return "none";
    const bool round = dynamic_cast<const CRoundedTimeBar*>(bar.get()) != nullptr;
    return std::string(round ? "round" : "bar") + " bar " + text(bar->barRect) + " cells " +
           text(bar->cells) + " bg " + text(bar->backgroundRect) +
           (bar->showTimeText ? " time " + text(bar->timeTextRect) : std::string());
}

std::string dump(const CTableGraphicsDataBase& d) {
    std::ostringstream o;
    o << "window " << text(static_cast<const scl::CImage&>(d)) << "\n";
    o << "table background " << text(d.tableBackgroundImage) << "\n";
    o << "felt " << text(d.feltImage) << "\n";
    o << "rail " << text(d.tableImage) << "\n";
    o << "widow " << d.widowPoint.x << "," << d.widowPoint.y << "\n";
    o << "dealer button " << text(d.dealerButtonImage) << "\n";
    o << "balloons " << d.balloonImages.size() << "\n";
    o << "table name " << text(d.tableName) << "\n";
    o << "table stakes " << text(d.tableStakes) << "\n";
    o << "pot label " << text(d.potLabel) << "\n";
    o << "rake label " << text(d.rakeLabel) << "\n";
    o << "pot background " << text(d.potBackgroundImage) << "\n";
    o << "winner popup " << text(d.winnerPopupImage) << " " << text(d.winnerPopupFont) << "\n";
    o << "table message " << text(d.tableMessage) << "\n";
    o << "common time bar " << barText(d.commonTimeBar) << "\n";
    o << "seat cards " << text(d.seatCardsMatrix) << " back "
      << text(d.seatCardsMatrix.cellAt(13, 0)) << "\n";
    o << "own cards " << text(d.ownCardsMatrix) << "\n";
    o << "card faces " << text(d.cardFacesMatrix) << "\n";
    o << "card back " << text(d.cardBackImage) << "\n";
    o << "board cards " << d.boardCardsPoint.x << "," << d.boardCardsPoint.y << "\n";
    const CCardParams& p = d.cardParams;
    o << "card params " << p.tableCardSpace << " " << p.downCardSpace << " " << p.upCardSpace << " "
      << p.ownUpCardSpace << " " << int(p.combinationAlpha) << " " << p.markCombination << " "
      << p.cardsAngleAlignment << "\n";
    o << "chips " << text(d.chipParams.chipImages) << " step " << d.chipParams.chipStep << " gap "
      << d.chipParams.columnGap << " shadow " << text(d.chipParams.shadow) << "\n";
    o << "bet chips " << text(d.betChips.font) << " v" << d.betChips.vSpace << "; win "
      << text(d.winChips.font) << "; ante " << text(d.anteChips.font) << "\n";
    o << "rake chips " << text(d.rakeChipsRect) << " placement " << d.rakeTextPlacement << "\n";
    for (std::size_t i = 0; i < d.potRects.size(); ++i)
        o << "pot " << i << " " << text(d.potRects[i]) << " placement " << d.potTextPlacements[i]
          << "\n";
    o << "multi-pot " << d.hasMultiPot << " '" << d.multiPot.divider.c_str() << "' "
      << d.multiPot.spacing << "\n";
    o << "client place " << d.preferredClientPlace << "\n";
    for (const CSeatGraphicsData& s : d.seats) {
        o << "seat " << s.id << " player " << s.playerId << " at " << text(s) << "\n";
        o << "  cards " << text(s.positions.cardsRect) << " own shown "
          << text(s.ownPositions.shownCardsRect) << "\n";
        o << "  chips " << text(s.positions.chipsRect) << " dealer "
          << text(s.positions.dealerButtonRect) << "\n";
        o << "  nick " << text(s.positions.nickTextRect) << " money "
          << text(s.positions.moneyTextRect) << "\n";
        o << "  balloon "
          << (s.positions.balloonRects.count(0) ? text(s.positions.balloonRects.at(0)) : "none")
          << "\n";
        o << "  time bar " << barText(s.positions.timeBar) << "\n";
    }
    std::vector<int> ids;
    for (const auto& entry : d.seatTemplates)
        ids.push_back(entry.first);
    std::sort(ids.begin(), ids.end());
    for (int id : ids) {
        const CSeatTemplate& t = d.seatTemplates.at(id);
        o << "template " << id << " active " << text(t.othersLook.activeImage) << " own active "
          << text(t.ownLook.activeImage) << " empty " << text(t.emptySeatImage) << " text "
          << text(t.emptySeatText.position()) << " nick " << text(t.othersLook.nickFont)
          << " time bar kind " << t.othersLook.timeBarLook.kind << "\n";
    }
    o << "opacity folded " << d.foldedOpacity << " avatar " << d.foldedAvatarOpacity << "\n";
    if (const auto* poker = dynamic_cast<const CTableGraphicsData*>(&d)) {
        o << "grid " << text(poker->grid) << " inactive " << text(poker->gridInactive) << "\n";
        o << "insurance label " << text(poker->insuranceLabel) << "\n";
        o << "expand " << text(poker->cardsExpandChineseRect) << " max "
          << poker->cardsExpandMaxWidth << "\n";
        o << "comb font " << text(poker->chineseCombFont) << "\n";
        for (int id : ids) {
            const auto& pair = poker->chinesePointsTextsOf(id);
            o << "points " << id << " " << text(pair.first.pointsFont) << " label "
              << text(pair.first.pointsLabels[5].rect) << "\n";
        }
    }
    if (const auto* rummy = dynamic_cast<const CTableGraphicsDataRummy*>(&d)) {
        o << "finish label " << text(rummy->finishSlotLabel) << "\n";
        o << "new group label " << text(rummy->newGroupSlotLabel) << "\n";
        o << "joker " << text(rummy->jokerCardImage) << " closed deck "
          << text(rummy->closedDeckRect) << "\n";
    }
    return o.str();
}

void compareWithGolden(const std::string& name, const std::string& actual) {
    const QString path = QStringLiteral(VZ_TEST_DATA_DIR "/") + QString::fromStdString(name);
    if (qEnvironmentVariableIsSet("VZ_UPDATE_GOLDEN")) {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(actual.data(), static_cast<qint64>(actual.size()));
        return;
    }
    QFile in(path);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << path.toStdString();
    EXPECT_EQ(actual, in.readAll().toStdString()) << name;
}

struct BaseSkinCase {
    const char* golden;
    const char* layout;
    char letter;
    int seats;
    vztest::DataKind kind;
};

}  // namespace

TEST(TableGraphicsBaseSkin, LoadsIntoEachKindOfGraphicsData) {
    initEnumConverters();
    const BaseSkinCase cases[] = {
        {"base_holdem_9.golden", "/table", 'H', 9, vztest::DataKind::Poker},
        {"base_omaha_6.golden", "/table", 'O', 6, vztest::DataKind::Poker},
        {"base_holdem_2.golden", "/table", 'H', 2, vztest::DataKind::Poker},
        {"base_chinese_3.golden", "/table_chinese", 'F', 3, vztest::DataKind::Poker},
        {"base_rummy_6.golden", "/table_rummy", 'A', 6, vztest::DataKind::Rummy},
    };
    for (const BaseSkinCase& c : cases) {
        SCOPED_TRACE(c.golden);
        vztest::BaseTableSkin skin;
        auto rig = skin.load(c.layout, c.letter, c.seats, c.kind);
        ASSERT_TRUE(rig.error.empty()) << rig.error;
        // Every seat of the layout was read and drawn by a template with a time bar.
        for (const CSeatGraphicsData& seat : rig.data->seats) {
            EXPECT_NE(seat.id, 0);
            EXPECT_TRUE(seat.positions.timeBar);
        }
        EXPECT_GE(rig.data->preferredClientPlace, 0);
        EXPECT_FALSE(rig.data->cardBackImage.isNull());
        compareWithGolden(c.golden, dump(*rig.data));
    }
}

TEST(TableGraphicsBaseSkin, FourColourDeckComesFromItsOwnFolder) {
    vztest::BaseTableSkin skin;
    skin.cardsFolder = "four_color";
    auto four = skin.load("/table", 'H', 6, vztest::DataKind::Poker);
    ASSERT_TRUE(four.error.empty()) << four.error;
    vztest::BaseTableSkin plainSkin;
    auto plain = plainSkin.load("/table", 'H', 6, vztest::DataKind::Poker);
    ASSERT_TRUE(plain.error.empty()) << plain.error;
    // A diamond: blue in the four-colour deck, red in the plain one.
    scl::CImage fourCell = four.data->cardFacesMatrix.cellAt(12, 1);
    scl::CImage plainCell = plain.data->cardFacesMatrix.cellAt(12, 1);
    const QImage fourDiamond = fourCell.pixmap().toImage();
    const QImage plainDiamond = plainCell.pixmap().toImage();
    const QColor a = fourDiamond.pixelColor(30, 44);
    const QColor b = plainDiamond.pixelColor(30, 44);
    EXPECT_GT(a.blue(), a.red());
    EXPECT_GT(b.red(), b.blue());
}
