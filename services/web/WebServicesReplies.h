#pragma once

#include <cstdint>

#include "base/text/StringUtf8.h"
#include "services/web/WebDataTree.h"

class QJsonValue;

namespace Zevaz {
namespace cc {

// Answers larger than this are not parsed.
constexpr std::int64_t kMaxWebAnswerBytes = 4 * 1024 * 1024;

// A JSON value as a tree: booleans, numbers ("%0.13g") and strings as value texts, arrays as
// children "0", "1", ..., objects as children by key, null as an empty tree.
CWebDataTree jsonToTree(const QJsonValue& value);

// Turns a completed web-services transfer of a request type into the listeners' result tree;
// returns the request's success. transferOk and text are what the HTTP client reported.
bool readWebServicesAnswer(std::int32_t type, bool transferOk, const kel::base::CStringUtf8& text,
                           CWebDataTree& result);

// What the nick-change panels keep of a "can change nick" or "change nick" answer.
struct CNickChangeInfo {
    bool loaded = false;
    bool canChange = false;
    std::int32_t requiredPoints = 100;
    std::int32_t remainingPoints = 100;
    std::int32_t receivedPoints = 0;

    // Reads the result's "data"; loaded is left to the owner.
    void load(const CWebDataTree& result);
};

}  // namespace cc
}  // namespace Zevaz
