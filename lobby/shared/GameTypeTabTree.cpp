/*
 * Builds the skin path of one tab from its number and its row's counts: tab 2 of 5 beside a filled
 * more page gives "/gtype_tabs/tab_2_out_of_5_main".
 */
#include "lobby/shared/GameTypeTabTree.h"

namespace Zevaz::forms {

std::string gameTypeTabNode(bool onMorePage, std::size_t number, std::size_t mainCount,
                            std::size_t moreCount, bool topRow) {
    std::string path = "/gtype_tabs/tab_" + std::to_string(number) + "_out_of_";
    if (onMorePage)
        path += std::to_string(moreCount) + "_more";
    else
        path += std::to_string(mainCount) + (moreCount > 0 ? "_main" : "");
    if (topRow)
        path += "_top";
    return path;
}

}  // namespace Zevaz::forms
