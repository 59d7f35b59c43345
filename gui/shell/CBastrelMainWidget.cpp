#include "CBastrelMainWidget.h"

#include "CAppVersionInfo.h"
#include "CBottomWidget.h"
#include "CDeviceConfigWidget.h"
#include "CFuncWidgetManager.h"
#include "CGlobalLogic.h"
#include "CHomeWidget.h"
#include "CMainIni.h"
#include "CMainTabBar.h"
#include "CMessageBox.h"
#include "CModelManager.h"
#include "CRealPlayWidget.h"
#include "CSqlLogManager.h"
#include "FancyMessageBox.h"
#include "SkinColor.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QFrame>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {
const int kSearchTimeMs = 4000;
const int kSearchIpv4 = 0;
const int kAdministrator = 0;

struct FunctionEntry
{
    int key;
    const char *name;
    const char *icon;
    int panel; // home panel, -1 for none
    const char *picture;
};

// The functions every main window registers, in this order.
const FunctionEntry kFunctions[] = {
    {FuncWidget_Home, QT_TRANSLATE_NOOP("CBastrelMainWidget", "Home"), "Home", -1, ""},
    {FuncWidget_Monitor, QT_TRANSLATE_NOOP("CBastrelMainWidget", "Monitor"), "Monitor", 0, "Monitor"},
    {FuncWidget_DeviceManager, QT_TRANSLATE_NOOP("CBastrelMainWidget", "Device Manager"), "DeviceManager", 0,
     "DeviceManager"},
    {FuncWidget_Playback, QT_TRANSLATE_NOOP("CBastrelMainWidget", "Playback"), "PlayBack", 0, "PlayBack"},
    {FuncWidget_RecordSettings, QT_TRANSLATE_NOOP("CBastrelMainWidget", "Record Settings"), "RecordSettings", 0,
     "RecordSettings"},
    {FuncWidget_Log, QT_TRANSLATE_NOOP("CBastrelMainWidget", "Log"), "Log", 0, "Log"},
    {FuncWidget_AlarmInfo, QT_TRANSLATE_NOOP("CBastrelMainWidget", "Alarm Info"), "AlarmInfo", 0, "AlarmInfo"},
    {FuncWidget_DeviceConfig, QT_TRANSLATE_NOOP("CBastrelMainWidget", "Device Config"), "DeviceConfig", 1,
     "DeviceConfig"},
    {FuncWidget_AlarmConfig, QT_TRANSLATE_NOOP("CBastrelMainWidget", "Alarm Config"), "AlarmConfig", 1,
     "AlarmConfig"},
    {FuncWidget_TourConfig, QT_TRANSLATE_NOOP("CBastrelMainWidget", "Tour Config"), "TourConfig", 1, "TourConfig"},
    {FuncWidget_UserManager, QT_TRANSLATE_NOOP("CBastrelMainWidget", "User Manager"), "UserManager", 1,
     "UserManager"},
    {FuncWidget_SystemConfig, QT_TRANSLATE_NOOP("CBastrelMainWidget", "System Config"), "SystemConfig", 1,
     "SystemConfig"},
    {FuncWidget_Map, QT_TRANSLATE_NOOP("CBastrelMainWidget", "Map"), "Map", 2, "Map"},
    {FuncWidget_Decoder, QT_TRANSLATE_NOOP("CBastrelMainWidget", "Decoder"), "decoder", 2, "Decoder"},
    {FuncWidget_Backup, QT_TRANSLATE_NOOP("CBastrelMainWidget", "Backup"), "Backup", 2, "Backup"},
    {FuncWidget_BatchUpgrade, QT_TRANSLATE_NOOP("CBastrelMainWidget", "Batch Upgrade"), "BatchUpgrade", 2,
     "BatchUpgrade"},
    {FuncWidget_RecordPlan, QT_TRANSLATE_NOOP("CBastrelMainWidget", "Record Plan"), "Chronotab", 2, "Chronotab"},
};

Tavrin_UserInfo loggedInUser()
{
    Tavrin_UserInfo user;
    CGlobalLogic::Instance()->getLoginedUser(&user);
    return user;
}
} // namespace

CBastrelMainWidget::CBastrelMainWidget(QWidget *parent, Qt::WindowFlags flags, int kind)
    : CBastrelMainBackWidget(parent, flags), m_kind(kind)
{
    setObjectName(QStringLiteral("MainWindow"));
    setMouseTracking(true);
    createLayout();
    m_home = new CHomeWidget(this);
    m_home->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    registerFunctions();
    connectSignals();
    if (m_kind == kPrimaryWindow)
        CFuncWidgetManager::Instance()->startSearchDevice(kSearchTimeMs, kSearchIpv4);
}

void CBastrelMainWidget::createLayout()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *top = new QFrame(this);
    top->setObjectName(QStringLiteral("MainTop"));
    auto *topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->setSpacing(0);
    m_tabBar = new CMainTabBar(this);
    m_tabBar->setTitle(QString());
    m_tabBar->setFixedHeight(80);
    topLayout->addWidget(m_tabBar);
    layout->addWidget(top);

    auto *pageArea = new QVBoxLayout;
    pageArea->setContentsMargins(3, 0, 3, 10);
    m_stack = new QStackedLayout;
    m_stack->setContentsMargins(0, 0, 0, 0);
    pageArea->addLayout(m_stack);
    m_bottom = new CBottomWidget(this);
    pageArea->addWidget(m_bottom);
    m_bottom->hide();
    layout->addLayout(pageArea);

    connect(m_tabBar, &CMainTabBar::dropWidget, this, &CBastrelMainWidget::onDropWidget);
    m_tabBar->setCurrentIndex(0);
    m_stack->setCurrentIndex(0);
}

void CBastrelMainWidget::registerFunctions()
{
    const Tavrin_UserInfo user = loggedInUser();
    const QString skin = getSkinPath() + QStringLiteral("/buttons/");
    for (const FunctionEntry &entry : kFunctions) {
        if (entry.key == FuncWidget_UserManager && user.Type != kAdministrator)
            continue;
        const QString name = tr(entry.name);
        const QIcon icon(skin + entry.icon + ".png");
        if (entry.panel >= 0)
            m_home->addFunctionButton(entry.panel, name, name, icon, entry.key, entry.picture);
        if (entry.key == FuncWidget_Home) {
            addFunction(entry.key, name, icon, true, false);
        } else if (entry.key == FuncWidget_Monitor) {
            for (int key = FuncWidget_Monitor1; key <= FuncWidget_Monitor4; ++key)
                addFunction(key, name + QStringLiteral("(%1)").arg(key - 1), icon, false, true);
        } else {
            addFunction(entry.key, name, icon, false, true);
        }
    }
}

void CBastrelMainWidget::connectSignals()
{
    connect(m_tabBar, &CMainTabBar::selectedFunction, this, &CBastrelMainWidget::onSelectedFuction);
    connect(m_home, &CHomeWidget::selectedFuction, this, &CBastrelMainWidget::onSelectedFuction);
    connect(m_tabBar, &CMainTabBar::tabIsEmpty, this, &QWidget::close);
    connect(m_stack, &QStackedLayout::widgetRemoved, this, &CBastrelMainWidget::onWidgetRemoved);
    connect(CGlobalLogic::Instance(), &CGlobalLogic::config, this, &CBastrelMainWidget::onConfig);
}

int CBastrelMainWidget::addFunction(int key, const QString &name, const QIcon &icon, bool addTab, bool closable)
{
    return addFunctionPage(key == FuncWidget_Home ? m_home : nullptr, name, icon, addTab, closable, key);
}

int CBastrelMainWidget::addFunctionPage(QWidget *page, const QString &name, const QIcon &icon, bool addTab,
                                        bool closable, int key)
{
    if (addTab && isLiveViewKey(key))
        CFuncWidgetManager::Instance()->setMonitorOpened(key - FuncWidget_Monitor1, true);
    if (addTab) {
        key = m_tabBar->addTab(name, icon, closable, page, key);
        if (page)
            m_stack->addWidget(page);
    }
    m_functions.insert(key, sTabInfo{key, name, icon, closable, page});
    return key;
}

QWidget *CBastrelMainWidget::currentPage() const
{
    return m_stack->currentWidget();
}

void CBastrelMainWidget::onSelectedFuction(int key)
{
    if (isMinimized())
        showNormal();
    if (m_tabBar->tabCount() == 0)
        hide();
    if (!m_functions.contains(key))
        return;
    if (!CFuncWidgetManager::Instance()->hasPower(key)) {
        FancyMessageBox::showMessage(tr("No Power!"));
        return;
    }
    sTabInfo &record = m_functions[key];
    m_tabBar->setCurrentIndex(key);
    if (!record.widget)
        record.widget = CFuncWidgetManager::Instance()->getFuncWidget(key);
    if (!m_tabBar->hasTab(key))
        m_tabBar->addTab(record.name, record.icon, true, record.widget, key);
    if (record.widget) {
        if (m_stack->indexOf(record.widget) < 0)
            m_stack->addWidget(record.widget);
        m_stack->setCurrentWidget(record.widget);
        m_stackKeys.insert(m_stack->indexOf(record.widget), key);
    }
    if (auto *live = qobject_cast<CRealPlayWidget *>(record.widget); live && isLiveViewKey(key)) {
        // Connected to this window exactly once; another window keeps its own.
        disconnect(live, &CRealPlayWidget::emitGotoFunctionWidget, this, &CBastrelMainWidget::onSelectedFuction);
        connect(live, &CRealPlayWidget::emitGotoFunctionWidget, this, &CBastrelMainWidget::onSelectedFuction);
    }
}

void CBastrelMainWidget::onCommand(int command)
{
    if (command == 0)
        QApplication::closeAllWindows();
}

// The saved size with its corner at the cursor, as far as the desktop holds
// it: after a maximised session that size is the whole screen, and a window
// put at the cursor then lay mostly off the screen, its buttons with it.
QRect CBastrelMainWidget::secondaryWindowPlace(const QPoint &cursor, const QSize &saved, const QRect &desktop)
{
    const QSize size = saved.boundedTo(desktop.size());
    const int x = qBound(desktop.left(), cursor.x(), desktop.right() + 1 - size.width());
    const int y = qBound(desktop.top(), cursor.y(), desktop.bottom() + 1 - size.height());
    return QRect(QPoint(x, y), size);
}

void CBastrelMainWidget::openSecondaryWindow(const sTabInfo &record)
{
    const Qt::WindowFlags flags = CMainIni::getHasFrame() ? Qt::WindowFlags() : Qt::FramelessWindowHint;
    auto *window = new CBastrelMainWidget(nullptr, flags, kSecondaryWindow);
    CFuncWidgetManager::Instance()->addSecondaryWindow(window);
    window->setWindowTitle(QCoreApplication::applicationName());
    window->setMinimumSize(CMainIni::getMinimizeSize());
    const QPoint cursor = QCursor::pos();
    const QScreen *screen = QGuiApplication::screenAt(cursor);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    window->setGeometry(screen ? secondaryWindowPlace(cursor, CMainIni::getWindowSize(), screen->availableGeometry())
                               : QRect(cursor, CMainIni::getWindowSize()));
    window->showNormal();
    const int key = window->addFunctionPage(record.widget, record.name, record.icon, true, true, record.key);
    window->onSelectedFuction(key);
}

void CBastrelMainWidget::onDropWidget(sTabInfo info, int mode)
{
    if (mode == 0) {
        if (m_functions.contains(info.key))
            openSecondaryWindow(m_functions.value(info.key));
    } else if (mode == 1 && m_tabBar->hasAcceptedDrop()) {
        const int key = addFunctionPage(info.widget, info.name, info.icon, true, true, info.key);
        m_tabBar->selectTab(key);
    }
}

void CBastrelMainWidget::onWidgetRemoved(int index)
{
    const int key = m_stackKeys.value(index, 0);
    if (key >= 0) {
        m_tabBar->removeTab(key, false);
        m_stackKeys.insert(index, -1);
    }
}

void CBastrelMainWidget::OnSystemTrayClicked(QSystemTrayIcon::ActivationReason reason)
{
    if (reason == QSystemTrayIcon::DoubleClick || reason == QSystemTrayIcon::Trigger) {
        activateWindow();
        showNormal();
    }
}

void CBastrelMainWidget::onConfig(long deviceId)
{
    if (QApplication::activeWindow() != this)
        return;
    onSelectedFuction(FuncWidget_DeviceConfig);
    if (auto *page = qobject_cast<CDeviceConfigWidget *>(m_functions.value(FuncWidget_DeviceConfig).widget))
        page->selectDevice(deviceId);
}

void CBastrelMainWidget::restoreWindowState(int state)
{
    if (!m_tabBar)
        return;
    if (state == Qt::WindowMinimized || state == Qt::WindowMaximized || state == Qt::WindowFullScreen) {
        m_tabBar->setMaximized(true);
        show();
    } else {
        showNormal();
    }
}

int CBastrelMainWidget::askClose()
{
    if (m_kind != kPrimaryWindow)
        return 0;
    const QString text = QStringLiteral("%1 %2?").arg(tr("Do you want to close"),
                                                      CAppVersionInfo::Instance()->getVersionInfo().appName);
    const int answer = CMessageBox::question(this, tr("Prompt"), text, tr("Yes"), tr("No"));
    return answer == 0 ? 2 : 1;
}

void CBastrelMainWidget::writeLogoutRecord()
{
    CSqlLogManager::instance()->addLogInfo(
        CGlobalLogic::operationRecord(OPERATE_LOG_LOGOUT, -1, -1, QByteArray()));
}

void CBastrelMainWidget::closeEvent(QCloseEvent *event)
{
    const int answer = askClose();
    if (answer == 1) {
        event->ignore();
        return;
    }
    if (answer == 2 && m_kind == kPrimaryWindow)
        writeLogoutRecord();
    m_tabBar->closeAllTabs(answer);
    event->accept();
    if (answer == 2 && m_kind == kPrimaryWindow)
        emit quitConfirmed();
}

void CBastrelMainWidget::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(getSkinColor(SkinColor_Border));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(rect().adjusted(-1, -1, 1, 1), 5, 5);
    CBastrelMainBackWidget::paintEvent(event);
}

void CBastrelMainWidget::resizeEvent(QResizeEvent *event)
{
    if (!CMainIni::getHasFrame() && !size().isEmpty()) {
        const int r = CMainIni::getMainWidgetArcR();
        const int w = width(), h = height();
        QPainterPath path;
        path.moveTo(r, 0);
        path.arcTo(0, 0, 2 * r, 2 * r, 90, 90);
        path.lineTo(0, h - r);
        path.arcTo(0, h - 2 * r, 2 * r, 2 * r, 180, 90);
        path.lineTo(w, h);
        path.arcTo(w - 2 * r, h - 2 * r, 2 * r, 2 * r, 270, 90);
        path.lineTo(w, r);
        path.arcTo(w - 2 * r, 0, 2 * r, 2 * r, 0, 90);
        path.lineTo(r, 0);
        QBitmap mask(size());
        mask.fill(Qt::color0);
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(path, Qt::color1);
        setMask(mask);
    }
    CBastrelMainBackWidget::resizeEvent(event);
}
