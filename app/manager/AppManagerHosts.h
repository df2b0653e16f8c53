#pragma once

#include <memory>

#include "app/manager/AppManager.h"
#include "app/manager/TableLayouts.h"

namespace Zevaz {
namespace cc {

// The hosts the manager hands its collaborators, each the few operations of the application
// its collaborator reaches. Made before the collaborators and gone after them.
struct CAppManager::Hosts {
    class LayoutsHost;

    explicit Hosts(CAppManager& app);
    ~Hosts();

    std::unique_ptr<LayoutsHost> layouts;
};

class CAppManager::Hosts::LayoutsHost final : public ITableLayoutsHost {
public:
    explicit LayoutsHost(CAppManager& app) : m_app(app) {}
    std::vector<gui::IZevazDialog*> arrangedWindows() const override {
        return m_app.collectTableWindows({true, 0, false, false});
    }
    bool isLoggedIn() const override { return m_app.isLoggedIn(); }
    std::uint32_t playerId() const override { return m_app.playerId(); }
    void showInfoBox(const kel::base::CStringUtf8& text,
                     const kel::base::CStringUtf8& caption) override {
        m_app.showInfoBox(text, caption, false);
    }

private:
    CAppManager& m_app;
};

}  // namespace cc
}  // namespace Zevaz
