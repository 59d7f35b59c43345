#pragma once

#include "CBoxDialog.h"

#include <QByteArray>

class QCheckBox;
class QToolButton;

// "Log Storage Ctrl": the two switches of a device's own log storage, the
// 2-byte record of configuration command 340. "Save" writes the record and
// closes; the log page reports the write's answer.
class CLogStorage : public CBoxDialog
{
    Q_OBJECT
public:
    static constexpr int kRecordSize = 2;
    static constexpr int kCommand = 340;

    explicit CLogStorage(QWidget *parent = nullptr);

    // record: the device's 2 bytes, "Memory" then "Flash".
    void setStorageConfig(int device, const char *record);

    QCheckBox *memoryBox() const { return m_memory; }
    QCheckBox *flashBox() const { return m_flash; }
    QToolButton *saveButton() const { return m_save; }
    QToolButton *cancelButton() const { return m_cancel; }
    int deviceId() const { return m_deviceId; }
    // The record the last "Save" wrote.
    QByteArray writtenRecord() const { return QByteArray(m_record, kRecordSize); }

public slots:
    void onCheckBoxMemoryClicked();
    void onSave();

private:
    QCheckBox *m_memory = nullptr;
    QCheckBox *m_flash = nullptr;
    QToolButton *m_save = nullptr;
    QToolButton *m_cancel = nullptr;
    int m_deviceId = -1;
    char m_record[kRecordSize] = {};
};
