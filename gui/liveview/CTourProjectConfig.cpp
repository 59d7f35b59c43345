#include "CTourProjectConfig.h"

#include "CDeviceTreeWidget.h"
#include "CGlobalLogic.h"
#include "CVToolBtnPanel.h"
#include "CVideoWidget.h"
#include "CVideoWnd.h"
#include "FancyMessageBox.h"
#include "QSubWidget.h"
#include "TavrinClient.h"
#include "TourBinding.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cstring>

namespace {
constexpr int DeviceTreeTourKind = 7;
constexpr int NewProjectStaySeconds = 20;
constexpr int NewProjectWindows = 4;

} // namespace

CTourProjectConfig::CTourProjectConfig(QWidget *parent, int groupId)
    : CBoxDialog(QStringLiteral("CTourProjectConfig"), parent), m_groupId(groupId)
{
    buildForm();
    connect(m_devicePanel, &CDeviceTreeWidget::realPlay, this, &CTourProjectConfig::onBindChannel);
    connect(m_devicePanel, &CDeviceTreeWidget::doubleClickedView, this, &CTourProjectConfig::onBindView);
    connect(m_grid, &CVideoWnd::wndBtnClicked, this, &CTourProjectConfig::onVideoOpration);
    connect(m_layoutPanel, &CVToolBtnPanel::changeWindowMode, m_grid, &CVideoWnd::SetShowWndNum);
    connect(m_layoutPanel, &CVToolBtnPanel::changeWindowMode, this, &CTourProjectConfig::onSetShowWndNum);
    connect(m_saveButton, &QPushButton::clicked, this, &CTourProjectConfig::onSave);
    connect(m_continueButton, &QPushButton::clicked, this, &CTourProjectConfig::onContinue);
    connect(m_cancelButton, &QPushButton::clicked, this, &CTourProjectConfig::close);
}

CTourProjectConfig::~CTourProjectConfig()
{
    delete m_grid;
}

void CTourProjectConfig::buildForm()
{
    setWindowTitle(tr("Tour Config"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setFixedSize(800, 480);
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(20, 40, 20, 20);
    layout->addWidget(new QLabel(tr("Name:"), this), 0, 0);
    m_nameEdit = new QLineEdit(this);
    m_nameEdit->setMaxLength(32);
    m_nameEdit->setContextMenuPolicy(Qt::NoContextMenu);
    layout->addWidget(m_nameEdit, 0, 1);
    layout->addWidget(new QLabel(tr("StayTime:"), this), 0, 2);
    m_stayTimeEdit = new QLineEdit(this);
    m_stayTimeEdit->setContextMenuPolicy(Qt::NoContextMenu);
    const int seconds = TourBinding::oneWindowSeconds();
    m_stayTimeEdit->setValidator(new QIntValidator(0, TourBinding::MaxWindows * seconds * 10, m_stayTimeEdit));
    m_stayTimeEdit->setText(QString::number(seconds * NewProjectWindows));
    layout->addWidget(m_stayTimeEdit, 0, 3);
    layout->addWidget(new QLabel(tr("(Seconds)"), this), 0, 4);

    m_grid = TourBinding::createBindingGrid(this);
    layout->addWidget(m_grid, 1, 0, 1, 5);

    m_devicePanel = new CDeviceTreeWidget(this, DeviceTreeTourKind);
    m_devicePanel->setFixedWidth(200);
    m_devicePanel->setMinimumSize(200, 200);
    m_devicePanel->setMaximumSize(200, 65535);
    m_devicePanel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    layout->addWidget(m_devicePanel, 0, 5, 2, 2);

    m_layoutPanel = TourBinding::createLayoutPanel(this);
    layout->addWidget(m_layoutPanel, 3, 0, 1, 4);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    m_continueButton = new QPushButton(tr("Save And Continue"), this);
    m_continueButton->setMinimumSize(120, 35);
    m_saveButton = new QPushButton(tr("Save"), this);
    m_saveButton->setFixedSize(75, 35);
    m_cancelButton = new QPushButton(tr("Cancel"), this);
    m_cancelButton->setFixedSize(75, 35);
    for (QPushButton *button : {m_continueButton, m_saveButton, m_cancelButton}) {
        button->setObjectName(QStringLiteral("CommonToolButton"));
        // Return in an edit (binding a number, a name) must not press Save.
        button->setAutoDefault(false);
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    layout->addLayout(buttons, 3, 4, 1, 3);
}

QString CTourProjectConfig::cellText(int window) const
{
    auto *cell = m_grid->cellAt(window);
    return cell ? cell->surface()->messageText() : QString();
}

void CTourProjectConfig::initProject(int tourIndex, int groupId)
{
    CGlobalLogic *gateway = CGlobalLogic::Instance();
    m_groupId = groupId;
    const int count = gateway->getTourProjectsCountByGroupID(groupId);
    m_tourIndex = -1;
    if (tourIndex >= 0) {
        m_record = Tavrin_ProjectInfo();
        if (gateway->getTourProject(tourIndex, &m_record) > 0)
            m_tourIndex = tourIndex;
    }
    if (m_tourIndex < 0) {
        const int keptIndex = m_record.TourIndex;
        m_record = Tavrin_ProjectInfo();
        m_record.TourIndex = keptIndex;
        TourBinding::copyName(m_record.Name, QStringLiteral("%1 %2").arg(tr("Project")).arg(count + 1));
        m_record.GroupID = groupId;
        m_record.StayTime = NewProjectStaySeconds;
        m_record.WindowMode = NewProjectWindows;
    }
    for (int window = 0; window < TourBinding::MaxWindows; ++window) {
        const Tavrin_ProjectWindowInfo &entry = m_record.Windows[window];
        if (!entry.isValid) {
            showUnbound(window);
            continue;
        }
        Tavrin_DeviceInfo device;
        if (gateway->getDeviceInfo(entry.DeviceID, &device) > 0)
            m_grid->ShowWndMessage(m_grid->GetWndAt(window),
                                   TourBinding::channelTitle(device, entry.Channel, entry.Stream));
    }
    m_grid->SetShowWndNum(m_record.WindowMode);
    m_nameEdit->setText(TourBinding::nameText(m_record.Name));
    m_stayTimeEdit->setText(QString::number(m_record.StayTime));
}

void CTourProjectConfig::showUnbound(int window)
{
    m_grid->ShowWndMessage(m_grid->GetWndAt(window), tr("Unbinding Channel"));
}

void CTourProjectConfig::clearWindow(int window)
{
    showUnbound(window);
    m_record.Windows[window] = Tavrin_ProjectWindowInfo();
}

bool CTourProjectConfig::bindChannel(int window, long deviceId, int channel, int stream)
{
    if (window < 0 || window >= TourBinding::MaxWindows)
        return false;
    Tavrin_DeviceInfo device;
    if (Tavrin_Client_GetDeviceInfo(deviceId, &device) <= 0)
        return false;
    for (int other = 0; other < TourBinding::MaxWindows; ++other) {
        const Tavrin_ProjectWindowInfo &entry = m_record.Windows[other];
        if (other != window && entry.isValid && entry.DeviceID == deviceId && entry.Channel == channel) {
            FancyMessageBox::showMessage(tr("Channel has been binded!"));
            return false;
        }
    }
    m_grid->ShowWndMessage(m_grid->GetWndAt(window), TourBinding::channelTitle(device, channel, stream));
    Tavrin_ProjectWindowInfo &entry = m_record.Windows[window];
    entry = Tavrin_ProjectWindowInfo();
    entry.isValid = 1;
    entry.DeviceID = int32_t(deviceId);
    entry.Channel = channel;
    entry.Stream = stream;
    return true;
}

void CTourProjectConfig::onBindChannel(long deviceId, int channel, int stream, int)
{
    if (bindChannel(m_grid->GetActiveIndex(), deviceId, channel, stream))
        m_grid->ActiveNext();
}

void CTourProjectConfig::onUnBindWindow(int window)
{
    if (window >= 0 && window < TourBinding::MaxWindows)
        clearWindow(window);
}

void CTourProjectConfig::onBindView(int viewId)
{
    Tavrin_ViewProjectInfo view;
    if (!TourBinding::readBindableView(viewId, view))
        return;
    for (int window = 0; window < TourBinding::MaxWindows; ++window)
        clearWindow(window);
    m_grid->SetShowWndNum(view.WindowMode);
    onSetShowWndNum(view.WindowMode);
    for (int window = 0; window < view.WindowMode; ++window) {
        const Tavrin_ProjectWindowInfo &entry = view.Windows[window];
        if (entry.isValid)
            bindChannel(window, entry.DeviceID, entry.Channel, entry.Stream);
    }
}

void CTourProjectConfig::onVideoOpration(void *wnd, Btn_Type_EX button)
{
    if (button != BtnEx_Stop)
        return;
    const int window = m_grid->GetWndIndex(wnd);
    if (window >= 0 && window < TourBinding::MaxWindows)
        clearWindow(window);
}

void CTourProjectConfig::onSetShowWndNum(int count)
{
    m_stayTimeEdit->setText(QString::number(count * TourBinding::oneWindowSeconds()));
}

bool CTourProjectConfig::checkAndFill()
{
    const int shown = m_grid->GetShowWndNum(0);
    int bound = 0;
    for (int window = 0; window < shown && window < TourBinding::MaxWindows; ++window)
        bound += m_record.Windows[window].isValid ? 1 : 0;
    if (bound == 0) {
        FancyMessageBox::showMessage(tr("Bind at least one camera !"));
        return false;
    }
    const int stay = m_stayTimeEdit->text().toInt();
    const int least = bound * TourBinding::oneWindowSeconds();
    if (stay < least) {
        FancyMessageBox::showMessage(
            QStringLiteral("%1 %2 %3").arg(tr("stay time max more than")).arg(least).arg(tr("seconds")));
        return false;
    }
    const QString name = m_nameEdit->text();
    if (m_tourIndex < 0 && CGlobalLogic::Instance()->isTourProjectNameExist(name, m_groupId)) {
        FancyMessageBox::showMessage(tr("Tour name already exist !"));
        return false;
    }
    // The store binds its values; the check keeps the text operators know.
    if (name.contains(QLatin1Char('\''))) {
        FancyMessageBox::showMessage(tr("name can't contains American single quotes!"));
        return false;
    }
    m_record.GroupID = m_groupId;
    m_record.WindowMode = shown;
    m_record.StayTime = stay;
    TourBinding::copyName(m_record.Name, name);
    return true;
}

int CTourProjectConfig::store()
{
    CGlobalLogic *gateway = CGlobalLogic::Instance();
    return m_tourIndex < 0 ? gateway->appendTourProject(&m_record) : gateway->editTourProject(m_tourIndex, &m_record);
}

// A refused write is reported and the dialog keeps what was typed.
bool CTourProjectConfig::save()
{
    if (!checkAndFill())
        return false;
    if (store() <= 0) {
        FancyMessageBox::showMessage(tr("Save Fail"));
        return false;
    }
    emit projectEdited(m_record);
    return true;
}

void CTourProjectConfig::onSave()
{
    if (save())
        close();
}

void CTourProjectConfig::onContinue()
{
    if (save())
        initProject(-1, m_groupId);
}
