// cloudsim: runs our cloud-account and update server until SIGINT or SIGTERM.
//
//   cloudsim [--address 127.0.0.1] [--port 0]
//            [--account user:password]...
//            [--device user:id:alias:loginName:loginPsw]...
//            [--state id:c]... [--update version|downPath|tip]

#include "CCloudSim.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> split(const std::string &text, char separator)
{
    std::vector<std::string> parts;
    std::stringstream stream(text);
    std::string part;
    while (std::getline(stream, part, separator))
        parts.push_back(part);
    return parts;
}

int usage()
{
    std::fprintf(stderr,
                 "usage: cloudsim [--address A] [--port P] [--account user:password]...\n"
                 "                [--device user:id:alias:loginName:loginPsw]... [--state id:c]...\n"
                 "                [--update 'version|downPath|tip']\n");
    return 2;
}

bool applyOption(cloudsim::CCloudSim &sim, const std::string &option, const std::string &value,
                 std::string &address, int &port)
{
    if (option == "--address") {
        address = value;
    } else if (option == "--port") {
        port = std::atoi(value.c_str());
    } else if (option == "--account") {
        const auto p = split(value, ':');
        if (p.size() != 2)
            return false;
        sim.accounts().addAccount(p[0], p[1]);
    } else if (option == "--device") {
        const auto p = split(value, ':');
        if (p.size() != 5)
            return false;
        return sim.accounts().addDevice(p[0], {p[1], p[2], {}, {}, p[3], p[4]});
    } else if (option == "--state") {
        const auto p = split(value, ':');
        if (p.size() != 2 || p[1].size() != 1)
            return false;
        sim.accounts().setDeviceState(p[0], p[1][0]);
    } else if (option == "--update") {
        const auto p = split(value, '|');
        if (p.size() != 3)
            return false;
        sim.accounts().setUpdateOffer({p[0], p[1], p[2], {}});
    } else {
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    cloudsim::CCloudSim sim;
    std::string address = "127.0.0.1";
    int port = 0;
    for (int i = 1; i < argc; ++i) {
        if (i + 1 >= argc || !applyOption(sim, argv[i], argv[i + 1], address, port))
            return usage();
        ++i;
    }
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr); // before any server thread starts

    if (!sim.start(uint16_t(port), address)) {
        std::fprintf(stderr, "cloudsim: cannot listen on %s:%d\n", address.c_str(), port);
        return 1;
    }
    std::printf("cloudsim listening on %s:%u\n", address.c_str(), unsigned(sim.port()));
    std::fflush(stdout);
    int received = 0;
    sigwait(&signals, &received);
    sim.stop();
    return 0;
}
