#include "CChronotabDeviceSetItem.h"

#include "CGlobalLogic.h"
#include "SkinColor.h"
#include "TextField.h"

#include <QGridLayout>
#include <QLabel>
#include <QToolButton>
#include <algorithm>

CChronotabDeviceSetItem::CChronotabDeviceSetItem(QWidget *parent) : QWidget(parent)
{
    setFixedSize(kWidth, kHeight);
    m_picture = new QToolButton(this);
    m_picture->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    const QString picture = getSkinFolder() + QStringLiteral("/icons/recordchannel.png");
    m_picture->setStyleSheet(QStringLiteral("QToolButton{border:0px;border-image:url(%1)}"
                                            "QToolButton:hover{border:0px;border-image:url(%1)}"
                                            "QToolButton:checked{border:0px;border-image:url(%1);color:rgb(250,250,250)}")
                                 .arg(picture));
    m_caption = new QLabel(this);
    // Device names are the operator's text, never markup.
    m_caption->setTextFormat(Qt::PlainText);
    m_caption->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_caption->setFixedHeight(20);
    m_close = new QToolButton(this);
    m_close->setObjectName(QStringLiteral("TabCloseButton"));
    m_close->setFixedSize(20, 20);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->addWidget(m_picture, 0, 0, 1, 2);
    grid->addWidget(m_caption, 1, 0);
    grid->addWidget(m_close, 1, 1);
    connect(this, &CChronotabDeviceSetItem::setText, m_caption, &QLabel::setText);
    connect(m_close, &QToolButton::clicked, this, &CChronotabDeviceSetItem::onBtnDelete);
    connect(m_picture, &QToolButton::clicked, this, &CChronotabDeviceSetItem::onBtnMainShow);
}

namespace {
// The slot keeps the name the device had when it was added; a rename since
// then shows here. A device no longer listed keeps the stored name.
QString currentDeviceName(const Tavrin_ChronotabDeviceInfo &record)
{
    Tavrin_DeviceInfo device;
    if (record.DeviceID > 0 && CGlobalLogic::Instance()->getDeviceInfo(int(record.DeviceID), &device) > 0)
        return fieldText(device.Name);
    return fieldText(record.Name);
}
} // namespace

void CChronotabDeviceSetItem::setDeviceInfo(const Tavrin_ChronotabDeviceInfo &record)
{
    m_record = record;
    const QString stream = m_record.StreamType == 0 ? tr("Main") : tr("Sub");
    const QString name = currentDeviceName(m_record);
    // One pass of arg(): a device name holding "%2" stays as it is.
    const QString channelPart = QStringLiteral(":Ch%1-%2").arg(QString::number(m_record.RecordChannel + 1), stream);
    m_fullCaption = name + channelPart;
    emit setText(m_fullCaption);
    showCaption(name, channelPart);
}

// The label's room is the tile's width beside the close button.
void CChronotabDeviceSetItem::showCaption(const QString &deviceName, const QString &channelPart)
{
    m_caption->ensurePolished();
    const QFontMetrics metrics = m_caption->fontMetrics();
    const int room = kWidth - m_close->width() - metrics.horizontalAdvance(QLatin1Char(' '));
    const int nameRoom = std::max(0, room - metrics.horizontalAdvance(channelPart));
    m_caption->setText(metrics.elidedText(deviceName, Qt::ElideRight, nameRoom) + channelPart);
    m_caption->setToolTip(m_fullCaption);
}

QString CChronotabDeviceSetItem::caption() const
{
    return m_fullCaption;
}


void CChronotabDeviceSetItem::onBtnDelete()
{
    emit removeDevice(m_record.DeviceID, m_record.RecordChannel, long(reinterpret_cast<intptr_t>(this)));
}

void CChronotabDeviceSetItem::onBtnMainShow()
{
}
