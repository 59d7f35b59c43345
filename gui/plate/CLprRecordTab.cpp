#include "CLprRecordTab.h"

#include "FancyMessageBox.h"

#include <QShowEvent>

CLprRecordTab::CLprRecordTab(LprFunction function, void *record, size_t size, QWidget *parent)
    : QWidget(parent), m_function(function), m_record(record), m_size(size)
{
}

void CLprRecordTab::setDevice(long deviceId, int channel)
{
    m_device.set(deviceId, channel);
}

void CLprRecordTab::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (event->type() == QEvent::Show)
        m_device.read(m_function, m_record);
}

void CLprRecordTab::writeRecord()
{
    m_device.write(m_function, m_record);
}

bool CLprRecordTab::isOwnAnswer(long device, int channel, int function) const
{
    return m_device.owns(device, channel, function, m_function);
}

bool CLprRecordTab::takeReadAnswer(long device, int channel, int function, int result, const QByteArray &bytes,
                                   const QString &success, const QString &failure)
{
    if (!isOwnAnswer(device, channel, function))
        return false;
    const bool taken = LprDevice::takeRecord(m_record, m_size, result, bytes);
    FancyMessageBox::showMessage(taken ? success : failure);
    return taken;
}

void CLprRecordTab::reportWriteAnswer(long device, int channel, int function, int result, const QString &success,
                                      const QString &failure)
{
    if (isOwnAnswer(device, channel, function))
        FancyMessageBox::showMessage(LprDevice::succeeded(result) ? success : failure);
}
