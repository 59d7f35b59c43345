#pragma once

#include "LprDevice.h"

#include <QByteArray>
#include <QWidget>
#include <cstddef>

// A tab of the plate config dialog that edits one device function's record:
// it reads the record every time it is shown, writes it on Apply, and takes
// an answer only when it is its own camera's. The derived tab owns the
// record; this base keeps its address for the requests.
class CLprRecordTab : public QWidget
{
    Q_OBJECT
public:
    // Only stores the camera for later requests.
    void setDevice(long deviceId, int channel);
    const LprDevice &device() const { return m_device; }

protected:
    CLprRecordTab(LprFunction function, void *record, size_t size, QWidget *parent);

    void showEvent(QShowEvent *event) override;
    void writeRecord();
    // Whether a result signal's answer is this tab's: device, channel, function.
    bool isOwnAnswer(long device, int channel, int function) const;
    // A read answer: ignored unless it is this tab's; else the success or
    // failure toast, and true when the bytes were copied into the record
    // (a successful answer that holds exactly one record).
    bool takeReadAnswer(long device, int channel, int function, int result, const QByteArray &bytes,
                        const QString &success, const QString &failure);
    // A write answer of this tab: its success or failure toast.
    void reportWriteAnswer(long device, int channel, int function, int result, const QString &success,
                           const QString &failure);

private:
    LprFunction m_function;
    void *m_record;
    size_t m_size;
    LprDevice m_device;
};
