#pragma once

#include "CConfigPageBase.h"

// The page of the parking-lot detection of a channel: command 345, the parking-lot record (device command 328) (9216 bytes).
// Its form is not built yet; the links the configuration container makes exist.
class CCarParkingConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int kCommand = 345;
    static constexpr int kRecordSize = 9216;

    explicit CCarParkingConfig(QWidget *parent);

    bool hasForm() const override { return false; }

signals:
    void catchPicture();

public slots:
    void onUpdateCapturePic(const QString &path);

private:
    char *m_record = nullptr;
};
