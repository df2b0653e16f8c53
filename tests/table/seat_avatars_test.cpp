// Seat avatars of a table window over the base table skin: own pictures, the default picture
// with the name, hidden avatars, anonymous tables and the requests to the avatar downloader.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <set>

#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/ClientDataModelOptions.h"
#include "game/history/GameHistory.h"
#include "game/state/ClientGameState.h"
#include "services/avatars/AvatarDownloader.h"
#include "table/gamedata/GameDataHelper.h"
#include "table/windows/SeatAvatars.h"
#include "tests/table/table_skin_rig.h"

using namespace Zevaz;
using namespace Zevaz::gui;

namespace {

struct Host : ISeatAvatarHost {
    bool hideAvatars() const override { return hideAll; }
    bool isPlayerAvatarHidden(std::uint32_t playerId) const override {
        return hiddenPlayers.count(playerId) != 0;
    }
    kel::base::CStringUtf8 avatarImagePath(std::uint32_t avatarId) const override {
        return avatarId == 7 ? own : kel::base::CStringUtf8();
    }
    kel::base::CStringUtf8 defaultAvatarPath() const override { return fallback; }
    scl::CFontInfo avatarNameFont(bool) const override {
        return scl::CFontInfo("Liberation Sans", 8, true, false, false, scl::CFontInfo::Antialiased,
                              0xffffffff);
    }
    void setScaling(bool on) override { scalingCalls += on ? 1 : 0; }
    void updateSceneAvatars() override { ++sceneUpdates; }

    bool hideAll = false;
    std::set<std::uint32_t> hiddenPlayers;
    kel::base::CStringUtf8 own;
    kel::base::CStringUtf8 fallback;
    int scalingCalls = 0;
    int sceneUpdates = 0;
};

struct AvatarRig {
    AvatarRig() {
        loaded = skin.load("/table", 'H', 6, vztest::DataKind::Poker);
        CTableInfo table;
        table.tableId = 9;
        table.GT = 'H';
        table.seats = 6;
        helper = std::make_unique<CGameDataHelper>(table, 0, tableModelPartsOf(&model), false);
        loaded.data->gameData = helper.get();
        auto state = std::make_shared<CClientGameState>(6);
        for (std::uint32_t seat : {0u, 1u, 2u}) {
            state->seats[seat].id = 100 + seat;
            state->seats[seat].nk = "nick";
            state->seats[seat].avt = 7;  // every player shows the same picture id here
        }
        state->clientIdx = 0;
        helper->drawingState = state;
        // A red own picture and a grey default, 40 x 40.
        QImage red(40, 40, QImage::Format_ARGB32);
        red.fill(Qt::red);
        QImage grey(40, 40, QImage::Format_ARGB32);
        grey.fill(Qt::gray);
        red.save(dir.filePath("own.png"));
        grey.save(dir.filePath("default.png"));
        host.own = dir.filePath("own.png").toUtf8().constData();
        host.fallback = dir.filePath("default.png").toUtf8().constData();
        // Every seat gets a 40 x 40 avatar place.
        for (CSeatGraphicsData& record : loaded.data->seats)
            for (CSeatPositions* block : {&record.positions, &record.ownPositions})
                block->avatarRect = scl::CPosition(record.x, record.y, 40, 40);
    }
    QColor centre(int seat, bool own) {
        const CSeatGraphicsData& record = loaded.data->seatRecord(seat);
        scl::CImage picture = own ? record.ownPositions.avatarImage : record.positions.avatarImage;
        if (picture.isNull())
            return QColor();
        return picture.pixmap().toImage().pixelColor(20, 10);
    }
    int requests() {
        int n = 0;
        while (auto notification = model.notificationQueue().takeFront())
            n += notification->kind() == cc::kAvatarRequested ? 1 : 0;
        return n;
    }

    QTemporaryDir dir;
    vztest::BaseTableSkin skin;
    vztest::LoadedTable loaded;
    cdm::CClientDataModel model{cdm::CClientDataModelOptions{}};
    std::unique_ptr<CGameDataHelper> helper;
    Host host;
};

}  // namespace

TEST(SeatAvatars, OwnPicturesDefaultsAndHiding) {
    AvatarRig rig;
    ASSERT_TRUE(rig.loaded.error.empty()) << rig.loaded.error;
    CSeatAvatars avatars(*rig.loaded.data, rig.host);
    struct Case {
        const char* name;
        bool hideAll;
        std::uint32_t tableFlags;
        QColor own;
        QColor other;
    };
    for (const Case& c : {Case{"own pictures", false, 0, Qt::red, Qt::red},
                          Case{"hidden avatars", true, 0, Qt::gray, Qt::gray},
                          Case{"anonymous table", false, 0x40, Qt::red, Qt::gray}}) {
        rig.host.hideAll = c.hideAll;
        rig.helper->tableInfo.tableFlags = c.tableFlags;
        avatars.updateAllSeatAvatars(true);
        EXPECT_EQ(rig.centre(0, true), c.own) << c.name;
        EXPECT_EQ(rig.centre(1, false), c.other) << c.name;
        // The client's seat keeps only its own-seat picture.
        EXPECT_FALSE(rig.centre(0, false).isValid()) << c.name;
        EXPECT_EQ(rig.requests(), 0) << c.name;  // building never asks the downloader
    }
    // A player whose picture the options hide shows the default.
    rig.helper->tableInfo.tableFlags = 0;
    rig.host.hideAll = false;
    rig.host.hiddenPlayers = {102};
    avatars.updateAllSeatAvatars(false);
    EXPECT_EQ(rig.centre(2, false), QColor(Qt::gray));
    EXPECT_EQ(rig.centre(1, false), QColor(Qt::red));
    // An empty seat loses its picture.
    avatars.updateSeatAvatar(1, false);
    const_cast<CClientSeat&>(rig.helper->drawingState->seats[1]) = CClientSeat();
    avatars.updateSeatAvatar(1, true);
    EXPECT_TRUE(rig.loaded.data->seatRecord(1).positions.avatarImage.isNull());
    EXPECT_EQ(rig.host.sceneUpdates, 1);
}

TEST(SeatAvatars, RequestsGoToTheDownloaderOnlyWhereAllowed) {
    AvatarRig rig;
    ASSERT_TRUE(rig.loaded.error.empty()) << rig.loaded.error;
    CSeatAvatars avatars(*rig.loaded.data, rig.host);
    avatars.onSeatAvatarChanged(1, true);
    std::unique_ptr<cdm::CNotification> request = rig.model.notificationQueue().takeFront();
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->kind(), cc::kAvatarRequested);
    EXPECT_EQ(request->objectId(), 7u);
    EXPECT_EQ(request->intParam(), 1);
    // At an anonymous table only the client's own seat asks.
    rig.helper->tableInfo.tableFlags = 0x40;
    avatars.onSeatAvatarChanged(1, false);
    EXPECT_EQ(rig.requests(), 0);
    avatars.onSeatAvatarChanged(0, false);
    EXPECT_EQ(rig.requests(), 1);
    // Seats outside the list and replay windows never ask.
    avatars.onSeatAvatarChanged(17, false);
    rig.helper->replayMode = true;
    avatars.onSeatAvatarChanged(0, false);
    EXPECT_EQ(rig.requests(), 0);

    // A picture ready for an id no seat shows changes nothing.
    const int before = rig.host.sceneUpdates;
    cdm::CNotification ready(cc::kAvatarAvailable, 99);
    avatars.onAvatarReady(ready);
    EXPECT_EQ(rig.host.sceneUpdates, before);
    cdm::CNotification ours(cc::kAvatarAvailable, 7);
    avatars.onAvatarReady(ours);
    EXPECT_EQ(rig.host.sceneUpdates, before + 3);  // the three seats showing picture 7
    // A picture that cannot be had leaves the default with the name.
    rig.host.own = kel::base::CStringUtf8();
    cdm::CNotification missing(cc::kAvatarNotAvailable, 7);
    avatars.onAvatarNotLoaded(missing);
    EXPECT_EQ(rig.centre(1, false), QColor(Qt::gray));
    EXPECT_EQ(rig.host.sceneUpdates, before + 4);
}
