#include "CShowDimenCode.h"

#include "CGlobalLogic.h"
#include "CMainIni.h"
#include "CQrEncoder.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QShowEvent>
#include <QSpacerItem>
#include <cstring>

namespace {
// Room for a 200 x 200 RGB picture: version 5, the largest a 63-byte serial needs.
const size_t kPictureBytes = 120000;
const int kQuietPixels = 5;
}

CShowDimenCode::CShowDimenCode(QWidget *parent) : CBoxDialog(QStringLiteral("CShowDimenCode"), parent)
{
    resize(291, 257);
    auto *outer = new QGridLayout(this);
    outer->setObjectName(QStringLiteral("gridLayout_2"));
    outer->setSpacing(10);
    outer->setContentsMargins(20, 60, 20, 20);
    auto *fields = new QGridLayout;
    fields->setObjectName(QStringLiteral("gridLayout"));
    fields->setSpacing(10);
    auto *nameCaption = new QLabel(tr("Device Name"), this);
    nameCaption->setObjectName(QStringLiteral("labelDeviceName"));
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("lineEditDeviceName"));
    m_name->setReadOnly(true);
    m_cloudCaption = new QLabel(CMainIni::getCloudName(), this);
    m_cloudCaption->setObjectName(QStringLiteral("label"));
    m_cloudId = new QLineEdit(this);
    m_cloudId->setObjectName(QStringLiteral("labelSnQRCodeText"));
    m_cloudId->setReadOnly(true);
    fields->addWidget(nameCaption, 0, 0);
    fields->addWidget(m_name, 0, 1);
    fields->addWidget(m_cloudCaption, 1, 0);
    fields->addWidget(m_cloudId, 1, 1);
    outer->addLayout(fields, 0, 0, 1, 3);
    m_code = new QLabel(this);
    m_code->setObjectName(QStringLiteral("labelSnQRCode"));
    m_code->setFixedSize(kCodeLabelSide, kCodeLabelSide);
    outer->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding), 1, 0);
    outer->addWidget(m_code, 1, 1);
    outer->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding), 1, 2);
    addCloseButton();
}

CShowDimenCode::~CShowDimenCode() = default;

void CShowDimenCode::showEvent(QShowEvent *event)
{
    if (event->type() == QEvent::Show)
        refresh();
}

void CShowDimenCode::refresh()
{
    Tavrin_DeviceInfo record;
    std::memset(static_cast<void *>(&record), 0, sizeof record);
    CGlobalLogic::Instance()->getDeviceInfo(m_deviceId, &record);
    m_name->setText(QString::fromLocal8Bit(record.Name, int(qstrnlen(record.Name, sizeof record.Name))));
    const QByteArray serial(record.CloudID, int(qstrnlen(record.CloudID, sizeof record.CloudID)));
    m_cloudId->setText(QString::fromLatin1(serial));
    m_cloudId->show();
    setWindowTitle(tr("DimenCode"));
    if (!m_encoder) {
        m_encoder = std::make_unique<CQrEncoder>();
        m_pixels.assign(kPictureBytes, 0);
    }
    renderCode(serial);
    if (m_picture.isNull())
        return;
    m_code->setFixedSize(kCodeLabelSide, kCodeLabelSide);
    m_code->setPixmap(QPixmap::fromImage(
        m_picture.scaled(kCodeLabelSide, kCodeLabelSide, Qt::IgnoreAspectRatio, Qt::FastTransformation)));
}

void CShowDimenCode::renderCode(const QByteArray &serial)
{
    const bool encoded = m_encoder->encodeData(CQrEncoder::LevelM, 0, true, -1, serial.constData(), 0);
    m_moduleCount = m_encoder->symbolSize();
    const int side = kModulePixels * m_moduleCount + 2 * kQuietPixels + 1;
    if (size_t(side) * size_t(side) * 3 > m_pixels.size()) {
        m_picture = QImage();
        return;
    }
    // A failed encoding leaves a blank white picture.
    std::memset(m_pixels.data(), 255, size_t(side) * size_t(side) * 3);
    const int codeEnd = kModulePixels * m_moduleCount + kQuietPixels;
    for (int y = kQuietPixels; encoded && y < codeEnd; ++y)
        for (int x = kQuietPixels; x < codeEnd; ++x)
            if (m_encoder->module(x / kModulePixels - 1, y / kModulePixels - 1))
                std::memset(&m_pixels[(size_t(y) * size_t(side) + size_t(x)) * 3], 0, 3);
    m_picture = QImage(m_pixels.data(), side, side, side * 3, QImage::Format_RGB888);
}
