#include "dialogs/utils/ConnectionState.h"

#include "base/text/Exceptions.h"

namespace Zevaz::utils {

namespace {
constexpr int kQualityRows = 5;
}  // namespace

void checkConnectionStatePicture(const scl::IStatic& state, const kel::base::CStringUtf8& node) {
    if (state.images().rows() != kQualityRows)
        throw kel::base::xml::EXmlException("Node " + node + " must contain 5-rows Image Matrix!");
}

void showConnectionQuality(scl::IStatic& state, std::int32_t quality) {
    if (quality >= 0 && quality < kQualityRows)
        state.setImageCell(0, kQualityRows - 1 - quality);
    state.updateImageCell();
    state.control().applyGeometry();
}

}  // namespace Zevaz::utils
