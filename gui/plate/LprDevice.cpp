#include "LprDevice.h"

#include "CDeviceConfigTransport.h"

#include <cstring>

void LprDevice::set(long device, int channel)
{
    m_device = device;
    m_channel = channel;
}

void LprDevice::read(LprFunction function, void *record) const
{
    CDeviceConfigTransport::instance()->getDeviceConfigByFunction(m_device, m_channel, lprFunctionId(function), record,
                                                                  0, 0, nullptr);
}

void LprDevice::write(LprFunction function, void *record) const
{
    CDeviceConfigTransport::instance()->setDeviceConfigByFunction(m_device, m_channel, lprFunctionId(function), record,
                                                                  0, 0, nullptr);
}

bool LprDevice::listRequest(int subCommand, void *block, int count, const QByteArray &text) const
{
    if (!fitsRequestText(text))
        return false;
    CDeviceConfigTransport::instance()->getDeviceConfigByFunction(
        m_device, m_channel, lprFunctionId(LprFunction::LPRBlackWhiteImportExportConfig), block, subCommand, count,
        text.constData());
    return true;
}

bool LprDevice::owns(long device, int channel, int function, LprFunction expected) const
{
    return device == m_device && channel == m_channel && function == lprFunctionId(expected);
}

bool LprDevice::ownsListAnswer(long device, int subCommand, int function, int expectedSubCommand) const
{
    return device == m_device && subCommand == expectedSubCommand
           && function == lprFunctionId(LprFunction::LPRBlackWhiteImportExportConfig);
}

bool LprDevice::takeRecord(void *record, size_t size, int result, const QByteArray &bytes)
{
    if (!succeeded(result) || size_t(bytes.size()) != size)
        return false;
    std::memcpy(record, bytes.constData(), size);
    return true;
}
