// Renders a hand-made form (skin background, graphics texts, a message box) and
// compares it with the checked-in picture, so that a change that breaks painting
// shows. Set VZ_UPDATE_SCREENSHOTS=1 to write a new reference after review.
#include <gtest/gtest.h>

#include <QDir>
#include <QLinearGradient>
#include <QPainter>
#include <QStyleFactory>

#include "controls/form/WidgetForm.h"
#include "controls/paint/TextPainter.h"
#include "controls/qt/CustomDialog.h"
#include "form_fixture.h"
#include "screenshot_compare.h"

using namespace Zevaz::scl;

namespace {

// Builds a 480 by 320 table form with texts painted into its background, renders it, paints a
// message box over the middle and compares the result with a stored picture. The background is
// finished before the form receives it, and the form is rendered before the box is added. The shot
// is saved ahead of the comparison, so a failed run leaves a picture to look at.
CImage tableBackground(int w, int h) {
    CImage image(w, h, 0xFF203020);
    QPixmap* pixmap = image.editablePixmap();
    QPainter p(pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient felt(0, 0, 0, h);
    felt.setColorAt(0, QColor(20, 90, 40));
    felt.setColorAt(1, QColor(10, 50, 25));
    p.setBrush(felt);
    p.setPen(QPen(QColor(120, 80, 40), 8));
    p.drawRoundedRect(QRect(12, 12, w - 24, h - 24), 60, 60);
    // The pen is 8 wide and centred on the outline, so with the inset of 12 the border covers 8 to
    // 16 pixels from each edge and is not cut off.
    return image;
}

using test::differingShare;

TEST(ScreenshotTest, HandMadeFormMatchesTheReference) {
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    const CFontInfo uiFont("Arial", 9.0);
    QApplication::setFont(uiFont.qfont());

    CWidgetForm form;
    form.setOriginalSize(CSize(480, 320));
    form.createTopLevel(nullptr);
    form.formWindow()->setText("Table 7");

    CImage background = tableBackground(480, 320);
    CGraphicsText title("Hold'em No Limit  $1/$2", CPosition(240, 40, 400, 30, 1, 1));
    CFontInfo titleFont("Arial", 14.0, true);
    titleFont.setColor(0xFFE0F0FF);
    titleFont.setShadowColor(0xC0000000);
    titleFont.setShadowOffset(2, 2);
    titleFont.setShadowBlurRadius(3);
    title.setFont(titleFont);
    title.drawInto(background);
    CGraphicsText pot("Pot: 1,250", CPosition(240, 280, 200, 24, 1, 1));
    CFontInfo potFont("Arial", 11.0);
    potFont.setColor(0xFF40D0FF);
    pot.setFont(potFont);
    pot.drawInto(background);
    // Player text is never taken for markup.
    CGraphicsText player("<b>not bold</b>", CPosition(30, 70, 200, 20));
    CFontInfo playerFont("Arial", 10.0);
    playerFont.setColor(0xFFFFFFFF);
    player.setFont(playerFont);
    player.drawInto(background);
    form.setBackgroundImage(background);
    ASSERT_EQ(form.formWindow()->getClientRect().size(), CSize(480, 320));

    // The box lives on the stack although it has a parent; being declared after the form, it is
    // destroyed first, so the parent never deletes it.
    QtCustomMessageBox box(form.formWindow()->qtWidget(), nullptr);
    box.setIcon(QMessageBox::Question);
    box.setWindowTitle(QStringLiteral("Vostra Zevaz"));
    box.setText(QStringLiteral("Do you want to leave the table?"));
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setFont(uiFont.qfont());
    // The box is never shown, so polishing and sizing have to be asked for here; the centring
    // below needs the final size.
    box.ensurePolished();
    box.adjustSize();
    box.resize(box.sizeHint());

    CImage shot;
    ASSERT_TRUE(form.formWindow()->renderTo(shot, CPoint(0, 0)));
    QImage image = shot.pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    {
        QPainter p(&image);
        // A box of 300 by 100, for instance, would land at (90, 110).
        const QPoint at((480 - box.width()) / 2, (320 - box.height()) / 2);
        box.render(&p, at, QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }

    const QString outDir =
        QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    QDir().mkpath(outDir);
    const QString outPath = outDir + QStringLiteral("/controls_form.png");
    ASSERT_TRUE(image.save(outPath));
    const QString reference = QStringLiteral(VZ_TEST_DATA_DIR "/controls_form.png");
    // After an update the new reference is read back and compared too, so the run also proves that
    // the file can be loaded.
    if (qEnvironmentVariableIntValue("VZ_UPDATE_SCREENSHOTS") == 1) {
        ASSERT_TRUE(image.save(reference));
    }
    const QImage expected(reference);
    ASSERT_FALSE(expected.isNull()) << "missing reference " << reference.toStdString();
    // Fewer than 768 of the 153,600 pixels may differ; a channel that is off by exactly 40 still
    // counts as equal.
    EXPECT_LT(differingShare(image, expected.convertToFormat(QImage::Format_RGB32), 40), 0.005)
        << "compare " << outPath.toStdString() << " with " << reference.toStdString();
}

}  // namespace
