#include "CVoiceAudioPort.h"

#include "CGlobalLogic.h"

namespace {

CVoiceAudioPort *g_installed = nullptr;

} // namespace

CVoiceAudioPort *CVoiceAudioPort::instance()
{
    static CVoiceAudioPort gateway;
    return g_installed ? g_installed : &gateway;
}

void CVoiceAudioPort::setInstance(CVoiceAudioPort *port)
{
    g_installed = port;
}

int CVoiceAudioPort::openAudioRecord(AudioDataCallback callback, int bitsPerSample, int sampleRate,
                                     int bytesPerDelivery, int reserved, void *user, int decoderKind)
{
    return CGlobalLogic::Instance()->openAudioRecord(callback, bitsPerSample, sampleRate, bytesPerDelivery, reserved,
                                                     user, decoderKind);
}

int CVoiceAudioPort::closeAudioRecord(int decoderKind)
{
    return CGlobalLogic::Instance()->closeAudioRecord(decoderKind);
}

int CVoiceAudioPort::openTalk(int port, bool open)
{
    return CGlobalLogic::Instance()->openTalk(port, open);
}

int CVoiceAudioPort::inputAudioData(int port, const char *data, int length)
{
    return CGlobalLogic::Instance()->inputAudioData(port, data, length);
}
