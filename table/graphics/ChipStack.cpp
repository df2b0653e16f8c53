/*
 * Turns money amounts into pictures of chip columns with their amount text, and joins several such
 * pictures into one. An amount is split into denominations, these become columns, small columns
 * are merged, and CChipStack measures and paints the result once, in its constructor.
 * CChipStacksGroup owns the stacks and paints their pictures in a row or one below the other, on a
 * stretched background if it has one. Its composite is a cache: the methods that change the stacks
 * clear it and compose fills it again, but setting a public field of the group does not clear it.
 */
#include "table/graphics/ChipStack.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace Zevaz::gui {

namespace chips {

// The values must stay in ascending order, since split walks them from the end. The 1 at the start
// lets every positive amount come out without a remainder, and a value's index also picks its cell
// in chipImages.
const std::int64_t kDenominations[kDenominationCount] = {
    1, 5, 25, 50, 100, 500, 2500, 10000, 50000, 100000, 500000, 2500000, 10000000, 100000000};

namespace {

constexpr int kTournamentMoney = 'T';

// Draws part of an image stretched into a target rectangle.
void drawPart(QPainter& painter, const QPixmap& pixmap, const QRectF& target, const QRectF& part) {
    // QPainter takes the source rectangle in the pixmap's own pixels, while the callers give part
    // in logical units.
    const double r = pixmap.devicePixelRatio();
    painter.drawPixmap(target, pixmap,
                       QRectF(part.x() * r, part.y() * r, part.width() * r, part.height() * r));
}

}  // namespace

// Gives -1 for a value that is no denomination. The columns drawn by CChipStack hold only values
// from the table.
int denominationIndex(std::int64_t value) {
    for (int i = 0; i < kDenominationCount; ++i) {
        if (kDenominations[i] == value) {
            return i;
        }
    }
    return -1;
}

// Takes as many chips as possible of each denomination, the largest first. An amount of 735 gives
// 1 x 500, 2 x 100, 1 x 25 and 2 x 5; as tournament money, 30 counts as 3000 and gives 1 x 2500
// and 1 x 500. Zero or a negative amount gives an empty list, and no entry has a count of zero.
std::vector<std::pair<std::int64_t, std::int64_t>> split(std::int64_t amount, int moneyType) {
    std::vector<std::pair<std::int64_t, std::int64_t>> out;
    if (moneyType == kTournamentMoney) {
        // Saturates rather than overflowing on absurd chip counts.
        constexpr std::int64_t limit = std::numeric_limits<std::int64_t>::max() / 100;
        amount = amount > limit ? std::numeric_limits<std::int64_t>::max() : amount * 100;
    }
    for (int i = kDenominationCount - 1; i >= 0 && amount > 0; --i) {
        const std::int64_t d = kDenominations[i];
        if (amount >= d) {
            const std::int64_t count = amount / d;
            out.emplace_back(d, count);
            amount -= count * d;
        }
    }
    return out;
}

// Erasing from moves the later columns down by one, so the joined column ends up at index to - 1.
// References and indexes a caller holds from before are no longer good.
void joinFromTo(std::vector<Column>& columns, std::size_t from, std::size_t to) {
    if (from >= to || to >= columns.size()) {
        throw std::logic_error("internal error in chips::joinFromTo");
    }
    Column& target = columns[to];
    target.insert(target.end(), columns[from].begin(), columns[from].end());
    columns.erase(columns.begin() + static_cast<std::ptrdiff_t>(from));
}

// Merges the smallest column with its smaller neighbour until two columns are left or the pair is
// too high. For 735 the sizes are 1, 2, 1, 2: the 500 goes onto the two 100s, then the 25 onto the
// two 5s, which leaves two columns of three chips.
std::vector<Column> buildColumns(std::int64_t amount, int moneyType) {
    std::vector<Column> columns;
    for (const auto& [value, count] : split(amount, moneyType)) {
        // Only what is drawn is kept: more chips than this never join another column.
        columns.emplace_back(static_cast<std::size_t>(std::min(count, kMaxChipsPerColumn)), value);
    }
    while (columns.size() > 2) {
        std::size_t smallest = 0;
        for (std::size_t i = 1; i < columns.size(); ++i) {
            // The strict comparison picks the leftmost of equally small columns.
            if (columns[i].size() < columns[smallest].size()) {
                smallest = i;
            }
        }
        std::size_t partner;
        if (smallest == 0) {
            partner = 1;
        } else if (smallest == columns.size() - 1) {
            partner = smallest - 1;
        } else {
            // With neighbours of equal size the left one is taken.
            partner = columns[smallest + 1].size() < columns[smallest - 1].size() ? smallest + 1
                                                                                  : smallest - 1;
        }
        // No other pair is tried once this one would exceed five chips, so more than two columns
        // can remain; these are drawn in two rows.
        if (columns[smallest].size() + columns[partner].size() > 5) {
            break;
        }
        // The lower index always goes onto the higher one, so the larger denominations lie on top
        // of the smaller ones.
        joinFromTo(columns, std::min(smallest, partner), std::max(smallest, partner));
    }
    return columns;
}

// Cuts the image into two ends and a thin band between them, and takes up the extra length in the
// band alone, so that rounded ends keep their shape. Across the given direction the whole image is
// scaled. An empty source or a target size that is not positive gives back an unchanged copy.
CImage stretch(const CImage& source, int w, int h, bool horizontal) {
    CImage copy = source;
    const int sw = source.width();
    const int sh = source.height();
    if (source.isNull() || w <= 0 || h <= 0 || sw <= 0 || sh <= 0) {
        return copy;
    }
    // An image already long enough has no band to stretch. It is scaled as a whole and keeps its
    // own length, so the result can be longer than asked for.
    if (horizontal ? sw >= w : sh >= h) {
        CImage out;
        if (horizontal) {
            source.scaled(sw, h, out);
        } else {
            source.scaled(std::max(sw, w), sh, out);
        }
        return out;
    }
    const QPixmap pixmap = copy.pixmap();
    CImage out(w, h);
    QPixmap* target = out.editablePixmap();
    if (!target) {
        return out;
    }
    QPainter painter(target);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (horizontal) {
        const int b = std::max(2, scl::roundToInt(2 * source.horizontalScale()));
        // Adding the remainder makes what is left for the ends a multiple of b. With sw 21 and b 2
        // the band is 3 and each end 9; stretched to 50, the band fills the 32 in the middle.
        const int band = b + sw % b;
        const int left = (sw - band) / 2;
        const int right = sw - left - band;
        drawPart(painter, pixmap, QRectF(0, 0, left, h), QRectF(0, 0, left, sh));
        drawPart(painter, pixmap, QRectF(left, 0, w - left - right, h), QRectF(left, 0, band, sh));
        drawPart(painter, pixmap, QRectF(w - right, 0, right, h), QRectF(sw - right, 0, right, sh));
    } else {
        const int b = std::max(2, scl::roundToInt(2 * source.verticalScale()));
        // Here the remainder is taken off, so the band is 1 to b high. With sh 21 and b 2 it is 1,
        // with 10 above and 10 below.
        const int band = b - sh % b;
        const int top = std::max(0, (sh - band) / 2);
        const int bottom = std::max(0, sh - top - band);
        drawPart(painter, pixmap, QRectF(0, 0, w, top), QRectF(0, 0, sw, top));
        drawPart(painter, pixmap, QRectF(0, top, w, h - top - bottom), QRectF(0, top, sw, band));
        drawPart(painter, pixmap, QRectF(0, h - bottom, w, bottom),
                 QRectF(0, sh - bottom, sw, bottom));
    }
    return out;
}

}  // namespace chips

namespace {

QString qtext(const CStringUtf8& text) {
    return QString::fromUtf8(text.c_str());
}

// The box only serves to centre the text: a text larger than the box runs over its edges and is
// not clipped, as a divider wider than the spacing does.
void drawText(QPainter& painter, const CFontInfo& font, const QRect& box, const QString& text) {
    painter.setFont(font.qfont());
    painter.setPen(scl::colorFromWord(font.color()));
    painter.drawText(box, Qt::AlignCenter | Qt::TextDontClip, text);
}

}  // namespace

CChipStack::CChipStack(std::int64_t amountValue, int money, std::int64_t infoA, std::int64_t infoB,
                       const CStringUtf8& amountText, const CChipKind& kind, bool show,
                       int placement, bool chipsWanted)
    : amount(amountValue),
      moneyType(money),
      moneyInfoA(infoA),
      moneyInfoB(infoB),
      text(amountText),
      showText(show || !chipsWanted),
      textPlacement(placement),
      drawChips(chipsWanted) {
    // The picture is made here once from the kind handed in. Changing a public field later does
    // not redraw it, which is why the group replaces a stack with a new one.
    build(kind);
}

void CChipStack::measureText(const CChipKind& kind) {
    const QFontMetrics metrics(kind.font.qfont());
    textWidth = metrics.horizontalAdvance(qtext(text)) + 1;
    textHeight = metrics.height() + 1;
    // On a background the text gets the width of a zero on each side and at least the background's
    // size. A text of 40 with a zero of 7 on a background 50 wide makes 54.
    if (!kind.textBackground.isNull()) {
        const int z = metrics.horizontalAdvance(QLatin1Char('0'));
        textWidth = std::max(textWidth + 2 * z, kind.textBackground.width());
        textHeight = std::max(textHeight, kind.textBackground.height());
    }
}

// Needs columns to be filled, and leaves both sizes at 0 when there are none. The sizes must match
// the places drawChipsPicture uses, or chips are cut off at the picture's edge.
void CChipStack::measureChips(const CChipsMetrics& m) {
    const int n = static_cast<int>(columns.size());
    if (n == 0) {
        return;
    }
    const int cw = m.chipImages.cellWidth();
    const int ch = m.chipImages.cellHeight();
    const int step = cw + m.columnGap;
    const int sw = m.shadow.width();
    const int sh = m.shadow.height();
    // More than two columns stand in two rows, the back row taking the odd one: 5 columns make 3
    // behind and 2 in front.
    const int k = n <= 2 ? n : n - n / 2;
    // The front row is shifted by half a step. With an odd count it stays within the back row's
    // width, with an even count it sticks out by that half step: 4 columns of chips 20 wide with a
    // gap of 2 need 2 * 20 + 11 + 2 = 53.
    const int extra = n > 2 && n % 2 == 0 ? step / 2 : 0;
    chipsWidth = k * cw + extra + (k - 1) * m.columnGap + std::max(0, sw - cw);
    std::size_t most = 0;
    for (const auto& column : columns) {
        most = std::max(most, column.size());
    }
    const int tallest = ch + (static_cast<int>(most) - 1) * m.chipStep;
    if (n > 2) {
        // The tallest column is put in the back row, so the raise adds to its full height.
        chipsHeight = std::max(m.backRowRaise + tallest, sh + m.backRowRaise);
    } else {
        chipsHeight = std::max(tallest, sh);
    }
    chipsHeight += m.baseOffset;
}

// Everything is placed upwards from the bottom edge, so a height above chipsHeight only adds empty
// space over the chips.
CImage CChipStack::drawChipsPicture(const CChipsMetrics& m, int height) const {
    CImage out(chipsWidth, height);
    QPixmap* target = out.editablePixmap();
    if (!target) {
        return out;
    }
    QPainter painter(target);
    const int n = static_cast<int>(columns.size());
    const int cw = m.chipImages.cellWidth();
    const int ch = m.chipImages.cellHeight();
    const int step = cw + m.columnGap;
    const int sw = m.shadow.width();
    const int sh = m.shadow.height();
    // The wider of chip and shadow starts at 0 and the narrower is centred on it. A shadow of 26
    // under a chip of 20 moves the chips 3 to the right, within the 6 that measureChips added.
    const int chipX = std::max(0, (sw - cw) / 2);
    const int shadowX = std::max(0, (cw - sw) / 2);
    const bool twoRows = n > 2;
    const int backSlots = twoRows ? n - n / 2 : n;
    const int frontSlots = twoRows ? n / 2 : 0;
    const int frontShift = twoRows ? step / 2 : 0;

    // Shadows first: back row, then the front (or only) row.
    if (!m.shadow.isNull()) {
        for (int slot = 0; twoRows && slot < backSlots; ++slot) {
            m.shadow.paint(painter,
                           scl::CPoint(shadowX + slot * step, height - m.backRowRaise - sh));
        }
        for (int slot = 0; slot < (twoRows ? frontSlots : n); ++slot) {
            m.shadow.paint(painter, scl::CPoint(shadowX + frontShift + slot * step, height - sh));
        }
    }
    // Each slot takes the tallest column left, so the tallest stand behind.
    std::vector<bool> drawn(columns.size(), false);
    // Must run once per column and no more, since a further call would find no column left to
    // mark. Among equally tall columns the first one is taken.
    auto drawNext = [&](int x, int raise) {
        std::size_t best = columns.size();
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (!drawn[i] && (best == columns.size() || columns[i].size() > columns[best].size())) {
                best = i;
            }
        }
        drawn[best] = true;
        // This is the top edge of the bottom chip. The column is painted from the bottom up, so
        // that each chip overlaps the one below it.
        int y = height - m.baseOffset - ch - raise;
        for (std::int64_t value : columns[best]) {
            m.chipImages.cellAt(chips::denominationIndex(value), 0)
                .paint(painter, scl::CPoint(x, y));
            y -= m.chipStep;
        }
    };
    // The back row comes first so that the front row covers it.
    if (twoRows) {
        for (int slot = 0; slot < backSlots; ++slot) {
            drawNext(chipX + slot * step, m.backRowRaise);
        }
        for (int slot = 0; slot < frontSlots; ++slot) {
            drawNext(chipX + frontShift + slot * step, 0);
        }
    } else {
        for (int slot = 0; slot < n; ++slot) {
            drawNext(chipX + slot * step, 0);
        }
    }
    return out;
}

// Measures text and chips, chooses the picture's size from the text's placement, paints the chips
// into a picture of their own and then puts that and the text into the final one. Text placement 0
// is left of the chips, 1 below them and 2 right of them. Where it returns early, image stays null
// and isEmpty() is true.
void CChipStack::build(const CChipKind& kind) {
    if (showText) {
        measureText(kind);
    }
    if (amount <= 0) {
        return;
    }
    // The columns are filled even when no chips are drawn; chipsWidth and chipsHeight then stay 0.
    columns = chips::buildColumns(amount, moneyType);
    if (drawChips) {
        measureChips(kind.metrics);
    }
    int width = chipsWidth;
    int height = chipsHeight;
    int chipsPictureHeight = chipsHeight;
    const int gap = kind.vSpace;
    if (showText && !drawChips) {
        width = textWidth;
        height = textHeight;
        chipsPictureHeight = 0;
    } else if (showText && textPlacement == 1) {
        width = std::max(textWidth, chipsWidth);
        // With chips 40 high and text 15 high, a gap of 5 gives a height of 60 and a gap of -10
        // gives 45. A gap of -50 pulls the text past the chips' top: the picture becomes 50 high,
        // with the text at the top and the chips at the bottom.
        if (gap >= 0) {
            height = chipsHeight + gap + textHeight;
        } else if (-gap <= chipsHeight) {
            height = std::max(chipsHeight, chipsHeight + textHeight + gap);
        } else {
            chipsPictureHeight = -gap;
            height = std::max(-gap, textHeight);
        }
    } else if (showText) {
        width = chipsWidth + textWidth + gap;
        height = std::max(textHeight, chipsHeight);
        // Beside a text the chips' picture takes the full height, so the chips stand on the bottom
        // edge.
        chipsPictureHeight = height;
    }
    if (width <= 0 || height <= 0) {
        return;
    }
    CImage chipsPicture;
    if (drawChips && chipsWidth > 0 && chipsPictureHeight > 0) {
        chipsPicture = drawChipsPicture(kind.metrics, chipsPictureHeight);
    }
    // Without text the chips' picture is the whole result. The constructor turns the text on when
    // chips are not wanted, so one of the two is asked for.
    if (!showText) {
        image = std::make_shared<CImage>(chipsPicture);
        return;
    }
    auto picture = std::make_shared<CImage>(width, height);
    QPixmap* target = picture->editablePixmap();
    if (target) {
        QPainter painter(target);
        if (!chipsPicture.isNull()) {
            int x = (width - chipsWidth) / 2;
            int y = 0;
            if (textPlacement == 0 || textPlacement == 2) {
                x = textPlacement == 0 ? width - chipsWidth : 0;
                y = chipsPictureHeight < textHeight ? (textHeight - chipsPictureHeight) / 2 : 0;
            }
            chipsPicture.paint(painter, scl::CPoint(x, y));
        }
        const CImage& bg = kind.textBackground;
        const int boxW = bg.isNull() ? textWidth : std::max(textWidth, bg.width());
        const int boxH = bg.isNull() ? textHeight : bg.height();
        int anchorX = scl::roundToInt(width / 2.0);
        if (textPlacement == 0) {
            anchorX = 0;
        } else if (textPlacement == 2) {
            anchorX = width;
        }
        int y;
        if (textPlacement == 1) {
            y = drawChips ? chipsHeight + gap : chipsHeight;
            // A text pulled up further than the chips are high still starts in the picture.
            y = std::max(0, y);
        } else {
            y = boxH < chipsPictureHeight ? (chipsPictureHeight - boxH) / 2 : 0;
        }
        // The anchor is the left edge, the right edge or the middle, depending on the placement;
        // background and text are placed from it by their own widths.
        auto leftOf = [&](int w) {
            return textPlacement == 0   ? anchorX
                   : textPlacement == 2 ? anchorX - w
                                        : anchorX - w / 2;
        };
        if (!bg.isNull()) {
            const CImage box = textWidth > bg.width() ? chips::stretch(bg, boxW, boxH, true) : bg;
            box.paint(painter, scl::CPoint(leftOf(boxW), y));
            // Moves from the top of the background to the top of a text centred on its height.
            y += (bg.height() - textHeight) / 2;
        }
        const QString shown = qtext(text);
        // Measured again because textWidth may include the background's padding, and the text is
        // placed by its bare width.
        const int ownWidth = QFontMetrics(kind.font.qfont()).horizontalAdvance(shown) + 1;
        drawText(painter, kind.font, QRect(leftOf(ownWidth), y, ownWidth, textHeight), shown);
    }
    image = picture;
}

std::unique_ptr<CChipStack> CChipStacksGroup::makeStack(std::int64_t amount, int moneyType,
                                                        std::int64_t infoA, std::int64_t infoB,
                                                        const CStringUtf8& text,
                                                        const CChipKind& kind, bool showText,
                                                        int textPlacement) const {
    // The background is taken off a copy before the stack is built, because measureText would
    // otherwise still add room for it.
    if (!useChipBackgrounds && !kind.textBackground.isNull()) {
        CChipKind plain = kind;
        plain.textBackground = CImage();
        return std::make_unique<CChipStack>(amount, moneyType, infoA, infoB, text, plain, showText,
                                            textPlacement, drawChips);
    }
    return std::make_unique<CChipStack>(amount, moneyType, infoA, infoB, text, kind, showText,
                                        textPlacement, drawChips);
}

void CChipStacksGroup::addStack(std::int64_t amount, int moneyType, std::int64_t infoA,
                                std::int64_t infoB, const CStringUtf8& text, const CChipKind& kind,
                                bool showText, int textPlacement) {
    stacks.push_back(
        makeStack(amount, moneyType, infoA, infoB, text, kind, showText, textPlacement));
    // Without this, compose would go on returning the picture made before the change.
    composite = CImage();
}

// An index past the end is ignored. The old stack is destroyed, so pointers to it from stackAt no
// longer hold.
void CChipStacksGroup::replaceStack(std::size_t index, std::int64_t amount, int moneyType,
                                    std::int64_t infoA, std::int64_t infoB, const CStringUtf8& text,
                                    const CChipKind& kind, bool showText, int textPlacement) {
    if (index >= stacks.size()) {
        return;
    }
    stacks[index] = makeStack(amount, moneyType, infoA, infoB, text, kind, showText, textPlacement);
    composite = CImage();
}

void CChipStacksGroup::removeLastStack() {
    if (!stacks.empty()) {
        stacks.pop_back();
        composite = CImage();
    }
}

// The group keeps ownership; the pointer lasts until that stack is replaced or removed. An index
// past the end gives null.
CChipStack* CChipStacksGroup::stackAt(std::size_t index) const {
    return index < stacks.size() ? stacks[index].get() : nullptr;
}

void CChipStacksGroup::clearStacks() {
    stacks.clear();
    composite = CImage();
}

void CChipStacksGroup::reset() {
    vertical = false;
    useChipBackgrounds = false;
    drawChips = true;
    font = CFontInfo();
    divider = "|";
    spacing = 5;
    align = 1;
    valign = 1;
    clearStacks();
    background = CImage();
}

// Returns the cached picture if there is one. The reference is to a member, so a later change of
// the stacks alters what it shows. With no stack that has a picture, the result is a null image.
const CImage& CChipStacksGroup::compose() {
    if (!composite.isNull()) {
        return composite;
    }
    std::vector<const CImage*> pictures;
    for (const auto& stack : stacks) {
        // Empty stacks are left out before the gaps are counted, so they leave neither a gap nor a
        // divider.
        if (!stack->isEmpty()) {
            pictures.push_back(stack->image.get());
        }
    }
    if (pictures.empty()) {
        return composite;
    }
    int totalW = 0;
    int totalH = 0;
    for (const CImage* p : pictures) {
        if (vertical) {
            totalW = std::max(totalW, p->width());
            totalH += p->height();
        } else {
            totalW += p->width();
            totalH = std::max(totalH, p->height());
        }
    }
    // Three pictures 30 wide with a spacing of 5 make 3 * 30 + 2 * 5 = 100.
    const int gaps = static_cast<int>(pictures.size() - 1) * spacing;
    (vertical ? totalH : totalW) += gaps;
    int boxW = totalW;
    int boxH = totalH;
    if (background.isNull()) {
        composite = CImage(boxW, boxH);
    } else {
        // The texts have no backgrounds of their own here, so the common one gets the padding,
        // along its stretched direction only.
        if (!useChipBackgrounds) {
            const QFontMetrics metrics(font.qfont());
            if (vertical) {
                boxH += 2 * metrics.height();
            } else {
                boxW += 2 * metrics.horizontalAdvance(QLatin1Char('0'));
            }
        }
        // The box is never smaller than the background, so the background's ends are not squeezed.
        boxW = std::max(boxW, background.width());
        boxH = std::max(boxH, background.height());
        composite = chips::stretch(background, boxW, boxH, !vertical);
    }
    int x = align == 1 ? (boxW - totalW) / 2 : align == 2 ? boxW - totalW : 0;
    int y = 0;
    if (valign == 1) {
        const int d = boxH - totalH;
        // An odd pixel goes above the pictures: 5 left over puts them at 3.
        y = d - d / 2;
    } else if (valign == 2) {
        y = boxH - totalH;
    }
    QPixmap* target = composite.editablePixmap();
    if (!target) {
        return composite;
    }
    QPainter painter(target);
    const QString dividerText = qtext(divider);
    // By the time a divider is drawn, x or y already stands at the next picture. With a spacing of
    // 5 the gap covers the pixels x - 5 to x - 1, and its middle is x - 3.
    const int halfGap = (spacing + 1) / 2;
    bool first = true;
    for (const CImage* p : pictures) {
        if (!first && !dividerText.isEmpty()) {
            QRect box;
            if (vertical) {
                box = QRect(0, 0, totalW, spacing);
                box.moveCenter(QPoint(x + (totalW + 1) / 2, y - halfGap));
            } else {
                box = QRect(0, 0, spacing, totalH);
                box.moveCenter(QPoint(x - halfGap, y + (totalH + 1) / 2));
            }
            drawText(painter, font, box, dividerText);
        }
        first = false;
        // Pictures in a row share their top edge and pictures in a column their left edge; smaller
        // ones are not centred.
        p->paint(painter, scl::CPoint(x, y));
        if (vertical) {
            y += p->height() + spacing;
        } else {
            x += p->width() + spacing;
        }
    }
    return composite;
}

}  // namespace Zevaz::gui
