#pragma once

#include "CConfigPageBase.h"

// The page of the video overlay of the channels: command 42, OUTPUT_MODE_CONFIG_INFO (1376640 bytes).
// Its form is not built yet; the links the configuration container makes exist.
class COutputModeConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int kCommand = 42;
    static constexpr int kRecordSize = 1376640;

    explicit COutputModeConfig(QWidget *parent);

    bool hasForm() const override { return false; }

signals:
    void capture();
    void saveBuf(int cmd, char *buffer, int length);

public slots:
    void onUpdateCapturePic(const QString &path);

private:
    char *m_record = nullptr;
};
