#include "CSecureBuffer.h"

#include <string.h>

namespace nimbalink {

CSecureBuffer::CSecureBuffer(size_t size) : m_bytes(size, 0) {}

CSecureBuffer::~CSecureBuffer() { wipe(); }

void CSecureBuffer::wipe()
{
    if (!m_bytes.empty())
        explicit_bzero(m_bytes.data(), m_bytes.size());
}

} // namespace nimbalink
