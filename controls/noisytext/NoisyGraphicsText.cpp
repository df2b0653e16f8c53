/*
 * Renders a text into a picture and shows it as the single cell of a static's image, with optional
 * dots scattered over it. redraw takes the background or a blank canvas, draws the text, adds the
 * noise and hands the picture to the static. Setting the background or the noise switch only
 * stores the value, so a redraw must follow before it shows.
 */
#include "controls/noisytext/NoisyGraphicsText.h"

#include <QPainter>
#include <ctime>
#include <random>

namespace Zevaz::scl {

std::unique_ptr<INoisyGraphicsText> INoisyGraphicsText::create(int kind) {
    if (kind == IWindow::Widget) {
        return std::make_unique<CWidgetNoisyGraphicsText>();
    }
    return nullptr;
}

template <class Static>
void CNoisyGraphicsTextImpl<Static>::setPosition(const CPosition& p) {
    m_text.setPosition(p);
    Static::setPosition(p);
}

template <class Static>
void CNoisyGraphicsTextImpl<Static>::redraw() {
    this->m_images.clear();
    CImage canvas = m_background;
    if (canvas.isNull()) {
        const CPosition client = this->getClientRect();
        canvas = CImage(client.w, client.h);
    }
    if (!canvas.isNull() && !m_text.text().isEmpty()) {
        // The text is laid out over the whole canvas, so a background's own size counts here, not
        // the client area.
        m_text.drawPlain(canvas, CPosition(0, 0, canvas.width(), canvas.height()));
    }
    this->m_images.split(canvas, 1, 1);
    this->setImageCell(0, 0);
    if (m_noise) {
        addNoise(canvas);
        // Split again because the dots came after the first split.
        this->m_images.split(canvas, 1, 1);
        this->setImageCell(0, 0);
    }
}

template <class Static>
void CNoisyGraphicsTextImpl<Static>::addNoise(CImage& image) {
    QPixmap* pixmap = image.editablePixmap();
    const int w = image.width();
    const int h = image.height();
    // Also protects next, whose modulo needs a bound above zero.
    if (pixmap == nullptr || w <= 0 || h <= 0) {
        return;
    }
    // Seeded by the second: redraws within one second draw the same dots. A generator of
    // its own leaves the process's rand() sequence alone.
    std::mt19937 random(static_cast<std::mt19937::result_type>(std::time(nullptr)));
    const auto next = [&random](int bound) {
        return static_cast<int>(random() % static_cast<std::mt19937::result_type>(bound));
    };
    const ColorWord color = m_text.font().color();
    const double channels[] = {static_cast<double>(color & 0xFF),
                               static_cast<double>((color >> 8) & 0xFF),
                               static_cast<double>((color >> 16) & 0xFF)};
    QPainter painter(pixmap);
    // The loops only set the number of dots, about one per six pixels: 90 x 30 gives 30 * 15 =
    // 450. The places are random and may coincide.
    for (int x = 0; x < w; x += 3) {
        for (int y = 0; y < h; y += 2) {
            const int dotX = next(w);
            const int dotY = next(h);
            // The factor runs from 160 to 254, so a channel of 255 becomes 160 to 254, one of 128
            // becomes 80 to 127, and 0 stays 0.
            const double f = 160.0 + next(95);
            painter.setPen(QColor(static_cast<int>(channels[0] / 255.0 * f),
                                  static_cast<int>(channels[1] / 255.0 * f),
                                  static_cast<int>(channels[2] / 255.0 * f), 255));
            painter.drawPoint(dotX, dotY);
        }
    }
}

template class CNoisyGraphicsTextImpl<CWidgetStatic>;

}  // namespace Zevaz::scl
