#include "dialogs/utils/ConnectionState.h"

#include <QObject>
#include <QVariant>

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
    // Asked at every refresh of the lobby and of each table: a picture drawn again with the
    // same cell costs a repaint of its window (the lobby's composed through OpenGL) for
    // nothing. A new cell places and draws itself.
    if (quality < 0 || quality >= kQualityRows)
        return;
    const int row = kQualityRows - 1 - quality;
    if (state.imageColumn() != 0 || state.imageRow() != row)
        state.setImageCell(0, row);
    // The level the bars show, as the control keeps its skin path: the end-to-end tests read
    // what the player sees by it.
    if (QObject* object = state.window().qtObject())
        object->setProperty("connectionQuality", quality);
}

}  // namespace Zevaz::utils
