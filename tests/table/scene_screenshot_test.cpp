// A table scene drawn from the graphics items: the felt with numbered seat boxes (the own
// seat at the bottom), bet and pot chip stacks and a rounded time bar at a quarter left.
// The picture goes to build/screenshots for a look; the checks are on its parts.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <cmath>

#include "table/graphics/ChipStack.h"
#include "table/graphics/SceneItems.h"
#include "table/graphics/SeatGraphicsData.h"
#include "table/graphics/TimeBar.h"

using namespace Zevaz::gui;
using Zevaz::scl::CFontInfo;
using Zevaz::scl::CImage;
using Zevaz::scl::CPosition;

namespace {

// One chip colour per denomination band.
CChipKind chipsKind() {
    CChipKind kind;
    kind.metrics.chipStep = 3;
    kind.metrics.columnGap = 2;
    kind.metrics.backRowRaise = 4;
    kind.metrics.baseOffset = 1;
    CImage chipsPicture(18 * chips::kDenominationCount, 8);
    {
        QPainter painter(chipsPicture.editablePixmap());
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor bands[] = {Qt::white,           Qt::red,   Qt::green, Qt::blue, Qt::black,
                                QColor(128, 0, 128), Qt::yellow};
        for (int i = 0; i < chips::kDenominationCount; ++i) {
            painter.setBrush(bands[i / 2]);
            painter.setPen(Qt::darkGray);
            painter.drawEllipse(QRectF(i * 18 + 0.5, 0.5, 17, 7));
        }
    }
    kind.metrics.chipImages.split(chipsPicture, chips::kDenominationCount, 1);
    kind.font =
        CFontInfo("Liberation Sans", 9, true, false, false, CFontInfo::Antialiased, 0xFFFFFFFF);
    kind.vSpace = 2;
    return kind;
}

CImage roundPicture() {
    CImage picture(40, 80);
    QPainter painter(picture.editablePixmap());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(80, 200, 80));
    painter.drawEllipse(QRectF(2, 2, 36, 36));
    painter.setBrush(QColor(230, 60, 40));
    painter.drawEllipse(QRectF(2, 42, 36, 36));
    return picture;
}

void addImage(QGraphicsScene& scene, CImage& image, int x, int y) {
    auto* item = new CQtGraphicsCustomPixmapItem(image.pixmap());
    item->setPos(x, y);
    scene.addItem(item);
}

}  // namespace

TEST(SceneScreenshotTest, FeltSeatsChipsAndTimeBar) {
    QGraphicsScene scene(0, 0, 640, 420);
    scene.setBackgroundBrush(QColor(20, 20, 30));
    scene.addEllipse(40, 40, 560, 300, QPen(QColor(90, 60, 30), 14), QColor(20, 110, 60));

    // Six seats round the felt; layout seat 0 (the own seat) at the bottom.
    std::vector<CSeatGraphicsData> seats;
    for (int i = 0; i < 6; ++i) {
        const double a = (90 + i * 60) * 3.14159265358979 / 180.0;
        seats.emplace_back(static_cast<int>(320 + 290 * std::cos(a)) - 45,
                           static_cast<int>(190 + 170 * std::sin(a)) - 18, 90, 36);
    }
    for (std::size_t i = 0; i < seats.size(); ++i) {
        const CSeatGraphicsData& seat = seats[i];
        scene.addRect(seat.x, seat.y, seat.w, seat.h, QPen(Qt::lightGray),
                      i == 0 ? QColor(60, 60, 120) : QColor(40, 40, 40));
        CPosition box(seat.centerX(), seat.centerY(), seat.w, seat.h, 1, 1);
        box.hasWidth = box.hasHeight = true;
        Zevaz::scl::CGraphicsText label(
            kel::base::CStringUtf8(QString::number(i + 1).toUtf8().constData()), box);
        label.setFont(CFontInfo("Liberation Sans", 12, true, false, false, CFontInfo::Antialiased,
                                0xFFFFFFFF));
        auto* text = new CQtGraphicsCustomTextItem;
        text->setText(label);
        scene.addItem(text);
    }

    const CChipKind kind = chipsKind();
    CChipStack bet(378, 'R', 0, 0, "$3.78", kind, true, 1, true);
    ASSERT_FALSE(bet.isEmpty());
    addImage(scene, *bet.image, 300, 250);

    CChipStacksGroup pots;
    // The divider needs room between the pots' amount texts (the base skin uses 10).
    pots.spacing = 12;
    pots.font =
        CFontInfo("Liberation Sans", 10, true, false, false, CFontInfo::Antialiased, 0xFFFFFFFF);
    for (std::int64_t amount : {30318, 2500, 37}) {
        pots.addStack(amount, 'R', 0, 0, "pot", kind, true, 1);
    }
    CImage composite = pots.compose();
    ASSERT_FALSE(composite.isNull());
    addImage(scene, composite, 320 - composite.width() / 2, 150);

    CRoundedTimeBar bar(360, 270, 0);
    bar.cells.split(roundPicture(), 1, 2);
    bar.warningDivisor = 6;
    bar.totalMs = 20000;
    bar.remainingMs = 5000;  // a quarter left: the normal picture, three quarters cut
    bar.barRect = CPosition(seats[0].right() + 8, seats[0].y - 2, 40, 40);
    CImageWithPoint barImage;
    Zevaz::scl::CGraphicsText barText;
    bar.render(nullptr, barImage, barText);
    ASSERT_FALSE(barImage.isNull());
    addImage(scene, barImage, barImage.x, barImage.y);

    QImage shot(640, 420, QImage::Format_ARGB32_Premultiplied);
    shot.fill(Qt::black);
    {
        QPainter painter(&shot);
        scene.render(&painter);
    }
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    QDir().mkpath(dir);
    EXPECT_TRUE(shot.save(dir + QStringLiteral("/table_scene.png")));

    // Without a background the bar's picture starts at the scene's origin. The quarter
    // left lies up-left of the bar's centre (from 180 to 270 degrees).
    EXPECT_EQ(barImage.x, 0);
    const QPoint centre(bar.barRect.x + 20, bar.barRect.y + 20);
    EXPECT_EQ(shot.pixelColor(centre + QPoint(-8, -8)), QColor(80, 200, 80));
    EXPECT_NE(shot.pixelColor(centre + QPoint(8, 8)), QColor(80, 200, 80));
}
