#include "CShowDimenCode.h"

#include "CGlobalLogic.h"
#include "CMainIni.h"
#include "QrPicture.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QShowEvent>
#include <QSpacerItem>
#include <cstring>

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

QImage CShowDimenCode::codePicture() const
{
    return m_qr.picture().copy();
}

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
    // A serial that cannot be encoded shows a blank white picture.
    m_qr.render(serial);
    if (m_qr.picture().isNull())
        return;
    m_code->setFixedSize(kCodeLabelSide, kCodeLabelSide);
    m_code->setPixmap(QPixmap::fromImage(
        m_qr.picture().scaled(kCodeLabelSide, kCodeLabelSide, Qt::IgnoreAspectRatio, Qt::FastTransformation)));
}

