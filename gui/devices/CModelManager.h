#pragma once

#include <QObject>

// Item models of the device trees and the device-status poller. So far it
// answers only which channels of a device can be used.
class CModelManager : public QObject
{
    Q_OBJECT
public:
    static CModelManager *Instance();
    static void UnInstance();

    // IPC devices and analogue channels always; digital channels while the
    // device has them.
    bool isChannelAvailable(long device, int channel) const;

private:
    CModelManager() = default;
    static CModelManager *s_instance;
};
