#pragma once

#include <cstdint>

#include "game/state/HandResults.h"

namespace vztest {

// An offer on pot 1 of 100.00 with three outs, secure 15.00 and max 30.00.
inline Zevaz::CInsuranceOffer insuranceOfferOf(std::uint32_t timeout) {
    Zevaz::CInsuranceOffer offer;
    offer.favSeatIdx = 2;
    offer.potIdx = 1;
    offer.pot = 10000;
    offer.timeout = timeout;
    offer.secure = 1500;
    offer.max = 3000;
    offer.outs = {12, 25, 38};
    return offer;
}

}  // namespace vztest
