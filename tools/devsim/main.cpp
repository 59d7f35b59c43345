// devsim: simulated DVRs, NVRs and IP cameras on loopback.
#include "CDevSim.h"
#include "CWireConnection.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

namespace {

std::atomic<bool> g_stop{false};

void onSignal(int)
{
    g_stop = true;
}

const char *Help = R"(Usage: devsim [options]
Simulates maker-family DVRs, NVRs and IP cameras on loopback addresses.

  --demo                 a 4-channel DVR on 127.0.0.11, an 8-channel NVR on
                         127.0.0.12 (channel 8 sends H.265) and an IP camera on
                         127.0.0.13, all on port 34567 with user "admin" and an
                         empty password; control on 127.0.0.1:34580, LAN search
                         on 127.0.0.1:34569
  --device DEVICE        add a device; DEVICE is key=value pairs joined by ',':
                         id, name, family (maker), type (dvr|nvr|ipc), channels,
                         digital, address, port (0 = chosen by the system),
                         user, password, serial, mac, h265 (channels as 0+3),
                         fisheye, days (of recordings), log-per-day (device-log
                         entries seeded each day), alarm-in, alarm-out,
                         state (file that keeps the configuration),
                         reboot-seconds, no-source (digital channels
                         without a connected source, as 0+3), main-file and
                         sub-file (an H.264/H.265 file every channel's main or
                         sub stream loops, at the file's size and rate)
  --config FILE          devices from a JSON file: {"devices":[{"type":"dvr",
                         "channels":4,...}], "controlPort":0, "searchPort":0}
  --control ADDR:PORT    control interface address (default 127.0.0.1:0)
  --search ADDR:PORT     LAN-search responder (loopback only; default 127.0.0.1:0)
  --any-port             every device on 127.0.0.1 with a port chosen by the system
  --print-ports          print one JSON line with every address and port once started
  --ctl ADDR:PORT OP [key=value ...]
                         send one command to a running devsim's control interface
                         and print the answer; OP is one of list, drop, offline
                         (seconds=N), freeze (seconds=N), set-password (password=P), raise-alarm
                         (channel, event, state), alarm-on-listen (channel, event, state),
                         fail-next (call, code), counters,
                         answer-length (command, bytes), hold-next (call, command),
                         release;
                         each but list takes device=ID
  --help                 this text
)";

bool splitAddress(const std::string &text, std::string *address, int *port)
{
    const size_t colon = text.rfind(':');
    if (colon == std::string::npos)
        return false;
    *address = text.substr(0, colon);
    *port = std::atoi(text.c_str() + colon + 1);
    return true;
}

int runControlCommand(int argc, char **argv, int first)
{
    std::string address;
    int port = 0;
    if (first + 1 >= argc || !splitAddress(argv[first], &address, &port)) {
        std::fprintf(stderr, "devsim: --ctl needs ADDR:PORT and a command\n");
        return 2;
    }
    simwire::Message request = simwire::makeRequest(argv[first + 1]);
    for (int i = first + 2; i < argc; ++i) {
        const std::string item = argv[i];
        const size_t eq = item.find('=');
        if (eq == std::string::npos)
            continue;
        const std::string key = item.substr(0, eq);
        const std::string value = item.substr(eq + 1);
        const bool numeric = !value.empty() && value.find_first_not_of("-0123456789") == std::string::npos
                             && key != "password" && key != "device";
        if (numeric)
            request.json[key] = std::atoi(value.c_str());
        else
            request.json[key] = value;
    }
    std::unique_ptr<simwire::CWireConnection> wire(simwire::CWireConnection::connectTo(address, port, 3000));
    simwire::Message reply;
    if (!wire || !wire->send(request) || wire->receive(&reply, 10000) != simwire::CWireConnection::Received) {
        std::fprintf(stderr, "devsim: no answer from %s:%d\n", address.c_str(), port);
        return 1;
    }
    reply.json["status"] = reply.status;
    std::printf("%s\n", simwire::toJsonText(reply.json).c_str());
    return reply.status == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    devsim::CSimConfig config;
    bool demo = false;
    bool anyPort = false;
    bool printPorts = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "devsim: %s needs a value\n", arg.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        std::string error;
        if (arg == "--help" || arg == "-h") {
            std::fputs(Help, stdout);
            return 0;
        } else if (arg == "--ctl") {
            return runControlCommand(argc, argv, i + 1);
        } else if (arg == "--demo") {
            demo = true;
        } else if (arg == "--device") {
            if (!config.addDeviceDescription(next(), &error)) {
                std::fprintf(stderr, "devsim: %s\n", error.c_str());
                return 2;
            }
        } else if (arg == "--config") {
            if (!config.loadJson(next(), &error)) {
                std::fprintf(stderr, "devsim: %s\n", error.c_str());
                return 2;
            }
        } else if (arg == "--control") {
            if (!splitAddress(next(), &config.controlAddress, &config.controlPort))
                return 2;
        } else if (arg == "--search") {
            if (!splitAddress(next(), &config.searchAddress, &config.searchPort))
                return 2;
        } else if (arg == "--any-port") {
            anyPort = true;
        } else if (arg == "--print-ports") {
            printPorts = true;
        } else {
            std::fprintf(stderr, "devsim: unknown option %s (see --help)\n", arg.c_str());
            return 2;
        }
    }
    if (demo) {
        const auto extra = config.devices;
        const auto control = std::make_pair(config.controlAddress, config.controlPort);
        config = devsim::CSimConfig::demo();
        config.devices.insert(config.devices.end(), extra.begin(), extra.end());
        if (control.second)
            std::tie(config.controlAddress, config.controlPort) = control;
    }
    if (config.devices.empty()) {
        std::fprintf(stderr, "devsim: no devices; use --demo, --device or --config (see --help)\n");
        return 2;
    }
    if (anyPort)
        for (auto &d : config.devices) {
            d.address = "127.0.0.1";
            d.port = 0;
        }
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    std::signal(SIGPIPE, SIG_IGN);
    devsim::CDevSim sim(config);
    std::string error;
    if (!sim.start(&error)) {
        std::fprintf(stderr, "devsim: %s\n", error.c_str());
        return 1;
    }
    if (printPorts)
        std::printf("%s\n", simwire::toJsonText(sim.describe()).c_str());
    else
        std::printf("devsim: %zu devices, control %d, search %d\n", sim.deviceCount(), sim.controlPort(),
                    sim.searchPort());
    std::fflush(stdout);
    while (!g_stop)
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    sim.stop();
    return 0;
}
