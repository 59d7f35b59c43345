#include "CTalkSession.h"

#include "CDecodeChannelManager.h"
#include "PcmToAlaw.h"
#include "PrivateFrameHead.h"

#include <vector>

namespace tavrin {

CTalkSession::CTalkSession(ISocketInterFace *socket, int vendor, const QByteArray &deviceKey)
    : CDeviceChannel(deviceKey, 0, 0, 0), m_socket(socket), m_vendor(vendor)
{
}

CTalkSession::~CTalkSession()
{
    stop();
}

long CTalkSession::start(long login)
{
    const long talk = m_socket->StartTalk(login, &CTalkSession::onDeviceAudio, this);
    if (talk < 1)
        return talk;
    setLoginHandle(int(login));
    m_talk = talk;
    CDecodeChannelManager *player = CDecodeChannelManager::Instance();
    m_playerOpen = player->OpenTalkPlayer(TalkPort, m_vendor);
    m_capturing = player->StartAudioCapture(&CTalkSession::onMicrophone, SampleBits, SampleRate, BlockBytes, 0, this,
                                            m_vendor);
    return talk;
}

void CTalkSession::stop()
{
    CDecodeChannelManager *player = CDecodeChannelManager::Instance();
    // Capture first: after this no microphone block reaches the device.
    if (m_capturing)
        player->StopAudioCapture(m_vendor);
    m_capturing = false;
    const long talk = m_talk.exchange(0);
    if (talk > 0)
        m_socket->StopTalk(talk);
    if (m_playerOpen)
        player->CloseTalkPlayer(TalkPort, m_vendor);
    m_playerOpen = false;
}

void CTalkSession::onMicrophone(const char *data, int length, void *user)
{
    auto *self = static_cast<CTalkSession *>(user);
    const long talk = self->m_talk.load();
    const int samples = length / 2;
    if (talk <= 0 || samples <= 0)
        return;
    std::vector<uint8_t> alaw(static_cast<size_t>(samples));
    PcmToAlaw(reinterpret_cast<const int16_t *>(data), samples, alaw.data());
    self->m_socket->SendTalkData(talk, alaw.data(), samples);
}

void CTalkSession::onDeviceAudio(long, int, const unsigned char *data, int length, void *user)
{
    auto *self = static_cast<CTalkSession *>(user);
    if (!self->m_playerOpen || length <= 0 || length > 0xffff)
        return;
    // The talk port reads framed streams: lead the A-law block with an audio head.
    PrivateFrameHead::Head head;
    head.kind = PrivateFrameHead::AudioFrame;
    head.dataLength = uint32_t(length);
    QByteArray framed = PrivateFrameHead::make(head);
    framed.append(reinterpret_cast<const char *>(data), length);
    CDecodeChannelManager::Instance()->InputTalkData(TalkPort, self->m_vendor,
                                                     reinterpret_cast<const uint8_t *>(framed.constData()),
                                                     int(framed.size()));
}

} // namespace tavrin
