// The base table skin's scene: felt, rail, numbered seat plates (the own seat at the bottom),
// bet and pot chip stacks and a rounded time bar at a quarter left, all from the loaded
// graphics data. The picture goes to build/screenshots; the checks are on its parts.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>

#include "config/converters/EnumConverters.h"
#include "table/graphics/ChipStack.h"
#include "tests/table/table_skin_rig.h"

using namespace Zevaz;
using namespace Zevaz::gui;

namespace {

void draw(QPainter& painter, const scl::CImage& image, int x, int y) {
    scl::CImage copy = image;
    painter.drawPixmap(x, y, copy.pixmap());
}

CChipKind withMetrics(CChipKind kind, const CChipsMetrics& metrics) {
    kind.metrics = metrics;
    return kind;
}

}  // namespace

TEST(TableGraphicsBaseSkin, SceneScreenshot) {
    initEnumConverters();
    vztest::BaseTableSkin skin;
    auto table = skin.load("/table", 'H', 6, vztest::DataKind::Poker);
    ASSERT_TRUE(table.error.empty()) << table.error;
    CTableGraphicsDataBase& d = *table.data;
    // The own seat (the client's place) is at the bottom of the oval.
    ASSERT_EQ(d.preferredClientPlace, 0);
    ASSERT_GT(d.seats[0].y, d.seats[3].y);

    QImage shot(d.width(), d.height(), QImage::Format_ARGB32_Premultiplied);
    shot.fill(Qt::black);
    {
        QPainter painter(&shot);
        draw(painter, d, 0, 0);
        draw(painter, d.tableBackgroundImage, 0, 0);
        draw(painter, d.feltImage, 0, 0);
        draw(painter, d.tableImage, d.tableImage.x, d.tableImage.y);
        const CSeatTemplate& look = d.seatTemplate(0);
        for (std::size_t i = 0; i < d.seats.size(); ++i) {
            const CSeatGraphicsData& seat = d.seats[i];
            const bool own = static_cast<int>(i) == d.preferredClientPlace;
            draw(painter, own ? look.othersLook.turnMarkImage : look.othersLook.activeImage, seat.x,
                 seat.y);
            const CSeatPositions& at = own ? seat.ownPositions : seat.positions;
            scl::CGraphicsText nick(
                kel::base::CStringUtf8(QString::number(i + 1).toUtf8().constData()),
                at.nickTextRect);
            nick.setFont(look.othersLook.nickFont);
            scl::CImage plate(seat.w, seat.h);
            plate.editablePixmap()->fill(Qt::transparent);
            nick.setPosition(scl::CPosition(at.nickTextRect.x - seat.x, at.nickTextRect.y - seat.y,
                                            at.nickTextRect.w, at.nickTextRect.h, 1, 0));
            nick.drawInto(plate);
            draw(painter, plate, seat.x, seat.y);
            if (i % 2 == 0) {
                const std::int64_t amount = 378 * (static_cast<std::int64_t>(i) + 1);
                const QString label = QStringLiteral("$") + QString::number(amount / 100.0, 'f', 2);
                CChipStack bet(
                    amount, 'R', 0, 0, kel::base::CStringUtf8(label.toUtf8().constData()),
                    withMetrics(d.betChips, d.chipParams), true, at.chipsTextPlacement, true);
                ASSERT_FALSE(bet.isEmpty());
                draw(painter, *bet.image, at.chipsRect.x - bet.image->width() / 2,
                     at.chipsRect.y - bet.image->height() / 2);
            }
        }
        CChipStacksGroup& pots = d.multiPot;
        for (std::int64_t amount : {30318, 2500})
            pots.addStack(amount, 'R', 0, 0, amount > 3000 ? "$303.18" : "$25",
                          withMetrics(d.potChips, d.chipParams), true, 1);
        scl::CImage composite = pots.compose();
        ASSERT_FALSE(composite.isNull());
        draw(painter, composite, 400 - composite.width() / 2, d.potRects[0].y);

        std::shared_ptr<CTimeBar> bar = d.seats[0].ownPositions.timeBar;
        ASSERT_TRUE(bar);
        bar->totalMs = 20000;
        bar->remainingMs = 5000;
        scl::CImageWithPoint barImage;
        scl::CGraphicsText barText;
        bar->render(nullptr, barImage, barText);
        ASSERT_FALSE(barImage.isNull());
        draw(painter, barImage, barImage.x, barImage.y);
    }
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    QDir().mkpath(dir);
    EXPECT_TRUE(shot.save(dir + QStringLiteral("/table_base_skin.png")));

    // The felt's centre is green, the rail dark, the own seat's plate framed in amber.
    const QColor felt = shot.pixelColor(400, 270);
    EXPECT_GT(felt.green(), felt.red() + 40);
    const QColor rail = shot.pixelColor(70, 270);
    EXPECT_LT(rail.green(), 60);
    const QColor frame = shot.pixelColor(d.seats[0].x + d.seats[0].w / 2, d.seats[0].y);
    EXPECT_GT(frame.red(), 180);
}
