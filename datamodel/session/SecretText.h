#pragma once

#include <string>

#include "base/text/StringUtf8.h"

namespace Zevaz::cdm {

// A credential kept in memory only. Its bytes are overwritten whenever it is replaced or
// cleared and when it goes, so a freed buffer never holds the secret.
class CSecretText {
public:
    CSecretText() = default;
    CSecretText(const CSecretText&) = delete;
    CSecretText& operator=(const CSecretText&) = delete;
    ~CSecretText() { wipe(); }

    void assign(const kel::base::CStringUtf8& text);
    kel::base::CStringUtf8 value() const;
    bool empty() const { return m_text.empty(); }
    // Overwrites the bytes in place (the buffer stays allocated) and empties the text.
    void wipe() noexcept;
    // The buffer, for tests that check the wipe.
    const char* buffer() const { return m_text.data(); }

private:
    std::string m_text;
};

}  // namespace Zevaz::cdm
