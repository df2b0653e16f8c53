#include "services/web/WebServicesReplies.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>

#include <cmath>
#include <initializer_list>

#include "config/strings/GlobalStrings.h"
#include "game/format/Placeholders.h"
#include "services/common/QtText.h"

using kel::base::CStringUtf8;

namespace Zevaz {
namespace cc {

namespace {

QString key(const char* name) {
    return QString::fromLatin1(name);
}

CWebDataTree member(const QJsonObject& object, const char* name) {
    return jsonToTree(object.value(key(name)));
}

// The named members of a source object, each under its own name or a new one.
CWebDataTree pick(const QJsonObject& source,
                  std::initializer_list<std::pair<const char*, const char*>> names) {
    CWebDataTree tree;
    for (const auto& [target, from] : names)
        tree.child(target) = member(source, from);
    return tree;
}

// The resource's "attributes" when that is an object, else the resource itself.
QJsonObject attributesOf(const QJsonObject& resource) {
    const QJsonValue attributes = resource.value(key("attributes"));
    return attributes.isObject() ? attributes.toObject() : resource;
}

// The "detail" texts of an "errors" array under "data"/"error"; false without such an array.
bool readErrors(const QJsonObject& answer, CWebDataTree& result) {
    const QJsonValue errors = answer.value(key("errors"));
    if (!errors.isArray())
        return false;
    CStringUtf8 joined;
    bool first = true;
    for (const QJsonValue& entry : errors.toArray()) {
        if (!entry.isObject() || !entry.toObject().contains(key("detail")))
            continue;
        if (!first)
            joined.append("\n");
        joined.append(jsonToTree(entry.toObject().value(key("detail"))).value());
        first = false;
    }
    result.child("data").child("error") = CWebDataTree(joined);
    return true;
}

CStringUtf8 unknownTypeText(std::int32_t type) {
    return formatWithArg1(globalStrings().text("error-message.web-service.unknown-request-type"),
                          CStringUtf8::fromInt32(type));
}

// The answer's content by request type (the code was 0 or absent); its verdict.
bool readContent(std::int32_t type, const QJsonObject& answer, CWebDataTree& result) {
    const QJsonValue data = answer.value(key("data"));
    const QJsonObject dataObject = data.toObject();
    switch (type) {
        case 1:
        case 3:
            if (!data.isObject())
                return false;
            result.child("data") = pick(dataObject, {{"canChange", "canChange"},
                                                     {"remainingPoints", "remainingPoints"},
                                                     {"receivedPoints", "receivedPoints"},
                                                     {"requiredPoints", "requiredPoints"}});
            return true;
        case 2:
            if (!data.isObject())
                return false;
            result.child("data") = pick(
                dataObject, {{"available", "available"}, {"validationCode", "validationCode"}});
            return true;
        case 4:
            if (data.isObject())
                return false;
            result.child("data") = jsonToTree(data);
            return true;
        case 5:
            result.child("data") = member(answer, "count");
            return true;
        case 6:
        case 8:
            return true;
        case 7:
            result.child("data") = jsonToTree(data);
            return true;
        case 9:
        case 10:
            result.child("data") = member(answer, "messages");
            return member(answer, "success").value() == "true";
        case 11:
            if (!data.isArray())
                return false;
            if (answer.contains(key("messageId")))
                result.child("messageId") = member(answer, "messageId");
            result.child("data") = jsonToTree(data);
            return true;
        case 12:
            if (data.isObject()) {
                result.child("data") =
                    pick(attributesOf(dataObject),
                         {{"canLogin", "success"}, {"region", "region"}, {"error", "message"}});
                return true;
            }
            if (answer.value(key("errors")).isArray()) {
                result.child("data").child("canLogin") = CWebDataTree("false");
                readErrors(answer, result);
            }
            return false;
        case 13:
        case 15:
        case 16:
        case 20:
        case 23:
        case 24:
        case 26: {
            if (!data.isArray()) {
                readErrors(answer, result);
                return false;
            }
            CWebDataTree content;
            content.child("products") = jsonToTree(data);
            const QJsonValue included = answer.value(key("included"));
            if (included.isArray())
                content.child("included") = jsonToTree(included);
            result.child("data") = std::move(content);
            return true;
        }
        case 14:
        case 18:
        case 21:
        case 22:
            return !readErrors(answer, result);
        case 17:
        case 25:
        case 27:
            if (!data.isObject()) {
                readErrors(answer, result);
                return false;
            }
            result.child("data") = pick(attributesOf(dataObject),
                                        {{"success", "success"}, {"productId", "product-id"}});
            return true;
        case 19:
        case 28: {
            if (!data.isArray()) {
                if (type == 19)
                    readErrors(answer, result);
                return false;
            }
            CWebDataTree content;
            content.child(type == 19 ? "balances" : "notes") = jsonToTree(data);
            result.child("data") = std::move(content);
            return true;
        }
        case 29: {
            if (!answer.contains(key("data"))) {
                result.setResult(-1, unknownTypeText(29));
                return false;
            }
            CWebDataTree content;
            content.child("rates") = member(dataObject, "rates");
            result.child("data") = std::move(content);
            return true;
        }
        default:
            return false;
    }
}

// Request types whose answers may come without a "code".
bool codeOptional(std::int32_t type) {
    return type == 5 || (type >= 7 && type <= 27) || type == 29;
}

}  // namespace

CWebDataTree jsonToTree(const QJsonValue& value) {
    switch (value.type()) {
        case QJsonValue::Bool:
            return CWebDataTree(value.toBool() ? "true" : "false");
        case QJsonValue::Double:
            return CWebDataTree(CStringUtf8::fromDouble(value.toDouble()));
        case QJsonValue::String:
            return CWebDataTree(fromQString(value.toString()));
        case QJsonValue::Array: {
            CWebDataTree node;
            const QJsonArray array = value.toArray();
            for (int i = 0; i < array.size(); ++i)
                node.child(CStringUtf8::fromInt32(i)) = jsonToTree(array.at(i));
            return node;
        }
        case QJsonValue::Object: {
            CWebDataTree node;
            const QJsonObject object = value.toObject();
            for (auto it = object.begin(); it != object.end(); ++it)
                node.child(fromQString(it.key())) = jsonToTree(it.value());
            return node;
        }
        default:
            return CWebDataTree();
    }
}

bool readWebServicesAnswer(std::int32_t type, bool transferOk, const CStringUtf8& text,
                           CWebDataTree& result) {
    result.clear();
    bool success = transferOk;
    if (transferOk && type != 6) {
        QJsonParseError error{};
        const QJsonDocument document =
            static_cast<std::int64_t>(text.byteSize()) <= kMaxWebAnswerBytes
                ? QJsonDocument::fromJson(
                      QByteArray::fromRawData(text.c_str(), static_cast<int>(text.byteSize())),
                      &error)
                : QJsonDocument();
        if (document.isNull() || !document.isObject()) {
            success = false;
        } else {
            const QJsonObject answer = document.object();
            const QJsonValue code = answer.value(key("code"));
            if (!code.isUndefined()) {
                const double number = code.toDouble();
                const bool whole = code.isDouble() && std::floor(number) == number &&
                                   std::fabs(number) <= 2147483647.0;
                const std::int32_t value = whole ? static_cast<std::int32_t>(number) : 0;
                if (value != 0) {
                    result.setResult(value, member(answer, "error").value());
                    success = false;
                } else {
                    result.setResult(0, CStringUtf8());
                    success = readContent(type, answer, result);
                }
            } else if (codeOptional(type)) {
                result.setResult(0, CStringUtf8());
                success = readContent(type, answer, result);
            } else {
                success = false;
            }
        }
    }
    if (!success && result.isEmpty()) {
        result.setResult(-1, text);
        CWebDataTree copy = result;
        result.child("data") = std::move(copy);
    }
    return success;
}

void CNickChangeInfo::load(const CWebDataTree& result) {
    const CWebDataTree& data = result.at("data");
    canChange = data.childIsTrue("canChange");
    requiredPoints = data.childAsInt("requiredPoints");
    remainingPoints = data.childAsInt("remainingPoints");
    receivedPoints = data.childAsInt("receivedPoints");
    if (requiredPoints <= 0)
        requiredPoints = 100;
    if (remainingPoints < 0)
        remainingPoints = 0;
    if (remainingPoints > requiredPoints)
        remainingPoints = requiredPoints;
}

}  // namespace cc
}  // namespace Zevaz
