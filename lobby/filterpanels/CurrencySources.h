#pragma once

namespace Zevaz::cdm {
class CCurrenciesStore;
class CTablesStore;
class CTournamentsStore;
}  // namespace Zevaz::cdm

namespace Zevaz::forms {

// What the filters' currency criterion reads: the currencies' names and flags, and the tables
// and tournaments whose money types it offers.
struct CCurrencySources {
    const cdm::CCurrenciesStore& currencies;
    const cdm::CTablesStore& tables;
    const cdm::CTournamentsStore& tournaments;
};

}  // namespace Zevaz::forms
