#pragma once

#include <QString>

#include "base/text/StringUtf8.h"

namespace Zevaz::scl {

using kel::base::CStringUtf8;

inline QString toQString(const CStringUtf8& text) {
    return QString::fromUtf8(text.c_str(), static_cast<int>(text.byteSize()));
}

inline CStringUtf8 toUtf8(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return CStringUtf8(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace Zevaz::scl
