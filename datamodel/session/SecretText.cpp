#include "datamodel/session/SecretText.h"

namespace Zevaz::cdm {

void CSecretText::assign(const kel::base::CStringUtf8& text) {
    wipe();
    m_text.assign(text.c_str(), text.byteSize());
}

kel::base::CStringUtf8 CSecretText::value() const {
    return kel::base::CStringUtf8(m_text.data(), m_text.size());
}

void CSecretText::wipe() noexcept {
    // Written through a volatile pointer so the stores are not optimised away.
    volatile char* bytes = m_text.data();
    for (std::size_t i = 0; i < m_text.size(); ++i)
        bytes[i] = 0;
    m_text.clear();
}

}  // namespace Zevaz::cdm
