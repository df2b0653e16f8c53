#include "dialogs/utils/LabelStyle.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <climits>

#include "services/common/QtText.h"
#include "skins/loader/ResLoader.h"

namespace Zevaz::utils {
namespace {

std::uint32_t colorMember(const QJsonObject& object, const char* name) {
    const QJsonValue value = object.value(QLatin1String(name));
    return value.isString() ? gui::skinColorFromString(cc::fromQString(value.toString())) : 0;
}

bool flagMember(const QJsonObject& object, const char* name) {
    const QJsonValue value = object.value(QLatin1String(name));
    return value.isBool() && value.toBool();
}

}  // namespace

CLabelStyle::CLabelStyle(const kel::base::CStringUtf8& json) {
    // QByteArray counts in int: a text beyond that is no label style.
    if (json.isEmpty() || json.byteSize() > static_cast<std::size_t>(INT_MAX))
        return;
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray(json.begin(), static_cast<int>(json.byteSize())));
    if (document.isNull() || !document.isObject())
        return;
    const QJsonObject object = document.object();
    if (object.isEmpty())
        return;
    valid = true;
    backgroundColor = colorMember(object, "background-color");
    textColor = colorMember(object, "text-color");
    bold = flagMember(object, "is-bold");
    italic = flagMember(object, "is-italic");
    const QJsonValue text = object.value(QLatin1String("label"));
    if (text.isString())
        label = cc::fromQString(text.toString());
}

}  // namespace Zevaz::utils
