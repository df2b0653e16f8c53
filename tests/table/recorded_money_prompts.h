#pragma once

// The money flows' prompts of a test window: the refusal boxes recorded instead of shown; the
// quick seating and the buy-in dialog the window's own unless the test answers them.

#include <cstdint>
#include <string>
#include <vector>

#include "table/window/TableMoneyFlows.h"

namespace tabletest {

class RecordedMoneyPrompts : public Zevaz::forms::ITableMoneyPrompts {
public:
    // Takes the window's place in the flows until it goes.
    explicit RecordedMoneyPrompts(Zevaz::forms::CTableMoneyFlows& flows)
        : m_flows(flows), m_own(flows.ownPrompts()) {
        flows.setPrompts(this);
    }
    ~RecordedMoneyPrompts() override { m_flows.setPrompts(nullptr); }
    RecordedMoneyPrompts(const RecordedMoneyPrompts&) = delete;
    RecordedMoneyPrompts& operator=(const RecordedMoneyPrompts&) = delete;

    bool quickSeating(std::int64_t& amountBb) const override {
        return m_own.quickSeating(amountBb);
    }
    bool openSeatCashDialog(const Zevaz::forms::CSitDownBuyInRange& range) override {
        return m_own.openSeatCashDialog(range);
    }
    void showMoneyRefusal(const kel::base::CStringUtf8& key) override {
        refusals.push_back(key.c_str());
    }

    std::vector<std::string> refusals;

protected:
    Zevaz::forms::ITableMoneyPrompts& own() const { return m_own; }

private:
    Zevaz::forms::CTableMoneyFlows& m_flows;
    Zevaz::forms::ITableMoneyPrompts& m_own;
};

}  // namespace tabletest
