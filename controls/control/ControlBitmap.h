#pragma once

#include "controls/images/Image.h"

namespace Zevaz::scl {

// The image matrix a control kind draws from (its skin picture cut into cells).
class CControlBitmap {
public:
    virtual ~CControlBitmap() = default;

    // Drops the pixmaps of every cell (a hidden form frees its memory) and brings them back.
    virtual void releaseImages() {
        forEachCell([](CImage& image) { image.release(); });
    }
    virtual void restoreImages() {
        forEachCell([](CImage& image) { image.restore(); });
    }

    CImageMatrix& imageMatrix() { return m_images; }
    const CImageMatrix& imageMatrix() const { return m_images; }

protected:
    template <typename Fn>
    void forEachCell(Fn fn) {
        for (int row = 0; row < m_images.rows(); ++row) {
            for (int column = 0; column < m_images.columns(); ++column) {
                fn(m_images.cell(column, row));
            }
        }
    }

    CImageMatrix m_images;
};

}  // namespace Zevaz::scl
