#include "CFakeWireDevice.h"

#include "CWireConnection.h"
#include "CWireListener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int PollMs = 50; // how soon the threads see the device stop

} // namespace

CFakeWireDevice::CFakeWireDevice(Script script)
    : m_script(std::move(script))
{
}

CFakeWireDevice::~CFakeWireDevice()
{
    m_stopping = true;
    std::vector<std::thread> threads;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        threads.swap(m_threads);
    }
    for (std::thread &t : threads)
        t.join();
    // Connection threads started while the first ones were joined.
    std::lock_guard<std::mutex> lock(m_lock);
    for (std::thread &t : m_threads)
        t.join();
    if (m_udpFd >= 0)
        ::close(m_udpFd);
}

bool CFakeWireDevice::start()
{
    auto listener = std::make_shared<simwire::CWireListener>();
    if (!listener->listen("127.0.0.1", 0))
        return false;
    m_tcpPort = listener->port();
    m_udpFd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(local);
    if (m_udpFd < 0 || ::bind(m_udpFd, reinterpret_cast<sockaddr *>(&local), sizeof(local)) != 0
        || ::getsockname(m_udpFd, reinterpret_cast<sockaddr *>(&local), &length) != 0)
        return false;
    m_udpPort = ntohs(local.sin_port);
    std::lock_guard<std::mutex> lock(m_lock);
    m_threads.emplace_back([this, listener] {
        while (!m_stopping) {
            const int fd = listener->accept(PollMs);
            if (fd < 0)
                continue;
            std::lock_guard<std::mutex> guard(m_lock);
            m_threads.emplace_back([this, fd] { serve(fd); });
        }
    });
    m_threads.emplace_back([this] { answerDatagrams(); });
    return true;
}

std::vector<simwire::Message> CFakeWireDevice::answersTo(const simwire::Message &request) const
{
    const auto it = m_script.find(request.op());
    std::vector<simwire::Message> answers =
        it != m_script.end() ? it->second : std::vector<simwire::Message>{simwire::Message()};
    answers.front().type = simwire::Reply;
    answers.front().sequence = request.sequence;
    return answers;
}

void CFakeWireDevice::serve(int fd)
{
    simwire::CWireConnection connection(fd);
    while (!m_stopping) {
        simwire::Message request;
        const auto result = connection.receive(&request, PollMs);
        if (result == simwire::CWireConnection::Closed) {
            ++m_closed;
            return;
        }
        if (result == simwire::CWireConnection::Received && request.type == simwire::Request) {
            for (const simwire::Message &answer : answersTo(request))
                connection.send(answer);
        }
    }
}

void CFakeWireDevice::answerDatagrams()
{
    std::string buffer(65536, '\0');
    while (!m_stopping) {
        pollfd p{m_udpFd, POLLIN, 0};
        if (::poll(&p, 1, PollMs) <= 0)
            continue;
        sockaddr_in from{};
        socklen_t length = sizeof(from);
        const ssize_t n =
            ::recvfrom(m_udpFd, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr *>(&from), &length);
        simwire::Message request;
        if (n <= 0 || !simwire::decodeDatagram(buffer.data(), size_t(n), &request))
            continue;
        const std::string bytes = simwire::encode(answersTo(request).front());
        ::sendto(m_udpFd, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr *>(&from), length);
    }
}
