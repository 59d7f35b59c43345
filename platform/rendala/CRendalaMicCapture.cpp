#include "CRendalaMicCapture.h"

#include <QAudioFormat>
#include <QAudioSource>
#include <QCoreApplication>
#include <QFile>
#include <QMediaDevices>
#include <QThread>
#include <chrono>

namespace rendala {

CRendalaMicCapture::~CRendalaMicCapture()
{
    stop();
}

bool CRendalaMicCapture::start(RENDALA_AudioCaptureCallBack callback, int bits, int rate, int blockLength,
                               void *user)
{
    stop();
    if (!callback || bits != 16 || rate <= 0 || blockLength <= 0)
        return false;
    m_callback = callback;
    m_user = user;
    m_bits = bits;
    m_rate = rate;
    m_blockLength = blockLength;

    const QString fake = qEnvironmentVariable("TAVRIN_FAKE_MIC");
    if (!fake.isEmpty()) {
        QFile file(fake);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        QByteArray pcm = file.readAll();
        if (pcm.isEmpty())
            return false;
        m_running = true;
        // Moved, not shared: the file thread is the samples' only owner.
        m_fileThread = std::thread(&CRendalaMicCapture::runFile, this, std::move(pcm));
        return true;
    }
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || QMediaDevices::defaultAudioInput().isNull())
        return false;
    m_running = true;
    if (thread() != app->thread())
        moveToThread(app->thread());
    if (QThread::currentThread() == app->thread())
        startDevice();
    else
        QMetaObject::invokeMethod(this, &CRendalaMicCapture::startDevice, Qt::BlockingQueuedConnection);
    if (!m_device) {
        stop();
        return false;
    }
    return true;
}

void CRendalaMicCapture::runFile(QByteArray pcm)
{
    using namespace std::chrono;
    const auto blockTime = microseconds(qint64(m_blockLength) * 1000000 / (m_rate * (m_bits / 8)));
    auto due = steady_clock::now();
    qsizetype pos = 0;
    QByteArray block(m_blockLength, 0);
    while (m_running) {
        for (int i = 0; i < m_blockLength; ++i) {
            block[i] = pcm.at(pos);
            pos = (pos + 1) % pcm.size();
        }
        deliver(block);
        due += blockTime;
        std::this_thread::sleep_until(due);
    }
}

void CRendalaMicCapture::startDevice()
{
    QAudioFormat format;
    format.setSampleRate(m_rate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    if (!device.isFormatSupported(format))
        return;
    m_source = new QAudioSource(device, format);
    m_device = m_source->start();
    if (m_device)
        connect(m_device, &QIODevice::readyRead, this, &CRendalaMicCapture::readDevice);
}

void CRendalaMicCapture::readDevice()
{
    m_pending += m_device->readAll();
    while (m_pending.size() >= m_blockLength) {
        deliver(m_pending.left(m_blockLength));
        m_pending.remove(0, m_blockLength);
    }
}

void CRendalaMicCapture::deliver(const QByteArray &data)
{
    if (m_running && m_callback)
        m_callback(data.constData(), int(data.size()), m_user);
}

void CRendalaMicCapture::stop()
{
    m_running = false;
    if (m_fileThread.joinable())
        m_fileThread.join();
    if (m_source) {
        auto stopSource = [this] {
            m_source->stop();
            delete m_source;
            m_source = nullptr;
            m_device = nullptr;
        };
        if (QThread::currentThread() == thread())
            stopSource();
        else
            QMetaObject::invokeMethod(this, stopSource, Qt::BlockingQueuedConnection);
    }
    m_pending.clear();
}

} // namespace rendala
