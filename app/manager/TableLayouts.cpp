// Table layouts: tile, cascade, named layouts stored per player, and the check that drops an
// arrangement once a window left its slot.

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <string>

#include "app/manager/ManagerLog.h"
#include "app/manager/OptionsStore.h"
#include "app/manager/TableLayouts.h"
#include "app/manager/TextArgs.h"
#include "base/logging/Logger.h"
#include "controls/form/Form.h"
#include "dialogs/framework/DialogForm.h"
#include "dialogs/framework/DialogGeometry.h"
#include "services/settings/AppSettings.h"
#include "services/system/AppFolders.h"
#include "skins/managers/SkinsManagers.h"

namespace Zevaz {
namespace cc {

using kel::base::CStringUtf8;
using scl::CPosition;

namespace {

constexpr int kCascadeStepX = 40;
constexpr int kCascadeStepY = 40;
constexpr int kMaxStoredWindows = 100;
constexpr const char* kTileLayout = "TileLayout";
constexpr const char* kCascadeLayout = "CascadeLayout";
constexpr const char* kCurrentLayout = "CurrentLayout";

CPosition frameOf(gui::IZevazDialog* dialog) {
    scl::IForm* form = gui::toForm(dialog);
    return form ? form->formWindow()->getFrameRect() : CPosition();
}

bool onSlot(const CPosition& frame, const CPosition& slot) {
    return std::abs(frame.x - slot.x) <= 1 && std::abs(frame.y - slot.y) <= 1 &&
           std::abs(frame.w - slot.w) <= 1 && std::abs(frame.h - slot.h) <= 1;
}

// Moves a window onto a rectangle; the frame it then has.
CPosition moveTo(gui::IZevazDialog* dialog, int x, int y, int w, int h) {
    scl::IForm* form = gui::toForm(dialog);
    if (!form)
        return CPosition(x, y, w, h);
    form->restore();
    form->setFrameRect(x, y, w, h);
    form->bringToForeground(true);
    return form->formWindow()->getFrameRect();
}

// What the window manager adds around the client area.
scl::CSize decorationsOf(gui::IZevazDialog* dialog) {
    scl::IForm* form = gui::toForm(dialog);
    if (!form)
        return {};
    const CPosition frame = form->formWindow()->getFrameRect();
    const CPosition client = form->formWindow()->getClientRect();
    return scl::CSize(std::max(0, frame.w - client.w), std::max(0, frame.h - client.h));
}

// The smallest client size of a window (its widget's minimum, else its current size).
scl::CSize minimumClientOf(gui::IZevazDialog* dialog) {
    scl::IForm* form = gui::toForm(dialog);
    QWidget* widget = form ? form->formWindow()->qtWidget() : nullptr;
    if (!widget)
        return {};
    const QSize minimum = widget->minimumSize();
    if (minimum.width() > 0 && minimum.height() > 0)
        return scl::CSize(minimum.width(), minimum.height());
    return scl::CSize(widget->width(), widget->height());
}

// The grid of a tile of the first n windows over an area, each window's size and the largest
// size (the steps between the windows); overlapping when a step is shorter than a window.
struct TilePlan {
    int c = 1, r = 1;
    std::vector<scl::CSize> sizes;
    int w = 0, h = 0;
    bool overlapping = false;
};

TilePlan planTile(const std::vector<gui::IZevazDialog*>& windows, int n, const CPosition& area) {
    TilePlan plan;
    const int W = area.w, H = area.h;
    int c = 1, r = 1;
    if (n >= 2) {
        while (c * r < n) {
            if (static_cast<float>(W) / static_cast<float>(H) >
                static_cast<float>(c) / static_cast<float>(r))
                ++c;
            else
                ++r;
        }
    }
    const int cw = static_cast<int>(static_cast<float>(W) / static_cast<float>(c));
    const int ch = static_cast<int>(static_cast<float>(H) / static_cast<float>(r));
    // Each window keeps its own shape inside its cell: as wide as the cell when that height
    // fits in it, else as tall as the cell. Taking the cell's height whenever there were
    // several rows made the windows wider than their cells, and each row overlapped; so did a
    // window of another shape (a rummy table beside hold'em ones) given the first one's size.
    const auto sizeFor = [cw, ch](gui::IZevazDialog* window) {
        const scl::CSize decorations = decorationsOf(window);
        const int dx = decorations.w, dy = decorations.h;
        const scl::CSize minimumClient = minimumClientOf(window);
        const int mw = minimumClient.w + dx, mh = minimumClient.h + dy;
        // A window without a usable minimum keeps the cell's own shape.
        float aspect = minimumClient.h > 0 ? static_cast<float>(minimumClient.w) /
                                                 static_cast<float>(minimumClient.h)
                                           : 0.0f;
        if (!(aspect > 0.0f))
            aspect = ch > 0 ? static_cast<float>(cw) / static_cast<float>(ch) : 1.0f;
        const int hw =
            dy + scl::roundToInt(static_cast<double>(static_cast<float>(cw - dx) / aspect));
        scl::CSize size;
        if (hw <= ch) {
            size = scl::CSize(cw, hw);
        } else {
            size = scl::CSize(
                dx + scl::roundToInt(static_cast<double>(static_cast<float>(ch - dy) * aspect)),
                ch);
        }
        if (size.w < mw || size.h < mh)
            size = scl::CSize(mw, mh);
        return size;
    };
    for (int i = 0; i < n; ++i) {
        plan.sizes.push_back(sizeFor(windows[static_cast<std::size_t>(i)]));
        plan.w = std::max(plan.w, plan.sizes.back().w);
        plan.h = std::max(plan.h, plan.sizes.back().h);
    }
    plan.c = c;
    plan.r = r;
    plan.overlapping =
        c * r >= 2 && ((c > 1 && std::min((W - plan.w) / (c - 1), plan.w) < plan.w) ||
                       (r > 1 && std::min((H - plan.h) / (r - 1), plan.h) < plan.h));
    return plan;
}

}  // namespace

CPosition CTableLayouts::layoutArea() const {
    if (m_layoutArea)
        return m_layoutArea();
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        return CPosition(area.x(), area.y(), area.width(), area.height());
    }
    return CPosition(0, 0, 1024, 768);
}

CStringUtf8 CTableLayouts::layoutPrefix() const {
    return playerOptionsPrefix(m_host.playerId()) + "TablesLayouts";
}

void CTableLayouts::storeCurrentLayout(const CStringUtf8& value) const {
    CAppSettings().setString(layoutPrefix() + "/" + kCurrentLayout, value);
}

bool CTableLayouts::isValidLayoutName(const CStringUtf8& name) const {
    // The name is a part of a settings key: it must stay one part.
    if (name.isEmpty() || name == kCurrentLayout || name.find("/") != name.byteSize() ||
        name.find("\\") != name.byteSize()) {
        KEL_LOG_WARN(managerLog(), "Table layout name refused");
        return false;
    }
    return true;
}

std::vector<gui::IZevazDialog*> CTableLayouts::beginArrangement(TablesLayoutMode mode,
                                                                const CStringUtf8& name) {
    m_layoutMode = mode;
    m_layoutRects.clear();
    m_layoutName = mode == tlmNamed ? name : CStringUtf8();
    storeCurrentLayout(mode == tlmTile      ? CStringUtf8(kTileLayout)
                       : mode == tlmCascade ? CStringUtf8(kCascadeLayout)
                                            : name);
    return m_host.arrangedWindows();
}

void CTableLayouts::tileTables() {
    const std::optional<int> fitting = arrangeTiles();
    if (!fitting)
        return;
    const int n = static_cast<int>(m_layoutRects.size());
    const CStringUtf8 text =
        translateWithArgs("dlg.tables-layout-tile.msg-overlapping", {*fitting, n});
    // Over the first table, which the overlapping tile leaves on top: a window system raises
    // a box's owner with it, and any other owner would come over its neighbour's action
    // buttons. Never over the lobby, which would come in front of the tables.
    const std::vector<gui::IZevazDialog*> windows = m_host.arrangedWindows();
    gui::IZevazDialog* over = windows.empty() ? nullptr : windows.front();
    if (scl::IForm* form = gui::toForm(over))
        form->infoBoxAsync(text, kProductName, {});
    else
        m_host.showInfoBox(text, kProductName);
}

std::optional<int> CTableLayouts::arrangeTiles() {
    const std::vector<gui::IZevazDialog*> windows = beginArrangement(tlmTile, CStringUtf8());
    const int n = static_cast<int>(windows.size());
    if (n == 0)
        return std::nullopt;
    const CPosition area = layoutArea();
    const int W = area.w, H = area.h;
    const TilePlan plan = planTile(windows, n, area);
    const int c = plan.c, r = plan.r, w = plan.w, h = plan.h;
    const std::vector<scl::CSize>& sizes = plan.sizes;
    int s = 0;
    int y = area.y;
    for (int row = 0; row < r && s < n; ++row) {
        int x = area.x;
        const int start = s;
        for (int col = 0; col < c && s < n; ++col, ++s) {
            if (c * r < 2) {
                if (scl::IForm* form = gui::toForm(windows[s])) {
                    form->restore();
                    form->setMaximized();
                }
                m_layoutRects.push_back(frameOf(windows[s]));
            } else {
                m_layoutRects.push_back(moveTo(windows[s], x, y, sizes[s].w, sizes[s].h));
            }
            const int m = std::min(n - start, c);
            if (m > 1)
                x += std::min((W - w) / (m - 1), w);
        }
        if (r > 1)
            y += std::min((H - h) / (r - 1), h);
    }
    // A screen too small for every window side by side at its least size overlaps each window
    // with the next one to its right and below: stacked with the first on top, each covers only
    // its neighbour's left and top edge, never the action area at the bottom right. Raised
    // only: the window activated last (the newest) keeps the keys.
    if (!plan.overlapping)
        return std::nullopt;
    for (auto window = windows.rbegin(); window != windows.rend(); ++window)
        if (scl::IForm* form = gui::toForm(*window))
            form->formWindow()->raise();
    // The most of these windows that the same tile lays side by side.
    int fitting = n - 1;
    while (fitting > 1 && planTile(windows, fitting, area).overlapping)
        --fitting;
    return fitting;
}

void CTableLayouts::cascadeTables() {
    const std::vector<gui::IZevazDialog*> windows = beginArrangement(tlmCascade, CStringUtf8());
    const int n = static_cast<int>(windows.size());
    if (n == 0)
        return;
    const CPosition area = layoutArea();
    // The table skin's design size and the size a new table window gets, read from the
    // current table skin's layout; a skin without them gives the first window's size.
    scl::CSize design, initial;
    if (gui::CTableSkinsManager* skin = gui::tableSkinsManagers().getManager(0)) {
        gui::CResLoader& loader = skin->resLoader();
        gui::CDialogSizes sizes;
        try {
            loader.clearScaling();
            gui::loadDialogSizeLimits(loader, "/table", CStringUtf8(), sizes);
            gui::loadDialogGeometry(loader, "/table", {area.w, area.h, 0, 0}, sizes);
            design = sizes.originalSize;
            const auto scaling = loader.getScaling();
            initial = scl::CSize(scaling.scaleX(design.w), scaling.scaleY(design.h));
        } catch (const std::exception&) {
            design = initial = scl::CSize();
        }
        loader.clearScaling();
    }
    const scl::CSize decorations = decorationsOf(windows[0]);
    const int dx = decorations.w, dy = decorations.h;
    if (design.w <= 0 || design.h <= 0) {
        const CPosition first = frameOf(windows[0]);
        design = initial = scl::CSize(std::max(1, first.w - dx), std::max(1, first.h - dy));
    }
    if (initial.w <= 0 || initial.h <= 0)
        initial = design;
    const float aspect = static_cast<float>(design.w) / static_cast<float>(design.h);
    const int W0 = design.w + dx, H0 = design.h + dy;
    const int W1 = initial.w + dx, H1 = initial.h + dy;
    int h = area.h - (n - 1) * kCascadeStepY;
    int w = 0;
    if (h < H0) {
        h = H0;
        w = W0;
    } else if (h > H1) {
        h = H1;
        w = W1;
    }
    if (w == 0)
        w = dx + scl::roundToInt(static_cast<double>(static_cast<float>(h - dy) * aspect));
    int x = area.x, y = area.y;
    for (gui::IZevazDialog* window : windows) {
        m_layoutRects.push_back(moveTo(window, x, y, w, h));
        if (x + kCascadeStepX <= area.x + area.w - kCascadeStepX) {
            x += kCascadeStepX;
            if (y + kCascadeStepY <= area.y + area.h - h)
                y += kCascadeStepY;
            else
                y = area.y;
        }
    }
}

void CTableLayouts::applyTablesLayout(const CStringUtf8& name) {
    if (!m_host.isLoggedIn() || !isValidLayoutName(name))
        return;
    const std::vector<gui::IZevazDialog*> windows = beginArrangement(tlmNamed, name);
    CAppSettings settings;
    const CStringUtf8 group = layoutPrefix() + "/" + name + "/Table";
    for (int i = 0; i < kMaxStoredWindows; ++i) {
        const CStringUtf8 number = group + std::to_string(i).c_str();
        const int x = settings.getInt(number + "/x", 0), y = settings.getInt(number + "/y", 0),
                  w = settings.getInt(number + "/w", 0), h = settings.getInt(number + "/h", 0);
        if (x == 0 && y == 0 && w == 0 && h == 0)
            break;
        if (i < static_cast<int>(windows.size()))
            m_layoutRects.push_back(moveTo(windows[static_cast<std::size_t>(i)], x, y, w, h));
        else
            m_layoutRects.push_back(CPosition(x, y, w, h));  // a free slot
    }
}

void CTableLayouts::saveTablesLayout(const CStringUtf8& name) {
    if (!m_host.isLoggedIn() || !isValidLayoutName(name))
        return;
    const std::vector<gui::IZevazDialog*> windows = beginArrangement(tlmNamed, name);
    if (windows.empty())
        return;
    CAppSettings settings;
    const CStringUtf8 group = layoutPrefix() + "/" + name;
    settings.remove(group);
    for (std::size_t i = 0; i < windows.size(); ++i) {
        const CPosition frame = frameOf(windows[i]);
        const CStringUtf8 number = group + "/Table" + std::to_string(i).c_str();
        settings.setInt(number + "/x", frame.x);
        settings.setInt(number + "/y", frame.y);
        settings.setInt(number + "/w", frame.w);
        settings.setInt(number + "/h", frame.h);
        m_layoutRects.push_back(frame);
    }
}

std::vector<CStringUtf8> CTableLayouts::tablesLayoutNames() const {
    std::vector<CStringUtf8> names;
    if (!m_host.isLoggedIn())
        return names;
    const std::string prefix = (layoutPrefix() + "/").c_str();
    for (const CStringUtf8& key : CAppSettings().allKeys()) {
        const std::string text = key.c_str();
        if (text.compare(0, prefix.size(), prefix) != 0)
            continue;
        const std::string rest = text.substr(prefix.size());
        const std::string name = rest.substr(0, rest.find('/'));
        if (name == kCurrentLayout || rest.find('/') == std::string::npos)
            continue;
        const CStringUtf8 found(name.c_str());
        if (std::find(names.begin(), names.end(), found) == names.end())
            names.push_back(found);
    }
    return names;
}

void CTableLayouts::checkTablesLayout(gui::IZevazDialog* excluded) {
    if (m_layoutRects.empty())
        return;
    // A tile of one maximizes its window: the window system gives the frame when it likes, so
    // the window keeps its slot for as long as it stays maximized.
    const bool maximizedTile = m_layoutMode == tlmTile && m_layoutRects.size() == 1;
    for (gui::IZevazDialog* window : m_host.arrangedWindows()) {
        if (window == excluded)
            continue;
        scl::IForm* form = gui::toForm(window);
        if (maximizedTile && form && form->isMaximized())
            continue;
        const CPosition frame = frameOf(window);
        if (std::none_of(m_layoutRects.begin(), m_layoutRects.end(),
                         [&frame](const CPosition& slot) { return onSlot(frame, slot); })) {
            m_layoutMode = tlmNone;
            m_layoutRects.clear();
            m_layoutName = CStringUtf8();
            return;
        }
    }
}

void CTableLayouts::clearBrokenTablesLayout() {
    checkTablesLayout(nullptr);
    if (m_layoutMode == tlmNone)
        storeCurrentLayout(CStringUtf8());
}

void CTableLayouts::restoreTablesLayout() {
    const CStringUtf8 current =
        CAppSettings().getString(layoutPrefix() + "/" + kCurrentLayout, CStringUtf8());
    if (current == kTileLayout)
        arrangeTiles();
    else if (current == kCascadeLayout)
        cascadeTables();
    else if (!current.isEmpty())
        applyTablesLayout(current);
}

void CTableLayouts::forgetArrangement() {
    m_layoutMode = tlmNone;
    m_layoutRects.clear();
}

void CTableLayouts::placeInTablesLayout(gui::IZevazDialog* window) {
    if (m_layoutMode == tlmNone || !window)
        return;
    const std::vector<gui::IZevazDialog*> windows = m_host.arrangedWindows();
    if (std::find(windows.begin(), windows.end(), window) == windows.end())
        return;
    checkTablesLayout(window);
    if (m_layoutRects.size() < windows.size()) {
        if (m_layoutMode == tlmTile)
            arrangeTiles();
        else if (m_layoutMode == tlmCascade)
            cascadeTables();
        return;
    }
    for (const CPosition& slot : m_layoutRects) {
        const bool taken = std::any_of(windows.begin(), windows.end(), [&slot](auto* other) {
            return onSlot(frameOf(other), slot);
        });
        if (!taken) {
            if (scl::IForm* form = gui::toForm(window))
                form->setFrameRect(slot);
            return;
        }
    }
}

// With no arrangement in force a new window does not open over another one (a window less
// than a step from its corner): it steps down and right by the cascade step, back to the area's
// corner when it would leave the area.
void CTableLayouts::placeBesideOpenTables(gui::IZevazDialog* window, bool inAnyArrangement) {
    if ((m_layoutMode != tlmNone && !inAnyArrangement) || !window)
        return;
    const std::vector<gui::IZevazDialog*> windows = m_host.arrangedWindows();
    scl::IForm* form = gui::toForm(window);
    if (!form || std::find(windows.begin(), windows.end(), window) == windows.end())
        return;
    const auto covered = [&](const CPosition& at) {
        return std::any_of(windows.begin(), windows.end(), [&](gui::IZevazDialog* other) {
            const CPosition frame = frameOf(other);
            // A whole step down: the window system moves a placed window down by its title
            // bar, and the new one, not placed yet, would land on it.
            return other != window && std::abs(frame.x - at.x) < kCascadeStepX / 2 &&
                   std::abs(frame.y - at.y) < kCascadeStepY;
        });
    };
    const CPosition frame = frameOf(window);
    if (!covered(frame))
        return;
    const CPosition area = layoutArea();
    CPosition next = frame;
    for (std::size_t step = 0; step <= windows.size() && covered(next); ++step) {
        next.x += kCascadeStepX;
        next.y += kCascadeStepY;
        if (next.x + next.w > area.x + area.w || next.y + next.h > area.y + area.h) {
            next.x = area.x;
            next.y = area.y;
        }
    }
    form->setFrameRect(next);
}

}  // namespace cc
}  // namespace Zevaz
