#pragma once

#include <cstddef>
#include <vector>

namespace nimbalink {

// A zero-filled byte buffer that wipes itself when it goes away: requests and
// replies of the cloud protocol carry account and device passwords in clear.
class CSecureBuffer
{
public:
    explicit CSecureBuffer(size_t size);
    ~CSecureBuffer();
    CSecureBuffer(const CSecureBuffer &) = delete;
    CSecureBuffer &operator=(const CSecureBuffer &) = delete;

    unsigned char *data() { return m_bytes.data(); }
    const unsigned char *data() const { return m_bytes.data(); }
    char *chars() { return reinterpret_cast<char *>(m_bytes.data()); }
    const char *chars() const { return reinterpret_cast<const char *>(m_bytes.data()); }
    size_t size() const { return m_bytes.size(); }
    void wipe();

private:
    std::vector<unsigned char> m_bytes;
};

} // namespace nimbalink
