#include "DatagramExchange.h"

#include "CWireListener.h"

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <sstream>
#include <sys/socket.h>
#include <unistd.h>

namespace simwire {

std::vector<Message> exchangeDatagrams(const std::string &targets, const Message &request, int timeoutMs,
                                       bool firstOnly)
{
    std::vector<Message> answers;
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return answers;
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr *>(&local), sizeof(local));
    const std::string bytes = encode(request);
    std::stringstream in(targets);
    std::string item;
    while (std::getline(in, item, ';')) {
        const size_t colon = item.rfind(':');
        if (colon == std::string::npos || !isLoopbackAddress(item.substr(0, colon)))
            continue;
        sockaddr_in target{};
        target.sin_family = AF_INET;
        target.sin_port = htons(uint16_t(std::atoi(item.c_str() + colon + 1)));
        if (::inet_pton(AF_INET, item.substr(0, colon).c_str(), &target.sin_addr) == 1)
            ::sendto(fd, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr *>(&target), sizeof(target));
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    std::string buffer(65536, '\0');
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd p{fd, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&p, 1, int(left.count())) <= 0)
            break;
        const ssize_t n = ::recv(fd, buffer.data(), buffer.size(), 0);
        Message answer;
        if (n > 0 && decodeDatagram(buffer.data(), size_t(n), &answer) && answer.type == Reply) {
            answers.push_back(answer);
            if (firstOnly)
                break;
        }
    }
    ::close(fd);
    return answers;
}

} // namespace simwire
