#pragma once

#include "lobby/shared/AccountStores.h"

namespace Zevaz::cc {
class CAppDialogHosts;
class CAppSession;
class CGameOptions;
class CNotificationPump;
class CTableWindows;
}  // namespace Zevaz::cc
namespace Zevaz::cdm {
class CClientDataModel;
class CTablesStore;
class IDataModelBasics;
}  // namespace Zevaz::cdm

namespace Zevaz::forms {

// What the menu's pages read, ask and open, handed by the window that makes the menu; all
// outlive the menu.
struct CMainMenuLinks {
    cdm::CClientDataModel* dataModel;
    cc::CNotificationPump* pump;
    // The model's common questions; null without a model.
    cdm::IDataModelBasics* basics;
    CAccountStores account;
    const cdm::CTablesStore& tables;
    cc::CAppSession& session;
    cc::CGameOptions& options;
    cc::CAppDialogHosts& dialogHosts;
    const cc::CTableWindows& tableWindows;
    CAccountWebLinks web;
};

}  // namespace Zevaz::forms
