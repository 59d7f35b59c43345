#pragma once

#include "CBoxDialog.h"
#include "QrPicture.h"

#include <QImage>

class QLabel;
class QLineEdit;

// A device's name, its cloud ID as text and the same ID as a QR code.
class CShowDimenCode : public CBoxDialog
{
    Q_OBJECT
public:
    static constexpr int kModulePixels = 5;
    static constexpr int kCodeLabelSide = 115;

    explicit CShowDimenCode(QWidget *parent = nullptr);
    ~CShowDimenCode() override;

    void setDeviceId(int deviceId) { m_deviceId = deviceId; }
    // The picture of the last refresh at its own size (5 pixels a module).
    QImage codePicture() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void refresh();

    int m_deviceId = 0;
    QrPicture m_qr;
    QLineEdit *m_name = nullptr;
    QLabel *m_cloudCaption = nullptr;
    QLineEdit *m_cloudId = nullptr;
    QLabel *m_code = nullptr;
};
