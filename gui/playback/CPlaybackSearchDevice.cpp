#include "CPlaybackSearchDevice.h"

#include "CDeviceTreeWidget.h"
#include "FancyMessageBox.h"
#include "RecordTypeChoice.h"
#include "SearchPanelParts.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>

namespace {
constexpr int DeviceSearchTreeKind = 1;
constexpr int KeyItem = 5;
}

CPlaybackSearchDevice::CPlaybackSearchDevice(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PlaybackSearchDevice"));
    createWidgets();
    createLayout();
    connectSignals();
}

void CPlaybackSearchDevice::createWidgets()
{
    m_tree = SearchPanelParts::deviceTree(DeviceSearchTreeKind, this);
    m_video = new QRadioButton(tr("Video"), this);
    m_video->setChecked(true);
    m_picture = new QRadioButton(tr("Picture"), this);
    m_typeCombo = SearchPanelParts::typeCombo(this);
    RecordTypeChoice::fill(m_typeCombo, {{tr("All"), 0, -1},
                                         {tr("IOAlarm"), 1, SkinColor_RecordIOAlarm},
                                         {tr("MotionAlarm"), 2, SkinColor_RecordMotion},
                                         {tr("Regular"), 3, SkinColor_RecordRegular},
                                         {tr("Manual"), 4, SkinColor_RecordMannal},
                                         {tr("Key"), 5, SkinColor_RecordKey},
                                         {tr("Video Analyse"), 6, SkinColor_RecordCustom}});
    m_typeCombo->setCurrentIndex(0);
    m_beginEdit = SearchPanelParts::dateTimeEdit(QTime(0, 0, 0), this);
    m_endEdit = SearchPanelParts::dateTimeEdit(QTime(23, 59, 59), this);
    m_searchButton = SearchPanelParts::searchButton(this);
}

void CPlaybackSearchDevice::createLayout()
{
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_tree, 0, 0, 1, 3);
    layout->addWidget(m_video, 1, 1);
    layout->addWidget(m_picture, 1, 2);
    layout->addWidget(SearchPanelParts::fieldLabel(tr("Type"), this), 2, 0);
    layout->addWidget(m_typeCombo, 2, 1, 1, 2);
    layout->addWidget(SearchPanelParts::fieldLabel(tr("Begin"), this), 3, 0);
    layout->addWidget(m_beginEdit, 3, 1, 1, 2);
    layout->addWidget(SearchPanelParts::fieldLabel(tr("End"), this), 4, 0);
    layout->addWidget(m_endEdit, 4, 1, 1, 2);
    layout->addWidget(m_searchButton, 5, 0, 1, 3);
}

void CPlaybackSearchDevice::connectSignals()
{
    connect(m_searchButton, &QToolButton::clicked, this, &CPlaybackSearchDevice::onSearch);
    connect(m_tree, &CDeviceTreeWidget::channelSelected, this, &CPlaybackSearchDevice::onGetedSearchedChannel);
    connect(this, &CPlaybackSearchDevice::getSelectedChannels, m_tree, &CDeviceTreeWidget::onGetSelectedChannels);
    connect(m_tree, &CDeviceTreeWidget::noticeHasSelectedChannels, this,
            &CPlaybackSearchDevice::noticeHasSelectedChannels);
    connect(m_video, &QRadioButton::clicked, this, &CPlaybackSearchDevice::onRadioVideoClicked);
    connect(m_picture, &QRadioButton::clicked, this, &CPlaybackSearchDevice::onRadioPictureClicked);
}

int CPlaybackSearchDevice::queryRecordType() const
{
    const int value = m_typeCombo->currentData().toInt();
    return m_picture->isChecked() ? RecordTypeChoice::pictureValue(value) : value;
}

bool CPlaybackSearchDevice::inputAccepted(bool picture)
{
    bool downloading = false;
    emit isDownloading(downloading);
    if (downloading) {
        FancyMessageBox::showMessage(tr("Some record is downloading, please wait"));
        return false;
    }
    if (!SearchPanelParts::spanIsValid(m_beginEdit->dateTime(), m_endEdit->dateTime()))
        return false;
    if (m_recordPanelType == 1 && picture) {
        FancyMessageBox::showMessage(tr("Time mode can only search record!"));
        return false;
    }
    return SearchPanelParts::oneDayInTimeMode(m_recordPanelType, m_beginEdit, m_endEdit);
}

void CPlaybackSearchDevice::onSearch()
{
    if (!inputAccepted(m_picture->isChecked()))
        return;
    m_searchNumber = (m_searchNumber + 1) % SearchNumbers;
    emit recordTypeSearch(queryRecordType());
    emit preSearchRecord();
    const QList<QPair<long, int>> channels = m_tree->getSelectedChannels();
    if (channels.size() > MaxChannels) {
        FancyMessageBox::showMessage(
            QStringLiteral("%1 %2").arg(tr("the selected channel is too much, the selected channel cann't more the"))
                .arg(MaxChannels));
        return;
    }
    if (channels.isEmpty()) {
        FancyMessageBox::showMessage(tr("Select Some Channels Please!"));
        return;
    }
    for (const auto &[device, channel] : channels)
        onGetedSearchedChannel(device, channel);
    emit noticeHasSelectedChannels(true);
}

void CPlaybackSearchDevice::onGetedSearchedChannel(long deviceId, int channel)
{
    emit queryRecord(deviceId, channel, m_beginEdit->dateTime(), m_endEdit->dateTime(), queryRecordType(),
                     m_searchNumber);
}

void CPlaybackSearchDevice::onChangeRecordPannelType(int type)
{
    m_recordPanelType = type;
    if (type == 1)
        SearchPanelParts::moveEndToBeginDate(m_beginEdit, m_endEdit);
}

void CPlaybackSearchDevice::onRadioVideoClicked()
{
    m_typeCombo->setItemText(KeyItem, tr("Key"));
}

void CPlaybackSearchDevice::onRadioPictureClicked()
{
    m_typeCombo->setItemText(KeyItem, tr("IdximgPic"));
}
