#pragma once

#include <memory>
#include <vector>

#include "base/text/StringUtf8.h"
#include "controls/images/Image.h"

namespace Zevaz::scl {
class IBanner;
class IForm;
}  // namespace Zevaz::scl

namespace Zevaz::gui {

class CResLoader;
class CSkinLS;

// The pictures of the player rating levels, cut from one skin image matrix ("imgm"), and
// their names "common-value.rating_1", "_2" ... (text 0 is empty).
class CRatingImages {
public:
    CRatingImages();
    ~CRatingImages();

    bool loadFromSkin(const CResLoader& loader, const kel::base::CStringUtf8& path);
    // The names while their keys exist; the first missing key ends the list.
    void load(const CSkinLS& texts);
    bool isLoaded() const;
    // column < 0: index counts 1-based row by row; else index is a 1-based row. Both are
    // clamped to the last column and row.
    const scl::CImage& cellImage(int index, int column) const;
    // The name of a rating; with a sub-rating, "common-value.subrating_N" around it.
    kel::base::CStringUtf8 text(int index, int subindex, const CSkinLS* texts) const;

    scl::CImageMatrix& matrix() { return m_matrix; }
    const std::vector<kel::base::CStringUtf8>& texts() const { return m_texts; }

private:
    scl::CImageMatrix m_matrix;
    std::vector<kel::base::CStringUtf8> m_texts{kel::base::CStringUtf8()};
};

// Up to two web banners of a window, made on demand at skin paths.
class CBannerContainer {
public:
    CBannerContainer() = default;
    virtual ~CBannerContainer();
    CBannerContainer(const CBannerContainer&) = delete;
    CBannerContainer& operator=(const CBannerContainer&) = delete;

    // Creates the banner at the path when the client skin has the node; nothing otherwise.
    virtual void createBannerAt(scl::IForm& owner, int id, const kel::base::CStringUtf8& path,
                                scl::IBanner& banner);
    virtual void createFirstBanner(scl::IForm& owner, int id, const kel::base::CStringUtf8& path);
    virtual void createSecondBanner(scl::IForm& owner, int id, const kel::base::CStringUtf8& path);

    scl::IBanner* firstBanner() const { return m_first.get(); }
    scl::IBanner* secondBanner() const { return m_second.get(); }

protected:
    // The current client skin's reader.
    virtual CResLoader& bannerLoader() const;

private:
    void createInto(std::unique_ptr<scl::IBanner>& place, scl::IForm& owner, int id,
                    const kel::base::CStringUtf8& path);

    std::unique_ptr<scl::IBanner> m_first;
    std::unique_ptr<scl::IBanner> m_second;
};

}  // namespace Zevaz::gui
