#include "table/window/StakeAmountControls.h"

#include <algorithm>
#include <limits>

#include "game/format/TextFormatter.h"
#include "skins/loader/ResLoader.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {
constexpr std::uint32_t kStyleHidden = 0x40;
}

CStakeAmountControls::CStakeAmountControls(int kind)
    : m_edit(scl::IEdit::create(kind, this)), m_slider(scl::ITrackBar::create(kind, this)) {}

CStakeAmountControls::~CStakeAmountControls() = default;

void CStakeAmountControls::bindToTable(gui::CResLoader& loader, scl::IWindow* parent,
                                       const CStringUtf8& layoutPath) {
    if (m_edit->window().isCreated())
        m_edit->window().destroyWindow();
    if (sliderWindow().isCreated())
        sliderWindow().destroyWindow();
    const CStringUtf8 editPath = layoutPath + "/cash_edit";
    const CStringUtf8 sliderPath = layoutPath + "/cashslider";
    if (loader.hasNode(editPath))
        loader.createEdit(parent, kEditId, editPath, kStyleHidden, CStringUtf8(), m_edit.get());
    if (loader.hasNode(sliderPath)) {
        loader.createTrackBar(parent, kSliderId, sliderPath, kStyleHidden, m_slider.get());
        m_slider->setMinimum(0);
        m_slider->setMaximum(kSliderPositions);
        m_slider->setSingleStep(1);
        m_slider->setPageStep(10);
    }
}

bool CStakeAmountControls::isShown() const {
    return m_edit->window().isCreated() && m_edit->window().isVisible();
}

bool CStakeAmountControls::editHasFocus() const {
    return m_edit->window().isCreated() && m_edit->window().hasFocus();
}

CStringUtf8 CStakeAmountControls::amountText(std::int64_t amount) const {
    return utils::formatFunds(amount, m_table.MT, false, true, true);
}

bool CStakeAmountControls::parseAmount(const CStringUtf8& text, std::int64_t& amount) const {
    // The number of decimals the money type shows, read from the text of one minor unit.
    const std::string unit = amountText(1).c_str();
    const auto point = unit.find_first_of(".,");
    const std::size_t decimals = point == std::string::npos ? 0 : unit.size() - point - 1;
    const std::string typed = text.c_str();
    std::int64_t whole = 0;
    std::int64_t fraction = 0;
    std::size_t fractionDigits = 0;
    bool seenPoint = false;
    bool seenDigit = false;
    constexpr std::int64_t kLimit = std::numeric_limits<std::int64_t>::max() / 1000;
    for (const char c : typed) {
        if (c == ' ')
            continue;
        if (c == '.' || c == ',') {
            if (seenPoint)
                return false;
            seenPoint = true;
            continue;
        }
        if (c < '0' || c > '9')
            return false;
        seenDigit = true;
        if (seenPoint) {
            if (fractionDigits >= decimals)
                continue;  // finer than the money type: dropped
            fraction = fraction * 10 + (c - '0');
            ++fractionDigits;
        } else {
            if (whole > kLimit)
                return false;
            whole = whole * 10 + (c - '0');
        }
    }
    if (!seenDigit)
        return false;
    std::int64_t scale = 1;
    for (std::size_t i = 0; i < decimals; ++i)
        scale *= 10;
    for (std::size_t i = fractionDigits; i < decimals; ++i)
        fraction *= 10;
    if (whole > std::numeric_limits<std::int64_t>::max() / scale)
        return false;
    amount = whole * scale + fraction;
    return true;
}

std::int64_t CStakeAmountControls::amount() const {
    if (!m_edit->window().isCreated())
        return 0;
    std::int64_t value = 0;
    return parseAmount(m_edit->window().text(), value) ? value : 0;
}

void CStakeAmountControls::setEditText(const CStringUtf8& text) {
    if (!m_edit->window().isCreated())
        return;
    m_updating = true;
    m_edit->window().setText(text);
    m_updating = false;
}

CStringUtf8 CStakeAmountControls::editText() const {
    return m_edit->window().isCreated() ? m_edit->window().text() : CStringUtf8();
}

void CStakeAmountControls::setAmount(std::int64_t amount, std::int64_t currentBet) {
    setEditText(amountText(amount + currentBet));
    m_playerEdited = false;
}

void CStakeAmountControls::setupSlider(std::int64_t minimum, std::int64_t maximum) {
    m_minimum = minimum;
    m_maximum = std::max(minimum, maximum);
}

std::int64_t CStakeAmountControls::amountAtPosition(int position) const {
    if (position >= kSliderPositions)
        return m_maximum;
    const long double share = static_cast<long double>(position) / kSliderPositions;
    return m_minimum +
           static_cast<std::int64_t>(share * static_cast<long double>(m_maximum - m_minimum));
}

void CStakeAmountControls::syncSlider() {
    if (!sliderWindow().isCreated())
        return;
    const std::int64_t value = amount();
    int position = 0;
    if (m_maximum > m_minimum && value > m_minimum) {
        const long double share = static_cast<long double>(value - m_minimum) /
                                  static_cast<long double>(m_maximum - m_minimum);
        position = static_cast<int>(std::min<long double>(share, 1.0L) * kSliderPositions);
    }
    m_updating = true;
    m_slider->setValue(position);
    m_updating = false;
}

void CStakeAmountControls::stepUp() {
    if (!sliderWindow().isCreated())
        return;
    m_slider->setValue(std::min(kSliderPositions, m_slider->value() + 1));
}

void CStakeAmountControls::stepDown() {
    if (!sliderWindow().isCreated())
        return;
    m_slider->setValue(std::max(0, m_slider->value() - 1));
}

void CStakeAmountControls::setControlsEnabled(bool enabled) {
    for (scl::IWindow* window : {&m_edit->window(), &sliderWindow()})
        if (window->isCreated()) {
            window->setEnabled(enabled);
            window->show(enabled);
        }
}

void CStakeAmountControls::hideControls() {
    for (scl::IWindow* window : {&m_edit->window(), &sliderWindow()})
        if (window->isCreated())
            window->show(false);
}

void CStakeAmountControls::focusAmount() {
    if (m_edit->window().isCreated() && m_edit->window().isVisible())
        m_edit->window().setFocus();
}

void CStakeAmountControls::selectAmountText() {
    if (m_edit->window().isCreated())
        m_edit->selectAll();
}

void CStakeAmountControls::rememberAmount(std::uint32_t gameId, std::uint32_t round) {
    m_savedGameId = gameId;
    m_savedRound = round;
    m_savedAmount = amount();
}

bool CStakeAmountControls::hasRememberedAmount(std::uint32_t gameId, std::uint32_t round) const {
    return m_savedAmount != 0 && m_savedGameId == gameId && m_savedRound == round;
}

void CStakeAmountControls::restoreRememberedAmount() {
    setAmount(m_savedAmount, 0);
    syncSlider();
}

void CStakeAmountControls::onEditTextChanged(scl::IEdit*) {
    if (!m_updating)
        m_playerEdited = true;
}

void CStakeAmountControls::onTrackBarChanged(scl::ITrackBar*, int value) {
    if (m_updating)
        return;
    setAmount(amountAtPosition(value), 0);
}

}  // namespace Zevaz::forms
