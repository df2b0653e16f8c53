#include "controls/noisytext/NoisyGraphicsText.h"

#include <QPainter>
#include <cstdlib>
#include <ctime>

namespace Zevaz::scl {

std::unique_ptr<INoisyGraphicsText> INoisyGraphicsText::create(int kind) {
    if (kind == IWindow::Widget) {
        return std::make_unique<CWidgetNoisyGraphicsText>();
    }
    return nullptr;
}

void CWidgetNoisyGraphicsText::setPosition(const CPosition& p) {
    m_text.setPosition(p);
    CWidgetStatic::setPosition(p);
}

void CWidgetNoisyGraphicsText::redraw() {
    m_images.clear();
    CImage canvas = m_background;
    if (canvas.isNull()) {
        const CPosition client = getClientRect();
        canvas = CImage(client.w, client.h);
    }
    if (!canvas.isNull() && !m_text.text().isEmpty()) {
        m_text.drawPlain(canvas, CPosition(0, 0, canvas.width(), canvas.height()));
    }
    m_images.split(canvas, 1, 1);
    setImageCell(0, 0);
    if (m_noise) {
        addNoise(canvas);
        m_images.split(canvas, 1, 1);
        setImageCell(0, 0);
    }
}

void CWidgetNoisyGraphicsText::addNoise(CImage& image) {
    QPixmap* pixmap = image.editablePixmap();
    const int w = image.width();
    const int h = image.height();
    if (pixmap == nullptr || w <= 0 || h <= 0) {
        return;
    }
    // Seeded by the second: redraws within one second draw the same dots.
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    const ColorWord color = m_text.font().color();
    const double channels[] = {static_cast<double>(color & 0xFF),
                               static_cast<double>((color >> 8) & 0xFF),
                               static_cast<double>((color >> 16) & 0xFF)};
    QPainter painter(pixmap);
    for (int x = 0; x < w; x += 3) {
        for (int y = 0; y < h; y += 2) {
            const int dotX = std::rand() % w;
            const int dotY = std::rand() % h;
            const double f = 160.0 + std::rand() % 95;
            painter.setPen(QColor(static_cast<int>(channels[0] / 255.0 * f),
                                  static_cast<int>(channels[1] / 255.0 * f),
                                  static_cast<int>(channels[2] / 255.0 * f), 255));
            painter.drawPoint(dotX, dotY);
        }
    }
}

}  // namespace Zevaz::scl
