#include "CNewTitle.h"

#include "CAboutDialog.h"
#include "CAppVersionInfo.h"
#include "CFuncWidgetManager.h"
#include "CMainIni.h"
#include "CMainTab.h"
#include "CMainTabBar.h"
#include "SkinColor.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QScreen>
#include <QToolButton>

CNewTitle::CNewTitle(QWidget *window)
    : CTitleBar(window),
      m_layout(new QHBoxLayout(this)),
      m_group(new QButtonGroup(this)),
      m_skinButton(new QToolButton(this))
{
    setAcceptDrops(true);
    setStyleSheet(QStringLiteral("background-color: rgb(85, 255, 0);"));
    m_layout->setContentsMargins(0, 5, 90, 0);
    m_layout->setSpacing(30);
    auto *spacer = new QFrame(this);
    spacer->setFixedSize(15, 20);
    m_layout->addWidget(spacer);
    m_layout->addStretch();
    m_skinButton->setFixedSize(20, 20);
    m_skinButton->setIcon(QIcon(getSkinPath() + QStringLiteral("/buttons/skin.png")));
    m_skinButton->setIconSize(QSize(18, 18));
    m_skinButton->setObjectName(QStringLiteral("BtnSkin"));
    m_skinButton->setToolTip(tr("Change skin"));
    m_skinButton->setHidden(!CMainIni::getShowTheme());
    m_layout->addWidget(m_skinButton);
    if (CAppVersionInfo::Instance()->hasVersionFile()) {
        m_aboutButton = new QToolButton(this);
        m_aboutButton->setObjectName(QStringLiteral("BtnAbout"));
        m_aboutButton->setText(tr("About"));
        m_layout->addWidget(m_aboutButton);
        connect(m_aboutButton, &QToolButton::clicked, this, &CNewTitle::onAbout);
    }
    m_tab = new CMainTab(this);
    m_hiddenBar = new CMainTabBar(this);
    m_hiddenBar->hide();
    m_buttonSize = QSize(18, 18);
    for (QToolButton *button : {m_minButton, m_maxButton, m_closeButton}) {
        button->setIconSize(m_buttonSize);
        button->setAutoRaise(true);
    }
    setSkinPath(getSkinPath());
    setObjectName(QStringLiteral("MainTabBar"));
    connect(m_skinButton, &QToolButton::clicked, m_hiddenBar, &CMainTabBar::onSkin);
    connect(m_maxButton, &QToolButton::clicked, m_hiddenBar, qOverload<bool>(&CMainTabBar::onMaxNormal));
}

void CNewTitle::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_pressPos = event->position().toPoint();
}

void CNewTitle::mouseMoveEvent(QMouseEvent *) {}

void CNewTitle::onMinimal()
{
    if (m_window)
        m_window->showMinimized();
}

void CNewTitle::onMaxNormal(bool)
{
    if (!m_window)
        return;
    if (m_maximized) {
        m_window->showNormal();
        m_maxButton->setIcon(QIcon(getSkinPath() + QStringLiteral("/buttons/sys_max.png")));
    } else {
        m_window->showMaximized();
        if (QScreen *screen = QGuiApplication::primaryScreen())
            m_window->setGeometry(screen->availableGeometry());
        m_maxButton->setIcon(QIcon(getSkinPath() + QStringLiteral("/buttons/sys_normal.png")));
    }
    m_maximized = !m_maximized;
    m_maxButton->setChecked(m_maximized);
}

void CNewTitle::onClose()
{
    CMainTabBar::storeLiveViewState();
    for (QAbstractButton *button : m_group->buttons())
        CFuncWidgetManager::Instance()->releaseMonitorIndex(m_group->id(button));
    if (m_window) {
        m_window->close();
        close();
    }
}

void CNewTitle::onAbout()
{
    CAboutDialog dialog(this);
    dialog.exec();
}
