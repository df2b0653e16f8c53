#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "base/text/StringUtf8.h"
#include "controls/images/Image.h"
#include "controls/text/FontInfo.h"

namespace Zevaz::gui {

using kel::base::CStringUtf8;
using scl::CFontInfo;
using scl::CImage;
using scl::CImageMatrix;

// Chip pictures and spacings of a table skin (one set per table).
struct CChipsMetrics {
    int chipStep = 0;         // vertical distance between two chips of a column
    int columnGap = 0;        // horizontal gap between two columns
    int backRowRaise = 0;     // how much higher the back row stands
    int baseOffset = 0;       // from the picture's bottom to the bottom chip
    CImageMatrix chipImages;  // cell (denomination index, 0)
    CImage shadow;
};

// One kind of chips on the felt (bet, win, ante, pot, rake).
struct CChipKind {
    CChipsMetrics metrics;
    CFontInfo font;
    CImage textBackground;
    int vSpace = 0;  // gap between chips and text; negative overlaps
};

namespace chips {

using Column = std::vector<std::int64_t>;

constexpr int kDenominationCount = 14;
extern const std::int64_t kDenominations[kDenominationCount];
// So that a huge amount cannot ask for a giant picture: chips of one denomination drawn.
constexpr std::int64_t kMaxChipsPerColumn = 20;

// (denomination, count) from the largest denomination down; tournament chips count as 100.
std::vector<std::pair<std::int64_t, std::int64_t>> split(std::int64_t amount, int moneyType);
// The columns of an amount, joined as the stacks draw them.
std::vector<Column> buildColumns(std::int64_t amount, int moneyType);
// Puts the chips of column from on top of column to and removes column from (from < to).
void joinFromTo(std::vector<Column>& columns, std::size_t from, std::size_t to);
int denominationIndex(std::int64_t value);

// Stretches an image to w x h keeping its ends, along the given direction.
CImage stretch(const CImage& source, int w, int h, bool horizontal);

}  // namespace chips

// One amount drawn as chip columns with its amount text.
class CChipStack {
public:
    CChipStack(std::int64_t amount, int moneyType, std::int64_t moneyInfoA, std::int64_t moneyInfoB,
               const CStringUtf8& text, const CChipKind& kind, bool showText, int textPlacement,
               bool drawChips);
    virtual ~CChipStack() = default;

    bool isEmpty() const { return !image || image->isNull() || image->width() <= 0; }

    std::vector<chips::Column> columns;
    std::shared_ptr<CImage> image;
    int textWidth = 0;
    int textHeight = 0;
    std::int64_t amount = 0;
    int moneyType = 0;
    std::int64_t moneyInfoA = 0;
    std::int64_t moneyInfoB = 0;
    CStringUtf8 text;
    bool showText = false;
    int textPlacement = 1;
    bool drawChips = true;
    int chipsWidth = 0;
    int chipsHeight = 0;

private:
    void measureText(const CChipKind& kind);
    void measureChips(const CChipsMetrics& metrics);
    CImage drawChipsPicture(const CChipsMetrics& metrics, int height) const;
    void build(const CChipKind& kind);
};

// The stacks of several pots composed into one picture.
class CChipStacksGroup {
public:
    CChipStacksGroup() { reset(); }

    void addStack(std::int64_t amount, int moneyType, std::int64_t moneyInfoA,
                  std::int64_t moneyInfoB, const CStringUtf8& text, const CChipKind& kind,
                  bool showText, int textPlacement);
    void replaceStack(std::size_t index, std::int64_t amount, int moneyType,
                      std::int64_t moneyInfoA, std::int64_t moneyInfoB, const CStringUtf8& text,
                      const CChipKind& kind, bool showText, int textPlacement);
    void removeLastStack();
    CChipStack* stackAt(std::size_t index) const;
    std::size_t stackCount() const { return stacks.size(); }
    void clearStacks();
    void reset();
    const CImage& compose();

    bool vertical = false;
    bool useChipBackgrounds = false;
    bool drawChips = true;
    CImage background;
    CFontInfo font;
    CStringUtf8 divider;
    int spacing = 5;
    int align = 1;
    int valign = 1;
    CImage composite;
    std::vector<std::unique_ptr<CChipStack>> stacks;

private:
    std::unique_ptr<CChipStack> makeStack(std::int64_t amount, int moneyType,
                                          std::int64_t moneyInfoA, std::int64_t moneyInfoB,
                                          const CStringUtf8& text, const CChipKind& kind,
                                          bool showText, int textPlacement) const;
};

}  // namespace Zevaz::gui
