// Scene items, the animation group and the view.
#include <gtest/gtest.h>

#include <QBackingStore>
#include <QCoreApplication>
#include <QGraphicsScene>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QTest>
#include <QVariantAnimation>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "table/graphics/SceneItems.h"
#include "table/graphics/SeatGraphicsData.h"

using namespace Zevaz::gui;

namespace vztest::sceneitems {

class RecordingHost : public IAnimationGroupHost {
public:
    void onAnimationGroupStarted(CQtCustomAnimationGroup*) override { ++started; }
    void onAnimationGroupFinished(CQtCustomAnimationGroup*) override { ++finished; }
    int started = 0;
    int finished = 0;
};

QImage paintItem(QGraphicsItem& item, QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QStyleOptionGraphicsItem option;
    option.exposedRect = QRectF(QPointF(0, 0), size);
    item.paint(&painter, &option, nullptr);
    return image;
}

bool anyInk(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 0) {
                return true;
            }
        }
    }
    return false;
}

TEST(AnimationGroupTest, ReportsStartOnceAndEndToTheScene) {
    RecordingHost host;
    CQtCustomAnimationGroup group(&host);
    auto* step = new QVariantAnimation(&group);  // owned by the group
    step->setStartValue(0.0);
    step->setEndValue(1.0);
    step->setDuration(100);
    group.addAnimation(step);

    group.start();
    EXPECT_EQ(host.started, 1);
    group.pause();
    group.resume();
    EXPECT_EQ(host.started, 1);  // Paused -> Running is not a new start
    EXPECT_EQ(host.finished, 0);
    group.setCurrentTime(group.totalDuration());  // drives it to the end without waiting
    EXPECT_EQ(group.state(), QAbstractAnimation::Stopped);
    EXPECT_EQ(host.finished, 1);

    // Stopped before its end, as Qt stops a group whose property another animation takes over:
    // the end is reported all the same, once.
    group.start();
    group.stop();
    EXPECT_EQ(host.started, 2);
    EXPECT_EQ(host.finished, 2);
}

TEST(AnimationGroupTest, DestroyedRunningGroupLeavesTheSceneAlone) {
    RecordingHost host;
    {
        CQtCustomAnimationGroup group(&host);
        auto* step = new QVariantAnimation(&group);
        step->setDuration(1000);
        group.addAnimation(step);
        group.start();
    }
    EXPECT_EQ(host.started, 1);
    EXPECT_EQ(host.finished, 0);
}

TEST(SceneItemsTest, TextItemPlacesAndDraws) {
    CQtGraphicsCustomTextItem item;
    EXPECT_EQ(item.type(), QGraphicsItem::UserType + 1);
    Zevaz::scl::CPosition position(60, 30, 100, 20, 1, 1);  // centred on 60, 30
    position.hasWidth = position.hasHeight = true;
    Zevaz::scl::CGraphicsText text("Player", position);
    text.setFont(Zevaz::scl::CFontInfo("Liberation Sans", 10));
    item.setText(text);
    EXPECT_EQ(item.pos(), QPointF(10, 20));
    EXPECT_EQ(item.boundingRect(), QRectF(0, 0, 100, 20));
    EXPECT_TRUE(item.contains(QPointF(99, 19)));
    EXPECT_FALSE(item.contains(QPointF(101, 5)));
    EXPECT_TRUE(anyInk(paintItem(item, QSize(100, 20))));

    text.setText("\n");
    item.setText(text);
    EXPECT_FALSE(anyInk(paintItem(item, QSize(100, 20))));
}

TEST(SceneItemsTest, TextItemKeepsOverflowingLinesInTheBox) {
    CQtGraphicsCustomTextItem item;
    Zevaz::scl::CFontInfo font("Liberation Sans", 9);
    const int line = QFontMetrics(font.qfont()).height();
    Zevaz::scl::CPosition box(0, 0, 80, 2 * line);
    box.hasWidth = box.hasHeight = true;
    Zevaz::scl::CGraphicsText text("one\ntwo\nthree", box);
    text.setFont(font);
    item.setText(text);
    const QImage image = paintItem(item, QSize(80, 4 * line));
    // Nothing is drawn below the two lines that fit.
    EXPECT_FALSE(anyInk(image.copy(0, 2 * line + 1, 80, 2 * line - 1)));
    EXPECT_TRUE(anyInk(image.copy(0, line, 80, line)));
}

// An item that has painted a text paints a changed text, font or box as an item given it first
// does, however it was painted before.
TEST(SceneItemsTest, TextItemDrawsEachChangeAsANewItemWould) {
    struct Case {
        const char* text;
        int points;
        int w;
        int h;
        int anchor = 0;
        bool bold = false;
        std::uint32_t color = 0xFF000000;
        bool adjust = false;
    };
    const Case cases[] = {
        {"Seat open", 9, 100, 20},
        {"Seat open", 9, 40, 20},
        {"Seat open", 9, 100, 20},
        {"Seat open", 16, 100, 20},
        {"Seat open now", 9, 100, 20},
        {"Seat open\nnow", 9, 100, 12},
        {"Seat open\nnow", 9, 100, 40},
        {"Seat open", 9, 100, 20},
        // Each of these differs from the plain one before it in one thing alone.
        {"Seat open", 9, 100, 20, 2},
        {"Seat open", 9, 100, 20},
        {"Seat open", 9, 100, 20, 0, true},
        {"Seat open", 9, 100, 20},
        {"Seat open", 9, 100, 20, 0, false, 0xFF0000FF},
        {"Seat open", 9, 100, 20},
        {"Seat open", 9, 100, 20, 0, false, 0xFF000000, true},
        {"Seat open", 9, 100, 20},
    };
    const auto textOf = [](const Case& c) {
        Zevaz::scl::CPosition box(0, 0, c.w, c.h, c.anchor, 0);
        box.hasWidth = box.hasHeight = true;
        Zevaz::scl::CGraphicsText text(c.text, box);
        text.setFont(
            Zevaz::scl::CFontInfo("Liberation Sans", c.points, c.bold, false, false, 5, c.color));
        text.setAdjustFont(c.adjust);
        return text;
    };
    CQtGraphicsCustomTextItem reused;
    std::set<bool> cuts;
    for (const Case& c : cases) {
        reused.setText(textOf(c));
        CQtGraphicsCustomTextItem fresh;
        fresh.setText(textOf(c));
        const std::string at = std::string(c.text) + " " + std::to_string(c.points) + "pt " +
                               std::to_string(c.w) + "x" + std::to_string(c.h);
        EXPECT_EQ(reused.isCut(), fresh.isCut()) << at;
        EXPECT_EQ(paintItem(reused, QSize(100, 40)), paintItem(fresh, QSize(100, 40))) << at;
        cuts.insert(fresh.isCut());
    }
    EXPECT_EQ(cuts.size(), 2u) << "some cases are cut and some are not";
}

// A line shaped once draws, at each paint, the pixels drawText draws for it: at fractional
// places, under the view's scaling, in another font or direction, and after its text changed.
TEST(SceneItemsTest, AShapedLineDrawsWhatDrawTextDraws) {
    struct Case {
        const char* text;
        const char* family;
        int pixels;
        bool bold;
        QPointF at;
        double scale;
        Qt::LayoutDirection direction = Qt::LeftToRight;  // a widget's; a picture's is Auto
    };
    const Case cases[] = {
        {"Seat open", "Liberation Sans", 12, false, {0, 0}, 1.0},
        {"$1,234.56", "Liberation Sans", 13, true, {3.4, 2.6}, 1.0},
        {"Zo\u00eb \u0152uvre \u2013 12\u00bd & office", "Roboto", 11, false, {1.5, 0.25}, 1.0},
        {"fl ffi  AV Wa", "Liberation Serif", 15, false, {0.7, 1.3}, 0.8},
        {"Time bank 12 s", "Roboto", 12, true, {2.2, 3.9}, 1.37},
        {"\u05e9\u05dc\u05d5\u05dd Ursa", "Liberation Sans", 12, false, {4, 2}, 1.0},
        {"\u05e9\u05dc\u05d5\u05dd Ursa",
         "Liberation Sans",
         12,
         false,
         {4, 2},
         1.0,
         Qt::LayoutDirectionAuto},
        {"Seat open", "Liberation Sans", 12, false, {0.5, 0.5}, 1.0, Qt::LayoutDirectionAuto},
    };
    const auto paint = [](const Case& c,
                          const std::function<void(QPainter&, const QString&)>& draw) {
        QImage image(QSize(260, 40), QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor(30, 90, 40));
        QPainter painter(&image);
        painter.scale(c.scale, c.scale);
        painter.setLayoutDirection(c.direction);
        QFont font(c.family);
        font.setPixelSize(c.pixels);
        font.setBold(c.bold);
        painter.setFont(font);
        painter.setPen(QPen(QBrush(QColor(250, 240, 200)), 1));
        draw(painter, QString::fromUtf8(c.text));
        return image;
    };
    CShapedTextLine reused;
    for (const Case& c : cases) {
        const QImage expected = paint(c, [&](QPainter& painter, const QString& text) {
            painter.drawText(QRectF(c.at, QSizeF(250, 30)),
                             Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip,
                             text);
        });
        for (int time = 0; time < 2; ++time)
            EXPECT_EQ(paint(c, [&](QPainter& painter,
                                   const QString& text) { reused.draw(painter, c.at, text); }),
                      expected)
                << c.text << " at " << c.scale << ", paint " << time;
    }
    // A shrunk text goes to drawText with its box, its anchors and word wrap.
    struct BoxCase {
        const char* text;
        QRectF box;
        int alignment;
        double scale;
    };
    const BoxCase boxes[] = {
        {"Ursa", {0, 0, 120, 24}, Qt::AlignHCenter | Qt::AlignVCenter, 1.0},
        {"$12,345.67", {3.5, 1.25, 90, 18}, Qt::AlignRight | Qt::AlignBottom, 1.0},
        {"Sitting out", {2, 2, 100, 30}, Qt::AlignLeft | Qt::AlignVCenter, 0.8},
        {"Time bank 12 s", {1.3, 0.6, 140, 20}, Qt::AlignHCenter | Qt::AlignTop, 1.37},
        {"a name far too long for its box",
         {0, 0, 60, 36},
         Qt::AlignHCenter | Qt::AlignVCenter,
         1.0},
        {"Seat open ", {4, 4, 110, 22}, Qt::AlignRight | Qt::AlignVCenter, 1.0},
    };
    CShapedTextLine inBox;
    for (const BoxCase& b : boxes) {
        const Case c{b.text, "Liberation Sans", 12, false, {0, 0}, b.scale};
        const int flags = Qt::TextWordWrap | Qt::TextDontClip | Qt::TextSingleLine | b.alignment;
        const QImage expected = paint(c, [&](QPainter& painter, const QString& text) {
            painter.drawText(b.box, flags, text);
        });
        for (int time = 0; time < 2; ++time)
            EXPECT_EQ(paint(c,
                            [&](QPainter& painter, const QString& text) {
                                inBox.drawInBox(painter, b.box, flags, text);
                            }),
                      expected)
                << b.text << " at " << b.scale << ", paint " << time;
    }
    QImage canvas(QSize(10, 10), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&canvas);
    painter.setFont(QFont("Liberation Sans"));
    painter.setLayoutDirection(Qt::LeftToRight);
    EXPECT_TRUE(CShapedTextLine::canShape(painter, "Seat & open"));
    for (const char* text : {"a\tb", "a\rb", "a\nb", "a\u2028b", "a\u2029b"})
        EXPECT_FALSE(CShapedTextLine::canShape(painter, QString::fromUtf8(text))) << text;
    QFont underlined("Liberation Sans");
    underlined.setUnderline(true);
    painter.setFont(underlined);
    EXPECT_FALSE(CShapedTextLine::canShape(painter, "Seat open"));
    painter.setFont(QFont("Liberation Sans"));
    painter.setLayoutDirection(Qt::RightToLeft);  // drawText puts the line at the right
    EXPECT_FALSE(CShapedTextLine::canShape(painter, "Seat open"));
}

// A text handed in again as it is drawn leaves its place on the screen as it is; any change
// paints it again.
TEST(SceneItemsTest, TextItemGivenItsTextAgainPaintsNothing) {
    QGraphicsScene scene;
    auto* item = new CQtGraphicsCustomTextItem();
    scene.addItem(item);
    Zevaz::scl::CPosition box(10, 10, 100, 20);
    box.hasWidth = box.hasHeight = true;
    Zevaz::scl::CGraphicsText text("Seat open", box);
    text.setFont(Zevaz::scl::CFontInfo("Liberation Sans", 9));
    item->setText(text);
    int repaints = 0;
    QObject::connect(&scene, &QGraphicsScene::changed,
                     [&](const QList<QRectF>& parts) { repaints += parts.isEmpty() ? 0 : 1; });
    QCoreApplication::processEvents();
    repaints = 0;
    const auto handIn = [&](const Zevaz::scl::CGraphicsText& given) {
        repaints = 0;
        item->setText(given);
        QCoreApplication::processEvents();
        return repaints;
    };
    EXPECT_EQ(handIn(text), 0) << "the same text";
    Zevaz::scl::CGraphicsText copy = text;  // an equal text of another source
    EXPECT_EQ(handIn(copy), 0) << "an equal text";
    Zevaz::scl::CGraphicsText other = text;
    other.setText("Seat taken");
    EXPECT_EQ(handIn(other), 1) << "other words";
    Zevaz::scl::CGraphicsText recoloured = other;
    recoloured.font().setColor(0xFF00FF00);
    EXPECT_EQ(handIn(recoloured), 1) << "another colour";
}

TEST(SceneItemsTest, PixmapAndSvgItemsAnimateThroughProperties) {
    QPixmap pixmap(10, 10);
    pixmap.fill(Qt::blue);
    CQtGraphicsCustomPixmapItem pixmapItem(pixmap);
    EXPECT_TRUE(pixmapItem.setProperty("pos", QPointF(5, 6)) || pixmapItem.pos() == QPointF(5, 6));
    EXPECT_EQ(pixmapItem.pos(), QPointF(5, 6));
    pixmapItem.setProperty("opacity", 0.5);
    EXPECT_DOUBLE_EQ(pixmapItem.opacity(), 0.5);
    EXPECT_TRUE(anyInk(paintItem(pixmapItem, QSize(10, 10))));

    CQtGraphicsCustomSvgItem svgItem(Zevaz::scl::CImage(12, 8, 0xFF0000FF));
    EXPECT_EQ(svgItem.boundingRect(), QRectF(0, 0, 12, 8));
    svgItem.setImage(Zevaz::scl::CImage(4, 4, 0xFF0000FF));
    EXPECT_EQ(svgItem.boundingRect(), QRectF(0, 0, 4, 4));
    EXPECT_TRUE(anyInk(paintItem(svgItem, QSize(4, 4))));
    EXPECT_NE(svgItem.metaObject()->indexOfProperty("opacity"), -1);
}

TEST(SceneItemsTest, ViewLeavesTheBackKeyToTheWindow) {
    QGraphicsScene scene;
    QtCustomGraphicsView view(&scene, nullptr);
    view.resetViewportMargins();
    QKeyEvent back(QEvent::KeyPress, Qt::Key_Back, Qt::NoModifier);
    QObject& object = view;  // event is public on QObject
    EXPECT_FALSE(object.event(&back));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Back, Qt::NoModifier);
    EXPECT_FALSE(object.event(&release));
}

// A table the view scales into a window of another shape (maximized, or a size between) has
// its edges inside device pixels. The repaints of a move clock flush with an edge (its ticks
// and its end) paint those pixels whole, the margin's ground under the table's own antialiased
// edge, so that nothing the clock drew there stays. The margin began at the edge itself: a
// pixel the edge crosses past its middle was left to the table's partly covering edge and
// kept a share of the clock at each tick, a grey line beside the seat.
TEST(SceneItemsTest, ViewRepaintsTheTablesEdgePixelsWhole) {
    const QColor ground(0x1B, 0x20, 0x26);
    QPixmap table(800, 700);
    table.fill(ground);
    QPixmap clock(40, 40);
    clock.fill(QColor(0x9A, 0xA4, 0xAE));
    // A clock beside each edge: right, left, top and bottom.
    const QPointF places[] = {{760, 282}, {0, 282}, {380, 0}, {380, 660}};
    // Wider windows (margins left and right) and a taller one (above and below), each edge at
    // another fraction of a pixel.
    for (const QSize size :
         {QSize(1440, 880), QSize(1440, 881), QSize(1439, 877), QSize(900, 1003)}) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        QGraphicsScene scene(0, 0, 800, 700);
        scene.addItem(new CQtGraphicsCustomPixmapItem(table));
        std::vector<CQtGraphicsCustomPixmapItem*> clocks;
        for (const QPointF& at : places) {
            clocks.push_back(new CQtGraphicsCustomPixmapItem(clock));
            clocks.back()->setPos(at);
            clocks.back()->setZValue(1);
            scene.addItem(clocks.back());
        }
        // As the table's scene sets its view up.
        QtCustomGraphicsView view(&scene, nullptr);
        view.setViewportUpdateMode(QGraphicsView::SmartViewportUpdate);
        view.setOptimizationFlags(QGraphicsView::DontSavePainterState);
        view.setFrameStyle(QFrame::NoFrame);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setMarginPicture(table);
        view.resize(size);
        const double scale = std::min(size.width() / 800.0, size.height() / 700.0);
        view.scale(scale, scale);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        // The clocks tick down and go: each time only what they cover is drawn again.
        for (int tick = 0; tick < 8; ++tick) {
            for (auto* each : clocks)
                each->setOpacity(1.0 - tick / 10.0);
            QCoreApplication::processEvents();
        }
        for (auto* each : clocks)
            each->hide();
        QCoreApplication::processEvents();
        // What the window shows, as the window system got it.
        auto* shown = dynamic_cast<QImage*>(view.backingStore()->paintDevice());
        ASSERT_NE(shown, nullptr);
        for (std::size_t i = 0; i < std::size(places); ++i) {
            SCOPED_TRACE(i);
            const QRect pixels = view.mapFromScene(QRectF(places[i], QSizeF(40, 40)))
                                     .boundingRect()
                                     .adjusted(-3, -3, 3, 3) &
                                 view.rect();
            std::set<int> columns, rows;  // where the clock shows still
            for (int y = pixels.top(); y <= pixels.bottom(); ++y)
                for (int x = pixels.left(); x <= pixels.right(); ++x)
                    if (shown->pixelColor(x, y) != ground) {
                        columns.insert(x);
                        rows.insert(y);
                    }
            EXPECT_TRUE(columns.empty())
                << "columns " << *columns.begin() << " to " << *columns.rbegin() << ", rows "
                << *rows.begin() << " to " << *rows.rbegin();
        }
    }
}

TEST(SeatGraphicsDataTest, DefaultsAndChatPopupLookups) {
    const CSeatGraphicsData seat;
    EXPECT_EQ(seat.id, 0);
    EXPECT_EQ(seat.playerId, 0);
    EXPECT_EQ(seat.downCardAngle, 0);
    EXPECT_EQ(seat.positions.upCardAngle, -90);
    EXPECT_EQ(seat.ownPositions.upCardAngle, -90);
    EXPECT_EQ(seat.positions.cardsRect.hAnchor, 1);
    EXPECT_EQ(seat.positions.chipsTextPlacement, 1);
    EXPECT_EQ(seat.openFaceCardsRect.hAnchor, 1);
    EXPECT_EQ(seat.statRects.size(), 6u);
    EXPECT_FALSE(seat.positions.timeBar);
    const Zevaz::scl::CPosition off(-1000, -1000, 0, 0);
    EXPECT_EQ(seat.chatTextPopupRect(0), off);
    CSeatGraphicsData withPopups(1, 2, 3, 4);
    EXPECT_EQ(static_cast<const Zevaz::scl::CPosition&>(withPopups),
              Zevaz::scl::CPosition(1, 2, 3, 4));
    withPopups.chatImagePopupRects.emplace_back(5, 5, 5, 5);
    EXPECT_EQ(withPopups.chatImagePopupRect(0), Zevaz::scl::CPosition(5, 5, 5, 5));
    EXPECT_EQ(withPopups.chatImagePopupRect(1), off);
}

}  // namespace vztest::sceneitems
