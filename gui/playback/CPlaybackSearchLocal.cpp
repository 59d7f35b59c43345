#include "CPlaybackSearchLocal.h"

#include "CDeviceTreeWidget.h"
#include "FancyMessageBox.h"
#include "RecordTypeChoice.h"
#include "SearchPanelParts.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

namespace {
constexpr int LocalSearchTreeKind = 2;
}

CPlaybackSearchLocal::CPlaybackSearchLocal(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PlaybackSearchLocal"));
    createWidgets();
    createLayout();
    connectSignals();
}

void CPlaybackSearchLocal::createWidgets()
{
    m_tree = SearchPanelParts::deviceTree(LocalSearchTreeKind, this);
    m_typeCombo = SearchPanelParts::typeCombo(this);
    RecordTypeChoice::fill(m_typeCombo, {{tr("All"), 0, -1},
                                         {tr("IOAlarm"), 1, SkinColor_RecordIOAlarm},
                                         {tr("Smart alert"), 2, SkinColor_RecordMotion},
                                         {tr("Regular"), 3, SkinColor_RecordRegular},
                                         {tr("Manual"), 4, SkinColor_RecordMannal}});
    m_typeCombo->setCurrentIndex(std::max(0, m_typeCombo->findData(0)));
    m_beginEdit = SearchPanelParts::dateTimeEdit(QTime(0, 0, 0), this);
    m_endEdit = SearchPanelParts::dateTimeEdit(QTime(23, 59, 59), this);
    m_searchButton = SearchPanelParts::searchButton(this);
}

void CPlaybackSearchLocal::createLayout()
{
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_tree, 0, 0, 1, 2);
    layout->addWidget(SearchPanelParts::fieldLabel(tr("Type"), this), 2, 0);
    layout->addWidget(m_typeCombo, 2, 1);
    layout->addWidget(SearchPanelParts::fieldLabel(tr("Begin"), this), 3, 0);
    layout->addWidget(m_beginEdit, 3, 1);
    layout->addWidget(SearchPanelParts::fieldLabel(tr("End"), this), 4, 0);
    layout->addWidget(m_endEdit, 4, 1);
    layout->addWidget(m_searchButton, 5, 0, 1, 2);
}

void CPlaybackSearchLocal::connectSignals()
{
    connect(m_searchButton, &QToolButton::clicked, this, &CPlaybackSearchLocal::onSearch);
    connect(m_tree, &CDeviceTreeWidget::channelSelected, this, &CPlaybackSearchLocal::onGetedSearchedChannel);
    connect(this, &CPlaybackSearchLocal::getSelectedChannels, m_tree, &CDeviceTreeWidget::onGetSelectedChannels);
    connect(m_tree, &CDeviceTreeWidget::noticeHasSelectedChannels, this,
            &CPlaybackSearchLocal::noticeHasSelectedChannels);
}

void CPlaybackSearchLocal::onSearch()
{
    if (!SearchPanelParts::spanIsValid(m_beginEdit->dateTime(), m_endEdit->dateTime())
        || !SearchPanelParts::oneDayInTimeMode(m_recordPanelType, m_beginEdit, m_endEdit))
        return;
    const qsizetype channels = m_tree->getSelectedChannels().size();
    if (channels > MaxChannels) {
        FancyMessageBox::showMessage(QStringLiteral("%1 %2 %3")
                                         .arg(tr("Maximum"))
                                         .arg(MaxChannels)
                                         .arg(tr("channels playback is supported")));
        return;
    }
    if (channels == 0) {
        FancyMessageBox::showMessage(tr("Select Some Channels Please!"));
        return;
    }
    emit preSearchRecord();
    emit getSelectedChannels();
}

void CPlaybackSearchLocal::onGetedSearchedChannel(long deviceId, int channel)
{
    emit queryRecord(deviceId, channel, m_beginEdit->dateTime(), m_endEdit->dateTime(),
                     m_typeCombo->currentData().toInt());
}

void CPlaybackSearchLocal::onChangeRecordPannelType(int type)
{
    m_recordPanelType = type;
    if (type == 1)
        SearchPanelParts::moveEndToBeginDate(m_beginEdit, m_endEdit);
}
