#pragma once

#include <QFont>
#include <QString>
#include <functional>
#include <optional>

#include "controls/form/FormBackground.h"
#include "controls/images/Image.h"
#include "controls/text/FontInfo.h"

namespace Zevaz::gui {

using kel::base::CStringUtf8;
using scl::CFontInfo;
using scl::CGraphicsText;
using scl::CImage;
using scl::CImageMatrix;
using scl::CImageWithPoint;
using scl::CPosition;

// The localized text of a key in the table window's skin.
using TextLookup = std::function<QString(const char* key)>;

// A player's turn time bar: a plain bar that shrinks from the right.
class CTimeBar {
public:
    CTimeBar() = default;
    CTimeBar(const CTimeBar&) = default;
    CTimeBar& operator=(const CTimeBar&) = default;
    virtual ~CTimeBar() = default;

    // Draws the bar as it stands now; text is the seconds text item or an empty one.
    virtual void render(const TextLookup& texts, CImageWithPoint& image, CGraphicsText& text);

    // What render() would draw now, as a text: two calls with the same key draw the same
    // picture and text, so that the move clock's ticks that change nothing redraw nothing.
    virtual QString drawnKey(const TextLookup& texts) const;

    // For how long from now, as remainingMs runs down, render() draws what it draws now: at
    // least 1 ms, at most limitMs. A bar's drawing only goes forward (the cut grows, the bar
    // shortens, the seconds count down), never back to an earlier one.
    int steadyForMs(const TextLookup& texts, int limitMs);

    // "m:ss" from a minute on, else the localized seconds text.
    QString timeText(const TextLookup& texts) const;

    CImageMatrix cells;
    CImage background;
    CPosition barRect;
    CPosition backgroundRect;
    bool showTimeText = false;
    CPosition timeTextRect;
    CFontInfo timeTextFont;
    int remainingMs = 0;
    int totalMs = 0;
    int warningDivisor = 0;

protected:
    bool barVisible() const { return !cells.isEmpty() && remainingMs > 0 && totalMs > 0; }
    // The skin rectangle that holds the background and the bar.
    CPosition bounds() const;
    // A transparent image of the bounds with the background drawn in.
    CImageWithPoint canvas(const CPosition& box) const;
    void fillText(const TextLookup& texts, CGraphicsText& text, bool measureMissing) const;
    // The plain bar's shown width in pixels.
    int shownWidth() const;
    // The bounds and the seconds text, which every bar's picture and text depend on.
    QString frameKey(const TextLookup& texts) const;

private:
    // The seconds text last made: every frame of the clock's sweep draws the same text again
    // for a second, and making it measures the text, which lays it out and shapes it anew.
    struct CFilledText {
        QString shown;
        QFont font;
        scl::ColorWord color;
        CPosition rect;
        bool measureMissing;
        CGraphicsText text;
    };
    mutable std::optional<CFilledText> m_filled;
};

// A round bar from which a growing sector is cut away like a clock hand; its picture has
// a normal and a warning row.
class CRoundedTimeBar : public CTimeBar {
public:
    CRoundedTimeBar(double range, double angleStart, double angleProgress);

    void render(const TextLookup& texts, CImageWithPoint& image, CGraphicsText& text) override;
    QString drawnKey(const TextLookup& texts) const override;

    double range = 360;
    double angleStart = 0;
    double angleProgress = 0;
};

}  // namespace Zevaz::gui
