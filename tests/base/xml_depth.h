#pragma once

#include <tinyxml.h>

#include <cstddef>
#include <utility>
#include <vector>

namespace vztest {

// Deepest element nesting of the tree TinyXML built (a failed parse keeps what it read),
// walked without recursion so that a deep tree cannot overflow the test's own stack.
inline std::size_t xmlTreeDepth(const TiXmlNode& root) {
    std::size_t deepest = 0;
    std::vector<std::pair<const TiXmlNode*, std::size_t>> pending{{&root, 0}};
    while (!pending.empty()) {
        const auto [node, depth] = pending.back();
        pending.pop_back();
        const std::size_t level = node->ToElement() != nullptr ? depth + 1 : depth;
        if (level > deepest)
            deepest = level;
        for (const TiXmlNode* child = node->FirstChild(); child; child = child->NextSibling())
            pending.emplace_back(child, level);
    }
    return deepest;
}

}  // namespace vztest
