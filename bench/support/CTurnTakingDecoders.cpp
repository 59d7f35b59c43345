#include "CTurnTakingDecoders.h"

#include "BenchMemory.h"
#include "CBenchVideo.h"
#include "CPacedTurns.h"

#include <QFile>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <memory>
#include <thread>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libswscale/swscale.h>
}

namespace {

double threadCpuSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

AVCodecID codecOf(const CBenchVideo &video)
{
    return video.path().endsWith(QLatin1String(".h265")) ? AV_CODEC_ID_HEVC : AV_CODEC_ID_H264;
}

// One stream: its decoder and, when scaling, its own scaler and image, as a
// window's player has.
class Stream
{
public:
    Stream(AVCodecID codec, QSize window)
        : m_window(window)
        , m_image(size_t(qMax(0, window.width() * window.height() * 4)))
    {
        const AVCodec *decoder = avcodec_find_decoder(codec);
        m_context = avcodec_alloc_context3(decoder);
        m_context->thread_count = 1;
        m_context->flags |= AV_CODEC_FLAG_LOW_DELAY;
        avcodec_open2(m_context, decoder, nullptr);
        m_frame = av_frame_alloc();
        m_packet = av_packet_alloc();
    }
    ~Stream()
    {
        sws_freeContext(m_sws);
        av_packet_free(&m_packet);
        av_frame_free(&m_frame);
        avcodec_free_context(&m_context);
    }
    Stream(const Stream &) = delete;
    Stream &operator=(const Stream &) = delete;

    void decode(const QByteArray &picture)
    {
        m_packet->data = reinterpret_cast<uint8_t *>(const_cast<char *>(picture.constData()));
        m_packet->size = int(picture.size());
        avcodec_send_packet(m_context, m_packet);
        while (avcodec_receive_frame(m_context, m_frame) == 0) {
            if (m_window.isValid())
                scale();
            av_frame_unref(m_frame);
        }
    }

private:
    // One scaler for the stream, as its pictures keep their size: made for
    // every picture (as sws_getCachedContext does for an odd window width)
    // it would cost more than the scaling.
    void scale()
    {
        const bool shrinksByHalf = m_window.width() * 2 <= m_frame->width && m_window.height() * 2 <= m_frame->height;
        if (!m_sws)
            m_sws = sws_getContext(m_frame->width, m_frame->height, AVPixelFormat(m_frame->format), m_window.width(),
                                   m_window.height(), AV_PIX_FMT_BGRA, shrinksByHalf ? SWS_FAST_BILINEAR : SWS_BILINEAR,
                                   nullptr, nullptr, nullptr);
        uint8_t *target[4] = {m_image.data(), nullptr, nullptr, nullptr};
        int stride[4] = {m_window.width() * 4, 0, 0, 0};
        sws_scale(m_sws, m_frame->data, m_frame->linesize, 0, m_frame->height, target, stride);
    }

    QSize m_window;
    std::vector<uint8_t> m_image;
    AVCodecContext *m_context = nullptr;
    AVFrame *m_frame = nullptr;
    AVPacket *m_packet = nullptr;
    SwsContext *m_sws = nullptr;
};

std::vector<std::unique_ptr<Stream>> makeStreams(const CBenchVideo &video, int streams, QSize window)
{
    std::vector<std::unique_ptr<Stream>> decoders;
    for (int i = 0; i < streams; ++i)
        decoders.push_back(std::make_unique<Stream>(codecOf(video), window));
    return decoders;
}

// Live channels that started apart are at different pictures of their
// streams: stream i starts at a picture of its own, spread over the loop,
// after decoding its way there from the loop's first key frame (not
// counted). The same picture on every stream back to back would find its
// bytes and the decoder's tables warm and cost less than live streams do.
std::vector<size_t> spreadOverTheLoop(const std::vector<std::unique_ptr<Stream>> &decoders,
                                      const std::vector<QByteArray> &pictures)
{
    std::vector<size_t> first;
    for (size_t i = 0; i < decoders.size(); ++i) {
        first.push_back(i * pictures.size() / decoders.size());
        for (size_t n = 0; n < first.back(); ++n)
            decoders[i]->decode(pictures[n]);
    }
    return first;
}

} // namespace

CTurnTakingDecoders::CTurnTakingDecoders(const CBenchVideo &video)
    : m_video(video)
{
    splitIntoPictures();
}

void CTurnTakingDecoders::splitIntoPictures()
{
    QFile file(m_video.path());
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    const AVCodecID codec = codecOf(m_video);
    AVCodecParserContext *parser = av_parser_init(codec);
    AVCodecContext *context = avcodec_alloc_context3(avcodec_find_decoder(codec));
    const auto *data = reinterpret_cast<const uint8_t *>(bytes.constData());
    int left = int(bytes.size());
    // The empty input at the end flushes the parser's last picture.
    for (bool flushed = false; !flushed;) {
        flushed = left == 0;
        uint8_t *picture = nullptr;
        int pictureSize = 0;
        const int used = av_parser_parse2(parser, context, &picture, &pictureSize, data, left, AV_NOPTS_VALUE,
                                          AV_NOPTS_VALUE, 0);
        data += used;
        left -= used;
        if (pictureSize > 0)
            m_pictures.emplace_back(reinterpret_cast<const char *>(picture), pictureSize);
    }
    av_parser_close(parser);
    avcodec_free_context(&context);
}

double CTurnTakingDecoders::cpuPerPicture(int streams, QSize window, int seconds) const
{
    return usagePerPicture(streams, window, seconds).cpu;
}

Usage CTurnTakingDecoders::usagePerPicture(int streams, QSize window, int seconds) const
{
    if (m_pictures.empty() || streams <= 0)
        return {};
    const std::vector<std::unique_ptr<Stream>> decoders = makeStreams(m_video, streams, window);
    const std::vector<size_t> first = spreadOverTheLoop(decoders, m_pictures);
    const size_t warmUp = size_t(m_video.frameRate());
    const size_t counted = size_t(seconds) * size_t(m_video.frameRate());
    double start = 0;
    Usage before;
    for (size_t n = 0; n < warmUp + counted; ++n) {
        if (n == warmUp) {
            start = threadCpuSeconds();
            before = usageNow(RUSAGE_THREAD);
        }
        for (size_t i = 0; i < decoders.size(); ++i)
            decoders[i]->decode(m_pictures[(first[i] + n) % m_pictures.size()]);
    }
    const double cpu = threadCpuSeconds() - start;
    const double pictures = double(counted * size_t(streams));
    Usage used = (usageNow(RUSAGE_THREAD) - before) * (1.0 / pictures);
    used.cpu = cpu / pictures;
    return used;
}

double CTurnTakingDecoders::cpuPerPictureInRealTime(int streams, QSize window, int seconds, int threads) const
{
    if (m_pictures.empty() || streams <= 0 || threads <= 0)
        return 0;
    const std::vector<std::unique_ptr<Stream>> decoders = makeStreams(m_video, streams, window);
    const std::vector<size_t> first = spreadOverTheLoop(decoders, m_pictures);
    using Clock = std::chrono::steady_clock;
    const auto interval =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / m_video.frameRate()));
    const size_t warmUp = size_t(m_video.frameRate());
    const size_t counted = size_t(seconds) * size_t(m_video.frameRate());
    std::atomic<double> cpu {0};
    const auto start = Clock::now();
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            // Spread over the interval, as streams that started apart are.
            auto due = start + interval * t / threads;
            double counting = 0;
            for (size_t n = 0; n < warmUp + counted; ++n) {
                if (n == warmUp)
                    counting = threadCpuSeconds();
                for (size_t i = size_t(t); i < decoders.size(); i += size_t(threads))
                    decoders[i]->decode(m_pictures[(first[i] + n) % m_pictures.size()]);
                due += interval;
                std::this_thread::sleep_until(due);
            }
            cpu += threadCpuSeconds() - counting;
        });
    }
    for (std::thread &worker : workers)
        worker.join();
    return cpu / double(counted * size_t(streams));
}

double CTurnTakingDecoders::cpuPerPictureOnThePlayersSchedule(int streams, QSize window, int seconds,
                                                               int threads) const
{
    if (m_pictures.empty() || streams <= 0 || threads <= 0)
        return 0;
    const std::vector<std::unique_ptr<Stream>> decoders = makeStreams(m_video, streams, window);
    const std::vector<size_t> first = spreadOverTheLoop(decoders, m_pictures);
    using Clock = CPacedTurns::Clock;
    const auto interval =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / m_video.frameRate()));
    const int warmUp = m_video.frameRate();
    const int counted = seconds * m_video.frameRate();
    CPacedTurns turns(streams, interval, threads);
    const double cpu = turns.run(warmUp, counted, [&](int stream, int turn) {
        const size_t i = size_t(stream);
        decoders[i]->decode(m_pictures[(first[i] + size_t(turn)) % m_pictures.size()]);
    });
    return cpu / double(counted * streams);
}

int CTurnTakingDecoders::threadsAsThePlayer(int streams)
{
    constexpr int PlayerMaxThreads = 16;
    return std::clamp(QThread::idealThreadCount(), 1, std::clamp(streams, 1, PlayerMaxThreads));
}

namespace {

// Two loops of pictures: each decoder's frame pool has grown to what it keeps.
void decodeTwoLoops(const std::vector<std::unique_ptr<Stream>> &decoders, const std::vector<QByteArray> &pictures)
{
    for (size_t n = 0; n < 2 * pictures.size(); ++n)
        for (const auto &stream : decoders)
            stream->decode(pictures[n % pictures.size()]);
}

} // namespace

CTurnTakingDecoders::AddedMemory CTurnTakingDecoders::pssAddedPerStream(int streams, QSize window) const
{
    if (m_pictures.empty() || streams <= 0)
        return {};
    const qint64 before = pssBytes();
    std::vector<std::unique_ptr<Stream>> decoders = makeStreams(m_video, 1, window);
    decodeTwoLoops(decoders, m_pictures);
    const qint64 withFirst = pssBytes();
    for (auto &stream : makeStreams(m_video, streams - 1, window))
        decoders.push_back(std::move(stream));
    decodeTwoLoops(decoders, m_pictures);
    const qint64 withAll = pssBytes();
    AddedMemory added;
    added.perStream = (withAll - before) / streams;
    added.pastFirst = streams > 1 ? (withAll - withFirst) / (streams - 1) : 0;
    return added;
}
