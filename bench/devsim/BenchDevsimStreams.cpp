// CPU cost of keeping many simulated channels streaming: one DVR with N
// channels, every main stream opened through the SDK stand-in, measured over
// a fixed time after the loops are encoded. Printed beside it: what encoding
// the same pictures live would cost, measured with the same encoder.
#include "BenchLoopbackDevsim.h"
#include "CSimDevice.h"
#include "CVideoLoop.h"
#include "Hexalon.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>
#include <thread>
#include <vector>

namespace {

std::atomic<long> g_frames{0};

void onData(long, int, const unsigned char *, int, void *)
{
    ++g_frames;
}

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
           + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    const int channels = argc > 1 ? std::atoi(argv[1]) : 16;
    const int seconds = argc > 2 ? std::atoi(argv[2]) : 10;
    const std::unique_ptr<devsim::CDevSim> sim = startLoopbackDevsim(channels);
    if (!sim)
        return 1;
    Hexalon_Init(nullptr, nullptr);
    HexalonDeviceInfo info{};
    int code = 0;
    const int port = sim->device(0)->port();
    const long login = Hexalon_Login("127.0.0.1", port, "admin", "", &info, &code);
    if (login < 1) {
        std::fprintf(stderr, "login failed: %d\n", code);
        return 1;
    }
    const double encodeStart = cpuSeconds();
    std::vector<long> streams;
    for (int channel = 0; channel < channels; ++channel)
        streams.push_back(Hexalon_RealPlay(login, channel, 0, onData, nullptr));
    while (g_frames < channels) // every loop encoded and streaming
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const double encodeCpu = cpuSeconds() - encodeStart;

    const long framesBefore = g_frames;
    const double cpuBefore = cpuSeconds();
    const auto wallBefore = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const double cpu = cpuSeconds() - cpuBefore;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
    const long frames = g_frames - framesBefore;
    for (long stream : streams)
        Hexalon_StopRealPlay(stream);
    Hexalon_Logout(login);
    Hexalon_Cleanup();

    // Reference: encoding one channel's pictures live, per second of video.
    const double referenceStart = cpuSeconds();
    std::string ignored;
    devsim::CVideoLoop::encode(devsim::CVideoLoop::H264, 640, 360, 15, 15 * 4, 99, &ignored);
    const double liveEncodePerChannel = (cpuSeconds() - referenceStart) / 4.0;

    std::printf("channels streaming              %d (640x360 H.264 at 15 fps)\n", channels);
    std::printf("frames delivered                %ld in %.1f s (%.1f fps per channel)\n", frames, wall,
                frames / wall / channels);
    std::printf("CPU while streaming             %.1f%% of one core (simulator and client)\n",
                100.0 * cpu / wall);
    std::printf("one-time loop encoding          %.2f s CPU\n", encodeCpu);
    std::printf("reference: live encoding        %.1f%% of one core for %d channels\n",
                100.0 * liveEncodePerChannel * channels, channels);
    return 0;
}
