#include "CDecoderDisplayBox.h"

#include "CDialogTitle.h"
#include "CGlobalLogic.h"
#include "CModelManager.h"
#include "CVToolBtnPanel.h"
#include "CVideoWidget.h"
#include "CVideoWnd.h"
#include "DecoderChannelRecord.h"
#include "FancyMessageBox.h"
#include "ModelDragEntries.h"
#include "SkinColor.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCursor>
#include <QDropEvent>
#include <QGridLayout>
#include <QMenu>

namespace {

const int Layouts[] = {1, 4, 6, 8, 9, 16, 25, 36, 64};
const int GridStyle = 6;
const int InitialShownWindows = 36;
const int ReducedPanel = 2;  // only the split buttons
// Cell-menu entries, by the action's data.
enum CellEntry { CellPreviewEntry = 2, CloseEntry = 3, CloseAllEntry = 4 };
// A double click maximises a cell with a mode other than these.
bool showsSplit(int mode)
{
    return mode == 0 || mode == 4;
}

bool deviceRecord(long id, Tavrin_DeviceInfo *info)
{
    return CGlobalLogic::Instance()->getDeviceInfo(int(id), info) == 1;
}

uintptr_t nativeHandle(void *cell)
{
    return reinterpret_cast<uintptr_t>(cell);
}

} // namespace

CDecoderDisplayBox::CDecoderDisplayBox(QWidget *parent) : QFrame(parent), m_record(DecoderChannelRecord::Size, '\0')
{
    createWidgets();
    createLayout();
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_DeleteOnClose);
    connectSignals();
}

CDecoderDisplayBox::~CDecoderDisplayBox() = default;

void CDecoderDisplayBox::createWidgets()
{
    m_title = new CDialogTitle(this);
    m_title->setFixedHeight(20);
    // The box has no frame of its own: its title bar's close button, drawn
    // from the skin, is how the operator puts it away.
    m_title->setSkinPath(getSkinPath());
    m_title->setTitleColor(getTitleTextColor());
    m_title->setTitle(QString());

    m_videoWnd = new CVideoWnd(this);
    m_videoWnd->SetCellEventFilter(this);
    m_videoWnd->Init(CVideoWnd::ModeDecoder, CellCount, GridStyle);
    m_videoWnd->SetShowWndNum(InitialShownWindows);
    m_videoWnd->SetActiveWnd(0);
    m_videoWnd->SetVideoProportion(true);
    CGlobalLogic *gateway = CGlobalLogic::Instance();
    for (int i = 0; i < CellCount; ++i)
        gateway->createPlayWindow(FirstPlayWindow + i, nativeHandle(m_videoWnd->GetWnd(i)), 0);

    m_toolPanel = new CVToolBtnPanel(Layouts, int(std::size(Layouts)), this, ReducedPanel);
    m_toolPanel->setObjectName(QStringLiteral("VToolBtnPanel"));
    m_toolPanel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_toolPanel->setMaximumSize(65535, 50);
    m_syncCheck = new QCheckBox(tr("SyncWndMode"), this);
}

void CDecoderDisplayBox::createLayout()
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(1, 1, 1, 0);
    grid->setSpacing(0);
    grid->addWidget(m_title, 0, 0, 1, 2);
    grid->addWidget(m_videoWnd, 1, 0, 1, 2);
    grid->addWidget(m_toolPanel, 2, 0);
    grid->addWidget(m_syncCheck, 2, 1);
}

void CDecoderDisplayBox::connectSignals()
{
    connect(m_toolPanel, &CVToolBtnPanel::changeWindowMode, this, &CDecoderDisplayBox::changePageNo);
    connect(m_syncCheck, &QCheckBox::clicked, this, &CDecoderDisplayBox::onSyncWndMode);
    connect(m_videoWnd, &CVideoWnd::sig_OnRightMouseClick, this, &CDecoderDisplayBox::onRightMenu);
    connect(m_videoWnd, &CVideoWnd::sig_DoubleClickChangedWndType, this, &CDecoderDisplayBox::onShowModeChanged);
    connect(CGlobalLogic::Instance(), &CGlobalLogic::closeVideoRsp, this, &CDecoderDisplayBox::onVideoClosed);
}

int CDecoderDisplayBox::windowCountFor(int total)
{
    for (int count : {1, 4, 8, 9, 16, 25, 36})
        if (total <= count)
            return count;
    return CellCount;
}

QString CDecoderDisplayBox::digitalLabel(const QByteArray &record, int j)
{
    const bool enabled = DecoderChannelRecord::isEnabled(record, j);
    const int index = DecoderChannelRecord::singleConnectionIndex(record, j);
    if (enabled && DecoderChannelRecord::linkMode(record, j) == 0) {
        // An index past the source table names no source at all.
        if (index <= 0 || index > DecoderChannelRecord::SourceCount)
            return tr("Not Configured");
        const DecoderChannelRecord::Source source = DecoderChannelRecord::source(record, j, index - 1);
        if (source.address.isEmpty())
            return tr("Not Configured");
        return source.address + QStringLiteral(":") + QString::number(source.channel + 1);
    }
    if (enabled && index != 0)
        return tr("Tour Configured");
    return tr("UnEnable");
}

bool CDecoderDisplayBox::setDecoder(long decoderId)
{
    m_decoderId = decoderId;
    Tavrin_DeviceInfo info;
    if (!deviceRecord(decoderId, &info)) {
        FancyMessageBox::showMessage(
            tr("The device's id is not existing!Please delete this PreProgram and add the device again!"));
        return false;
    }
    const int total = info.AnalogChannels + info.DigitalChannels;
    const int count = windowCountFor(total);
    if (CGlobalLogic::Instance()->getDeviceConfig_V2(int(decoderId), -1, DecoderChannelRecord::Command,
                                                     m_record.data(), int(m_record.size()), -1)
        <= 0) {
        FancyMessageBox::showMessage(tr("Get digital channel config failed."));
        return false;
    }
    labelWindows(info.AnalogChannels, count);
    changePageNo(count);
    return true;
}

void CDecoderDisplayBox::labelWindows(int analog, int count)
{
    for (int i = 0; i < count && i < CellCount; ++i) {
        const QString label = i < analog ? tr("Analog Channel")
                                         : (i - analog < DecoderChannelRecord::ChannelCount
                                                ? digitalLabel(m_record, i - analog)
                                                : tr("UnEnable"));
        m_videoWnd->ShowWndMessage(m_videoWnd->GetWnd(i), label);
    }
}

bool CDecoderDisplayBox::sendSplit(int count, int window)
{
    return CGlobalLogic::Instance()->setDecoderSplitMode(int(m_decoderId), count, m_splitRecord, window) >= 0;
}

void CDecoderDisplayBox::changePageNo(int n)
{
    Tavrin_DeviceInfo info;
    if (!deviceRecord(m_decoderId, &info))
        return;
    const int total = info.AnalogChannels + info.DigitalChannels;
    // A count above what the decoder's channels need is refused quietly:
    // each count needs more channels than the next smaller count holds.
    static const QList<QPair<int, int>> needs = {{4, 1}, {8, 4}, {9, 8}, {16, 9}, {25, 16}, {36, 25}, {64, 36}};
    for (const auto &need : needs)
        if (n == need.first && total <= need.second)
            return;
    m_windowCount = n;
    if (!m_syncCheck->isChecked()) {
        m_videoWnd->SetShowWndNum(n);
        return;
    }
    if (sendSplit(n, -1))
        m_videoWnd->SetShowWndNum(n);
    else
        FancyMessageBox::showMessage(tr("The configuration failed! May the device not support this split."));
}

void CDecoderDisplayBox::onSyncWndMode(bool checked)
{
    if (!checked)
        return;
    if (sendSplit(m_windowCount, -1))
        m_videoWnd->SetShowWndNum(m_windowCount);
    else
        FancyMessageBox::showMessage(tr("The configuration failed! May the device not support this split."));
}

void CDecoderDisplayBox::onShowModeChanged(void *cell, int mode)
{
    const int index = m_videoWnd->GetWndIndex(cell);
    if (index < 0)
        return;
    if (m_syncCheck->isChecked())
        sendSplit(m_windowCount, showsSplit(mode) ? -1 : index);
}

void *CDecoderDisplayBox::cellOf(QObject *watched) const
{
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget)
        return nullptr;
    const QMap<void *, CVideoWidget *> cells = m_videoWnd->GetWndMap();
    for (auto it = cells.cbegin(); it != cells.cend(); ++it)
        if (it.value() == widget || it.value()->isAncestorOf(widget))
            return it.key();
    return nullptr;
}

bool CDecoderDisplayBox::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
        static_cast<QDropEvent *>(event)->acceptProposedAction();
        return true;
    case QEvent::Drop:
        if (void *cell = cellOf(watched))
            dropOnWindow(cell, static_cast<QDropEvent *>(event));
        break;
    default: break;
    }
    return QFrame::eventFilter(watched, event);
}

void CDecoderDisplayBox::dropOnWindow(void *cell, QDropEvent *event)
{
    for (const ModelDragEntries::Entry &entry : ModelDragEntries::read(event->mimeData())) {
        if (entry.roles.value(Role_DeviceType).toInt() == DEVICE_KIND_IPC) {
            event->setDropAction(Qt::IgnoreAction);  // the tree keeps its item
            event->accept();
            setWindowSource(cell, long(entry.roles.value(Role_Id).toLongLong()), 0);
        } else if (entry.roles.value(Role_ItemKind).toInt() == 2) {
            event->setDropAction(Qt::IgnoreAction);
            event->accept();
            setWindowSource(cell, long(entry.roles.value(Role_Connected).toLongLong()),
                            entry.roles.value(Role_Id).toInt());
        }
    }
}

void CDecoderDisplayBox::setWindowSource(void *cell, long cameraId, int channel)
{
    Tavrin_DeviceInfo decoder;
    const int index = m_videoWnd->GetWndIndex(cell);
    if (!deviceRecord(m_decoderId, &decoder) || index < 0
        || index >= decoder.AnalogChannels + decoder.DigitalChannels) {
        FancyMessageBox::showMessage(tr("Set channel failed, check channel is exist."));
        return;
    }
    if (index < decoder.AnalogChannels) {
        FancyMessageBox::showMessage(tr("This channel is an analog channel."));
        return;
    }
    const int j = index - decoder.AnalogChannels;
    CGlobalLogic *gateway = CGlobalLogic::Instance();
    if (gateway->getDeviceConfig_V2(int(m_decoderId), j, DecoderChannelRecord::Command, m_record.data(),
                                    int(m_record.size()), -1)
        < 0) {
        FancyMessageBox::showMessage(tr("set channel failed"));
        return;
    }
    Tavrin_DeviceInfo camera;
    if (!deviceRecord(cameraId, &camera) || camera.LoginHandle <= 0) {
        FancyMessageBox::showMessage(tr("The device is not Online."));
        return;
    }
    if (channel >= camera.AnalogChannels) {
        FancyMessageBox::showMessage(tr("Digital channel can not set."));
        return;
    }
    DecoderChannelRecord::Source source;
    source.address = QString::fromUtf8(camera.Address);
    source.userName = QString::fromUtf8(camera.UserName);
    source.password = QString::fromUtf8(camera.Password);
    source.port = camera.Port;
    source.channel = channel;
    source.kind = camera.DeviceType == DEVICE_KIND_IPC ? 0 : 1;
    DecoderChannelRecord::setSingleSource(m_record, j, source);
    if (gateway->setDeviceConfig_V2(int(m_decoderId), j, DecoderChannelRecord::Command, m_record.constData(),
                                    int(m_record.size()))
        < 0) {
        FancyMessageBox::showMessage(tr("set channel failed"));
        return;
    }
    m_videoWnd->ShowWndMessage(cell, source.address + QStringLiteral(":") + QString::number(channel + 1));
}

void CDecoderDisplayBox::onRightMenu(void *cell)
{
    const int index = m_videoWnd->GetWndIndex(cell);
    if (index < 0)
        return;
    if (!m_cellMenu) {
        m_cellMenu = new QMenu(this);
        connect(m_cellMenu, &QMenu::triggered, this, &CDecoderDisplayBox::onRightAction);
    }
    m_cellMenu->clear();
    int mode = 0;
    const bool playing = CGlobalLogic::Instance()->getPlayStatus(FirstPlayWindow + index, &mode) == 1 && mode == 1;
    if (playing)
        m_cellMenu->addAction(tr("Close Window"))->setData(int(CloseEntry));
    else
        m_cellMenu->addAction(tr("Preview"))->setData(int(CellPreviewEntry));
    m_cellMenu->addSeparator();
    m_cellMenu->addAction(tr("Close All Windows"))->setData(int(CloseAllEntry));
    m_cellMenu->exec(QCursor::pos());
}

void CDecoderDisplayBox::onRightAction(QAction *action)
{
    const int index = m_videoWnd->GetActiveIndex();
    if (!action)
        return;
    CGlobalLogic *gateway = CGlobalLogic::Instance();
    switch (action->data().toInt()) {
    case CellPreviewEntry: gateway->startPreview(int(m_decoderId), index, FirstPlayWindow + index, 0); break;
    case CloseEntry: gateway->stopPreviewByWnd(FirstPlayWindow + index); break;
    case CloseAllEntry: stopAllWindows(); break;
    default: break;
    }
}

void CDecoderDisplayBox::stopAllWindows()
{
    for (int i = 0; i < CellCount; ++i)
        CGlobalLogic::Instance()->stopPreviewByWnd(FirstPlayWindow + i);
}

void CDecoderDisplayBox::onVideoClosed(int window)
{
    if (window < FirstPlayWindow || window >= FirstPlayWindow + CellCount)
        return;
    m_videoWnd->UpdateWnd(m_videoWnd->GetWndAt(window - FirstPlayWindow));
}

void CDecoderDisplayBox::closeEvent(QCloseEvent *event)
{
    stopAllWindows();
    QFrame::closeEvent(event);
}
