#pragma once

#include "CBoxDialog.h"

#include <QImage>
#include <memory>
#include <vector>

class CQrEncoder;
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
    QImage codePicture() const { return m_picture; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void refresh();
    void renderCode(const QByteArray &serial);

    int m_deviceId = 0;
    std::unique_ptr<CQrEncoder> m_encoder;
    int m_moduleCount = 0;
    std::vector<uchar> m_pixels;
    QImage m_picture;
    QLineEdit *m_name = nullptr;
    QLabel *m_cloudCaption = nullptr;
    QLineEdit *m_cloudId = nullptr;
    QLabel *m_code = nullptr;
};
