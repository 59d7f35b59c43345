#pragma once

#include "TavrinClient.h"

#include <QHash>
#include <QMutex>
#include <QString>
#include <array>
#include <cstdint>

namespace tavrin {

using DrawCallback = TavrinDrawCallback;

// The client context: what the library knows about the logged-in operator's
// world. The stores complete it with the user, device list and folders.
class CDataCenter
{
public:
    static constexpr int DrawSlotCount = 4;
    static constexpr int PortsPerDrawSlot = 64;
    enum ClientKind { ClientMain = 0, ClientChronotab = 1 };

    static CDataCenter *Instance();
    static void UnInstance();

    int clientKind() const;
    void setClientKind(int kind);

    // Draw callbacks: kind 0 sets the slot's function and user data; kinds 1
    // and 2 set the slot's function and one user-data field per kind.
    int registerDrawCallback(int slot, int kind, DrawCallback callback, void *userData);
    struct DrawTarget
    {
        DrawCallback callback = nullptr;
        void *userData = nullptr;
    };
    // The callback that serves a decode port (slot n serves ports 64n..64n+63).
    DrawTarget drawCallbackForPort(int port) const;

    // Recording flags per "%1:%2" (device ID, channel).
    bool isChannelRecording(const QString &key) const;
    void setChannelRecording(const QString &key, bool recording);

    QString captureFolder() const;
    void setCaptureFolder(const QString &folder);
    QString recordFolder() const;
    void setRecordFolder(const QString &folder);
    QString alarmRecordFolder() const;
    void setAlarmRecordFolder(const QString &folder);
    QString downloadFolder() const;
    void setDownloadFolder(const QString &folder);

    int fluencyLevel() const;
    void setFluencyLevel(int level);
    int openGLFlag() const; // -1 not tested, 0 no, 1 yes
    void setOpenGLFlag(int flag);

private:
    CDataCenter() = default;

    mutable QMutex m_mutex;
    int m_clientKind = ClientMain;
    std::array<DrawTarget, DrawSlotCount> m_drawSlots{};
    std::array<void *, 3> m_drawKindUserData{};
    QHash<QString, bool> m_channelRecording;
    QString m_captureFolder;
    QString m_recordFolder;
    QString m_alarmRecordFolder;
    QString m_downloadFolder;
    int m_fluencyLevel = 4;
    int m_openGLFlag = -1;
};

} // namespace tavrin
