/*
 * Picks the picture and the wording for a numbered rating, and builds up to two banners from the
 * skin. Pictures come from one image matrix and wording from numbered skin strings, each filled by
 * its own load call and then only read by the lookups. Rating numbers start at 1, and lookups
 * outside the range fall back to an edge cell or to the first text entry. The banner part is
 * separate and shares no state with the ratings.
 */
#include "dialogs/layout/RatingImages.h"

#include <algorithm>

#include "controls/form/Form.h"
#include "controls/web/Banner.h"
#include "dialogs/texts/SkinLS.h"
#include "skins/loader/ResLoader.h"
#include "skins/managers/SkinsManagers.h"

using kel::base::CStringUtf8;

namespace Zevaz::gui {

namespace {

CStringUtf8 numberedKey(const char* prefix, int n) {
    return CStringUtf8(prefix) + CStringUtf8::fromInt32(n);
}

}  // namespace

CRatingImages::CRatingImages() = default;
CRatingImages::~CRatingImages() = default;

bool CRatingImages::loadFromSkin(const CResLoader& loader, const CStringUtf8& path) {
    return loader.loadImageMatrix(path, m_matrix, "imgm");
}

// Starts the list afresh, so a second load replaces the texts. The entry put at position 0 makes
// each rating's number its index and gives text() its fallback.
void CRatingImages::load(const CSkinLS& texts) {
    m_texts.assign(1, CStringUtf8());
    for (int i = 1;; ++i) {
        const CStringUtf8 key = numberedKey("common-value.rating_", i);
        // The first missing number ends the list: with keys 1, 2 and 4, rating 4 is not read.
        if (!texts.hasString(key))
            break;
        m_texts.push_back(texts.getString(key));
    }
}

bool CRatingImages::isLoaded() const {
    return !m_matrix.isEmpty() && m_matrix.rows() > 0 && m_matrix.columns() > 0;
}

const scl::CImage& CRatingImages::cellImage(int index, int column) const {
    const int columns = std::max(m_matrix.columns(), 1);
    const int lastColumn = columns - 1;
    const int lastRow = std::max(m_matrix.rows() - 1, 0);
    int row = 0;
    // A negative column counts cells row by row: with 5 columns, index 7 is position 6, so column
    // 1, row 1. Otherwise the index selects the row alone.
    if (column < 0) {
        const int position = std::max(index - 1, 0);
        column = position % columns;
        row = position / columns;
    } else {
        row = std::max(index - 1, 0);
    }
    return m_matrix.cellAt(std::min(column, lastColumn), std::min(row, lastRow));
}

CStringUtf8 CRatingImages::text(int index, int subindex, const CSkinLS* texts) const {
    const CStringUtf8& rating = index >= 0 && static_cast<std::size_t>(index) < m_texts.size()
                                    ? m_texts[static_cast<std::size_t>(index)]
                                    : m_texts.front();
    if (subindex < 0 || texts == nullptr)
        return rating;
    const CStringUtf8 key = numberedKey("common-value.subrating_", subindex);
    if (!texts->hasString(key))
        return rating;
    // "%1" is the rating's name; "%" before another character gives that character.
    const CStringUtf8 pattern = texts->getString(key);
    std::string out;
    for (const char* c = pattern.begin(); c != pattern.end(); ++c) {
        // A lone "%" at the very end of the pattern is dropped.
        if (*c != '%') {
            out += *c;
        } else if (c + 1 != pattern.end()) {
            ++c;
            if (*c == '1')
                out += rating.c_str();
            else
                out += *c;
        }
    }
    return out.c_str();
}

CBannerContainer::~CBannerContainer() {
    m_second.reset();
    m_first.reset();
}

CResLoader& CBannerContainer::bannerLoader() const {
    return CClientSkinsManager::instance().resLoader();
}

void CBannerContainer::createBannerAt(scl::IForm& owner, int id, const CStringUtf8& path,
                                      scl::IBanner& banner) {
    CResLoader& loader = bannerLoader();
    if (loader.hasNode(path))
        loader.createBanner(owner.formWindow(), id, path, 0, &banner);
}

void CBannerContainer::createInto(std::unique_ptr<scl::IBanner>& place, scl::IForm& owner, int id,
                                  const CStringUtf8& path) {
    std::unique_ptr<scl::IBanner> banner = scl::IBanner::create(owner.formWindow()->kind());
    // The previous banner is destroyed here, before the new one is set up under the id. The new
    // object stays held even when the skin has no node at the path.
    place = std::move(banner);
    if (place)
        createBannerAt(owner, id, path, *place);
}

void CBannerContainer::createFirstBanner(scl::IForm& owner, int id, const CStringUtf8& path) {
    createInto(m_first, owner, id, path);
}

void CBannerContainer::createSecondBanner(scl::IForm& owner, int id, const CStringUtf8& path) {
    createInto(m_second, owner, id, path);
}

}  // namespace Zevaz::gui
