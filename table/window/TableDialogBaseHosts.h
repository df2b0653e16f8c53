#pragma once

#include <memory>

#include "table/window/TableDialogBase.h"

namespace Zevaz::gui {

// The hosts the base window hands its collaborators, each the few window operations its
// collaborator reaches (defined in TableDialogBaseLinks.cpp). Made before the collaborators and
// gone after them.
struct CTableDialogBase::Hosts {
    class WalkHost;
    class SeatsHost;

    explicit Hosts(CTableDialogBase& window);
    ~Hosts();

    std::unique_ptr<WalkHost> walk;
    std::unique_ptr<SeatsHost> seats;
};

}  // namespace Zevaz::gui
