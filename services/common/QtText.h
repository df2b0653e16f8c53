#pragma once

#include <QByteArray>
#include <QString>

#include "base/text/StringUtf8.h"

namespace Zevaz {
namespace cc {

// Texts cross into Qt only here, at the services boundary.
inline QString toQString(const kel::base::CStringUtf8& text) {
    return QString::fromUtf8(text.c_str(), static_cast<int>(text.byteSize()));
}

// Qt's UTF-8 of a QString is always well formed, so the checked constructor never throws for it.
inline kel::base::CStringUtf8 fromQString(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return kel::base::CStringUtf8(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace cc
}  // namespace Zevaz
