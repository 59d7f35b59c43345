#include "CLinkProjectConfig.h"

#include "AppPaths.h"
#include "CAlarmLinkChannelSetWidget.h"
#include "CGlobalLogic.h"
#include "CIniFile.h"
#include "CVToolBtnPanel.h"
#include "CVideoWidget.h"
#include "CVideoWnd.h"
#include "FancyMessageBox.h"
#include "QSubWidget.h"
#include "SkinColor.h"
#include "TavrinClient.h"
#include "TourBinding.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
const QString KeyAlarmSet = QStringLiteral("AlarmGlobal/AlarmSet");
const QString KeyAlarmName = QStringLiteral("AlarmGlobal/AlarmName");
const QString KeyAlarmWndNum = QStringLiteral("AlarmGlobal/AlarmWndNum");
} // namespace

CLinkProjectConfig::CLinkProjectConfig(QWidget *parent) : CBoxDialog(QStringLiteral("CLinkProjectConfig"), parent)
{
    for (int i = 0; i < TourBinding::MaxWindows; ++i)
        m_videoNumbers.append(QString());
    buildForm();
    connect(m_channelPanel, &CAlarmLinkChannelSetWidget::updateVideoNum, this, &CLinkProjectConfig::onUpdateVideoNum);
    connect(this, &CLinkProjectConfig::updateWndNum, m_channelPanel, &CAlarmLinkChannelSetWidget::setWndNum);
    connect(m_grid, &CVideoWnd::activeWnd, this, &CLinkProjectConfig::setWndNum);
    connect(m_grid, &CVideoWnd::wndBtnClicked, this, &CLinkProjectConfig::onVideoOpration);
    connect(m_layoutPanel, &CVToolBtnPanel::changeWindowMode, m_grid, &CVideoWnd::SetShowWndNum);
    connect(m_layoutPanel, &CVToolBtnPanel::changeWindowMode, this, &CLinkProjectConfig::onSetShowWndNum);
    connect(m_saveButton, &QPushButton::clicked, this, &CLinkProjectConfig::onSave);
    connect(m_cancelButton, &QPushButton::clicked, this, &CLinkProjectConfig::close);
}

CLinkProjectConfig::~CLinkProjectConfig()
{
    delete m_grid;
}

void CLinkProjectConfig::buildForm()
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowTitle(tr("Alarm Link Config"));
    setWindowIcon(QIcon(getSkinPath() + QStringLiteral("/icons/bastrel.png")));
    setFixedSize(800, 480);
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(20, 40, 20, 20);

    // The name and stay-time row is kept but hidden: only one unnamed-on-screen project exists.
    auto *nameLabel = new QLabel(tr("Name:"), this);
    m_nameEdit = new QLineEdit(this);
    m_nameEdit->setContextMenuPolicy(Qt::NoContextMenu);
    m_nameEdit->setMaxLength(32);
    auto *stayLabel = new QLabel(tr("StayTime:"), this);
    m_stayTimeEdit = new QLineEdit(this);
    m_stayTimeEdit->setContextMenuPolicy(Qt::NoContextMenu);
    const int seconds = TourBinding::oneWindowSeconds();
    m_stayTimeEdit->setValidator(new QIntValidator(0, TourBinding::MaxWindows * seconds * 10, m_stayTimeEdit));
    m_stayTimeEdit->setText(QString::number(m_currentWndNum * seconds));
    auto *secondsLabel = new QLabel(tr("(Seconds)"), this);
    const QList<QWidget *> row0 = {nameLabel, m_nameEdit, stayLabel, m_stayTimeEdit, secondsLabel};
    for (int column = 0; column < row0.size(); ++column) {
        layout->addWidget(row0.at(column), 0, column);
        row0.at(column)->hide();
    }

    m_grid = TourBinding::createBindingGrid(this);
    layout->addWidget(m_grid, 1, 0, 1, 5);

    m_channelPanel = new CAlarmLinkChannelSetWidget(this);
    m_channelPanel->setFixedWidth(250);
    m_channelPanel->setMinimumSize(250, 200);
    m_channelPanel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    layout->addWidget(m_channelPanel, 0, 5, 2, 2);

    m_layoutPanel = TourBinding::createLayoutPanel(this);
    layout->addWidget(m_layoutPanel, 3, 0, 1, 4);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    m_saveButton = new QPushButton(tr("Save"), this);
    m_cancelButton = new QPushButton(tr("Cancel"), this);
    for (QPushButton *button : {m_saveButton, m_cancelButton}) {
        button->setFixedSize(75, 35);
        button->setObjectName(QStringLiteral("CommonToolButton"));
        // Return in an edit (binding a number, a name) must not press Save.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    layout->addLayout(buttons, 3, 4, 1, 3);
}

QString CLinkProjectConfig::cellText(int window) const
{
    auto *cell = m_grid->cellAt(window);
    return cell ? cell->surface()->messageText() : QString();
}

void CLinkProjectConfig::initProject(int index)
{
    if (index < 0) {
        m_info = AlarmLinkSetInfo();
        m_info.name = QStringLiteral("%1 %2").arg(tr("Project")).arg(1);
        m_info.valid = 1;
        for (QString &number : m_videoNumbers)
            number.clear();
    } else {
        const CIniFile ini(AppPaths::globalConfigPath());
        m_info.alarmSet = ini.value(KeyAlarmSet);
        m_info.name = ini.value(KeyAlarmName);
        bool numeric = false;
        m_info.wndNum = ini.value(KeyAlarmWndNum).toInt(&numeric, 10);
        if (!numeric)
            m_info.wndNum = 0;
        for (QString &number : m_videoNumbers)
            number.clear();
        const QStringList parts = m_info.alarmSet.isEmpty() ? QStringList() : m_info.alarmSet.split(QLatin1Char('-'));
        for (int i = 0; i < parts.size() && i < TourBinding::MaxWindows; ++i)
            m_videoNumbers[i] = parts.at(i);
    }
    for (int window = 0; window < TourBinding::MaxWindows; ++window)
        showVideoNumber(window);
    m_currentWndNum = qBound(0, m_info.wndNum, TourBinding::MaxWindows);
    m_grid->SetShowWndNum(m_currentWndNum);
    m_nameEdit->setText(m_info.name);
}

void CLinkProjectConfig::showVideoNumber(int window)
{
    const QString &number = m_videoNumbers.at(window);
    if (number.isEmpty())
        showUnbound(window);
    else
        m_grid->ShowWndMessage(m_grid->GetWndAt(window), QStringLiteral("%1:%2 - %3:%4")
                                                              .arg(tr("WndNum"))
                                                              .arg(window + 1)
                                                              .arg(tr("VideoNum"))
                                                              .arg(number));
}

void CLinkProjectConfig::showUnbound(int window)
{
    m_grid->ShowWndMessage(m_grid->GetWndAt(window), tr("Unbinding Channel"));
}

void CLinkProjectConfig::setWndNum(int window)
{
    if (window >= 0 && window < TourBinding::MaxWindows)
        emit updateWndNum(m_videoNumbers.at(window), window);
}

void CLinkProjectConfig::onUpdateVideoNum(QString videoNumber, int window)
{
    if (bindVideoNum(window, videoNumber))
        m_grid->ActiveNext(false);
}

bool CLinkProjectConfig::bindVideoNum(int window, const QString &videoNumber)
{
    if (videoNumber.isEmpty() || window < 0 || window >= TourBinding::MaxWindows)
        return false;
    if (!m_videoNumbers.at(window).isEmpty()) {
        FancyMessageBox::showMessage(tr("Channel has been binded!"));
        return false;
    }
    m_videoNumbers[window] = videoNumber;
    showVideoNumber(window);
    return true;
}

QString CLinkProjectConfig::joinedVideoNumbers() const
{
    QString text;
    for (int window = 0; window < m_currentWndNum; ++window) {
        if (m_videoNumbers.at(window).isEmpty())
            continue;
        if (window != 0)
            text += QLatin1Char('-');
        text += m_videoNumbers.at(window);
    }
    return text;
}

void CLinkProjectConfig::onSave()
{
    const QString alarmSet = joinedVideoNumbers();
    if (alarmSet.isEmpty()) {
        FancyMessageBox::showMessage(tr("Bind at least one camera !"));
        return;
    }
    // The core's alarm linkage and Chronotab share this file: merge, locked.
    CIniFile ini(AppPaths::globalConfigPath());
    ini.setValue(KeyAlarmSet, alarmSet);
    ini.setValue(KeyAlarmName, m_nameEdit->text());
    ini.setValue(KeyAlarmWndNum, QString::number(m_currentWndNum));
    if (!ini.sync()) {
        FancyMessageBox::showMessage(tr("Save Fail"));
        return;
    }
    m_info.wndNum = m_currentWndNum;
    m_info.name = m_nameEdit->text();
    m_info.alarmSet = alarmSet;
    m_info.valid = 1;
    emit projectEdited(m_info);
    close();
}

bool CLinkProjectConfig::bindChannel(int window, long deviceId, int channel, int stream)
{
    Tavrin_DeviceInfo device;
    if (Tavrin_Client_GetDeviceInfo(deviceId, &device) <= 0)
        return false;
    m_grid->ShowWndMessage(m_grid->GetWndAt(window), TourBinding::channelTitle(device, channel, stream));
    return true;
}

void CLinkProjectConfig::onBindChannel(long deviceId, int channel, int stream, int)
{
    if (bindChannel(m_grid->GetActiveIndex(), deviceId, channel, stream))
        m_grid->ActiveNext(false);
}

void CLinkProjectConfig::onUnBindWindow(int window)
{
    if (window >= 0 && window < TourBinding::MaxWindows)
        showUnbound(window);
}

void CLinkProjectConfig::onBindView(int viewId)
{
    Tavrin_ViewProjectInfo view;
    if (!TourBinding::readBindableView(viewId, view))
        return;
    for (int window = 0; window < TourBinding::MaxWindows; ++window)
        showUnbound(window);
    m_grid->SetShowWndNum(view.WindowMode);
    for (int window = 0; window < view.WindowMode; ++window) {
        const Tavrin_ProjectWindowInfo &entry = view.Windows[window];
        if (entry.isValid)
            bindChannel(window, entry.DeviceID, entry.Channel, entry.Stream);
    }
}

void CLinkProjectConfig::onVideoOpration(void *wnd, Btn_Type_EX button)
{
    if (button != BtnEx_Stop)
        return;
    const int window = m_grid->GetWndIndex(wnd);
    if (window < 0 || window >= TourBinding::MaxWindows)
        return;
    showUnbound(window);
    m_videoNumbers[window].clear();
}

void CLinkProjectConfig::onSetShowWndNum(int count)
{
    m_currentWndNum = count;
    m_stayTimeEdit->setText(QString::number(count * TourBinding::oneWindowSeconds()));
}
