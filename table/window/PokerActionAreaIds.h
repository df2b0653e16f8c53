/*
 * Holds constants only: an unscoped enum inside a struct, so a value is written
 * CPokerActionAreaIds::kFoldBox and passes without a cast wherever an int id is taken.
 */
#pragma once

namespace Zevaz::forms {

// The control ids of the poker window's action area: its check boxes and statics.
struct CPokerActionAreaIds {
    enum BoxId : int {
        kAnteBox = 11603,
        kCheckFoldBox = 11608,
        kCheckCallBox = 11609,
        kBetRaiseBox = 11610,
        kStandPatBox = 11611,
        kBlindBox = 11619,
        kMuckBox = 11620,
        kRunItTwiceBox = 11621,
        kCheckCallAnyBox = 11624,
        kBetRaiseAnyBox = 11625,
        kFoldBox = 11629,
        kWaitBigBlindBox = 11653,
        kWaitBigBlindHelp = 11682,
        kDrawsRemained = 11693,
        kDrawHint = 11694,
        kSortNoneBox = 11699,
        kSortSuitBox = 11700,
        kSortValueBox = 11701,
        kClearFront = 11702,
        kClearMiddle = 11703,
        kClearBack = 11704,
        kSitOutNextBigBlindBox = 11725,
        kToggleSort = 11726,
        // The values follow neither numeric order nor an unbroken run (11726, then 11705, then
        // 11728), so test ids one by one; a range check or a counting loop would take in numbers
        // that have no name here.
        kConfirmPlaying = 11705,
        kBankUpInfo = 11728,
        kBankUpBox = 11727,
        kAutoConfirmBox = 11770,
        kInsuranceBox = 11773,
        kSharePrizeBox = 11711,
        kStraddleBox = 41714,
        kAutoRebuyBox = 11660,
        kAutoRebuy2xBox = 11661,
        kAutoAddOnBox = 11662,
    };
};

}  // namespace Zevaz::forms
