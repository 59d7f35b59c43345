#pragma once

#include "TavrinClient.h"

// The player calls of the custom alarm voice: the microphone capture and
// the talk port it is played back on. The default forwards to the gateway;
// a test puts one of its own in place to watch the frames fed to the port
// (and may forward to the gateway itself).
class CVoiceAudioPort
{
public:
    // The port in use: one set by setInstance, else the gateway's.
    static CVoiceAudioPort *instance();
    // Null brings the gateway's port back; the caller keeps ownership.
    static void setInstance(CVoiceAudioPort *port);

    virtual ~CVoiceAudioPort() = default;

    virtual int openAudioRecord(AudioDataCallback callback, int bitsPerSample, int sampleRate, int bytesPerDelivery,
                                int reserved, void *user, int decoderKind);
    virtual int closeAudioRecord(int decoderKind);
    virtual int openTalk(int port, bool open);
    virtual int inputAudioData(int port, const char *data, int length);
};
