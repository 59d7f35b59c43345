#include "CMainTabBar.h"

#include "AppPaths.h"
#include "CAboutDialog.h"
#include "CAppVersionInfo.h"
#include "CFuncWidgetManager.h"
#include "CGlobalData.h"
#include "CGlobalLogic.h"
#include "CMainIni.h"
#include "CMainTab.h"
#include "CMessageBox.h"
#include "CRealPlayWidget.h"
#include "CSettingsWriteCheck.h"
#include "FancyMessageBox.h"
#include "SkinColor.h"
#include "TitleWrap.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScreen>
#include <QToolButton>
#include <QUrl>

namespace {
const int kBarHeightMargin = 5;
const int kWindowButtonRoom = 90;
const QSize kWrappedIconSize(35, 35);
const int kRestartExitCode = 799;
const QStringList kRefusedDragFormats = {QStringLiteral("application/x-qabstractitemmodeldatalist"),
                                         QStringLiteral("recordChannel_id"),
                                         QStringLiteral("realplayChannel_id")};
} // namespace

CMainTabBar::CMainTabBar(QWidget *window)
    : CTitleBar(window),
      m_group(new QButtonGroup(this)),
      m_layout(new QHBoxLayout(this)),
      m_stretch(new QWidget(this))
{
    setAcceptDrops(true);
    m_group->setExclusive(true);
    m_stretch->setObjectName(QStringLiteral("MainTabBarStretch"));
    m_stretch->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_layout->setContentsMargins(0, kBarHeightMargin, kWindowButtonRoom, 0);
    m_layout->setSpacing(0);
    createButtons();

    m_buttonSize = QSize(18, 18);
    for (QToolButton *button : {m_minButton, m_maxButton, m_closeButton}) {
        button->setAutoRaise(true);
        button->setIconSize(QSize(18, 18));
    }
    setSkinPath(getSkinPath());
    setObjectName(QStringLiteral("MainTabBar"));
    connectSignals();

    m_fixedWidth = tabWidth();
    for (QWidget *part : {static_cast<QWidget *>(m_logo), static_cast<QWidget *>(m_hiddenTabButton),
                          static_cast<QWidget *>(m_updateButton), static_cast<QWidget *>(m_spacer),
                          static_cast<QWidget *>(m_skinButton), static_cast<QWidget *>(m_minButton),
                          static_cast<QWidget *>(m_maxButton), static_cast<QWidget *>(m_closeButton)})
        m_fixedWidth += part->width();
    m_fixedWidth += m_aboutButton->sizeHint().width();
}

QToolButton *CMainTabBar::makeBarButton(const QString &objectName, const QString &picture, QSize size,
                                        QSize iconSize)
{
    auto *button = new QToolButton(this);
    button->setObjectName(objectName);
    if (size.isValid())
        button->setFixedSize(size);
    if (!picture.isEmpty()) {
        button->setIcon(QIcon(getSkinPath() + picture));
        button->setIconSize(iconSize);
    }
    m_layout->addWidget(button);
    return button;
}

void CMainTabBar::createButtons()
{
    // A label draws the picture: the style sheet would paint over a palette brush.
    const QPixmap logo(getSkinPath() + QStringLiteral("/logos/logo_top_main.png"));
    auto *logoLabel = new QLabel(this);
    logoLabel->setObjectName(QStringLiteral("MainTabBarLogo"));
    logoLabel->setPixmap(logo);
    logoLabel->setFixedSize(logo.size());
    m_logo = logoLabel;
    m_layout->addWidget(m_logo);
    m_layout->addWidget(m_stretch);

    m_hiddenTabButton = makeBarButton("BtnHidenTabs", "/buttons/arrowdown.png", QSize(20, 40), QSize(20, 20));
    m_updateButton = makeBarButton("BtnUpdate", "/buttons/update.png", QSize(22, 22), QSize(20, 20));
    m_updateButton->setToolTip(tr("Application of a new version is released, click to download"));
    m_updateButton->hide();

    m_spacer = new QFrame(this);
    m_spacer->setObjectName(QStringLiteral("MainTabBarSpacer"));
    m_spacer->setFixedSize(15, 20);
    m_spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_layout->addWidget(m_spacer);

    m_skinButton = makeBarButton("BtnSkin", "/buttons/skin.png", QSize(20, 20), QSize(18, 18));
    m_skinButton->setToolTip(tr("Change skin"));
    m_skinButton->setAutoRaise(true);
    m_skinButton->setHidden(!CMainIni::getShowTheme());

    m_aboutButton = new QToolButton(this);
    m_aboutButton->setObjectName(QStringLiteral("BtnAbout"));
    m_aboutButton->setText(tr("About"));
    if (CAppVersionInfo::Instance()->hasVersionFile()) {
        m_layout->addWidget(m_aboutButton);
        connect(m_aboutButton, &QToolButton::clicked, this, &CMainTabBar::onAbout);
    } else {
        m_aboutButton->hide();
    }

    if (CMainIni::getShowBastrelHelp() && CMainIni::getLanguage() == QLatin1String("SimpChinese")) {
        m_helpButton = makeBarButton("BtnSkin", "/buttons/sys_help.png", QSize(20, 20), QSize(18, 18));
        m_helpButton->setToolTip(tr("Help"));
        m_helpButton->setAutoRaise(true);
        connect(m_helpButton, &QToolButton::clicked, this, &CMainTabBar::onHelp);
    }
}

void CMainTabBar::connectSignals()
{
    connect(m_group, &QButtonGroup::idClicked, this, &CMainTabBar::selectedFunction);
    connect(m_hiddenTabButton, &QToolButton::clicked, this, &CMainTabBar::onShowHidenTab);
    connect(m_updateButton, &QToolButton::clicked, this, &CMainTabBar::updateApp);
    connect(m_updateButton, &QToolButton::clicked, this, &CMainTabBar::onUpdate);
    connect(m_skinButton, &QToolButton::clicked, this, &CMainTabBar::onSkin);
    connect(CAppVersionInfo::Instance(), &CAppVersionInfo::appUpdated, m_updateButton, &QToolButton::setVisible);
}

int CMainTabBar::tabWidth() const
{
    return CMainIni::getMainTabBarFunctionButtonSize();
}

int CMainTabBar::roomForTabs() const
{
    return width() - m_fixedWidth;
}

int CMainTabBar::layoutPosition(const CMainTab *tab)
{
    // Home sits right after the logo; the other tabs right after Home.
    return tab->tabInfo().closable ? 2 : 1;
}

void CMainTabBar::hideLastVisible()
{
    CMainTab *last = m_visible.takeLast();
    last->hide();
    m_hidden.append(last);
}

void CMainTabBar::showHiddenTabButton()
{
    m_hiddenTabButton->setVisible(!m_hidden.isEmpty());
}

int CMainTabBar::addTab(const QString &title, const QIcon &icon, bool closable, QWidget *page, int key)
{
    if (key == -1)
        key = m_autoKey++;
    const QString shown = wrapFunctionTitle(title);
    const int iconSide = CMainIni::getMainTabBarFunctionButtonIconSize();
    const QSize iconSize = shown != title ? kWrappedIconSize : QSize(iconSide, iconSide);
    if (!m_tabs.contains(key)) {
        auto *tab = new CMainTab(this);
        tab->setFixedWidth(tabWidth());
        connect(tab, &CMainTab::dropWidget, this, &CMainTabBar::dropWidget);
        connect(tab, &CMainTab::closed, this, &CMainTabBar::onClosed);
        tab->setTabInfo(sTabInfo{key, shown, icon, closable, page}, iconSize);
        if (closable)
            tab->setToolTip(tr("Drag Out of the window"));
        tab->show();
        m_group->addButton(tab->tabButton(), key);
        m_tabs.insert(key, tab);
        m_layout->insertWidget(layoutPosition(tab), tab);
        if (m_usedWidth < roomForTabs() || !isVisible())
            m_usedWidth += tabWidth();
        else if (!m_visible.isEmpty())
            hideLastVisible();
        m_visible.insert(closable ? qMin(1, int(m_visible.size())) : 0, tab);
    }
    setCurrentIndex(key);
    showHiddenTabButton();
    return key;
}

void CMainTabBar::setCurrentIndex(int key)
{
    CMainTab *tab = m_tabs.value(key);
    if (!tab)
        return;
    if (m_hidden.contains(tab)) {
        m_layout->removeWidget(tab);
        m_layout->insertWidget(layoutPosition(tab), tab);
        tab->show();
        m_hidden.removeOne(tab);
        m_visible.insert(tab->tabInfo().closable ? qMin(1, int(m_visible.size())) : 0, tab);
        hideLastVisible();
        showHiddenTabButton();
    }
    tab->tabButton()->setChecked(true);
}

void CMainTabBar::selectTab(int key)
{
    setCurrentIndex(key);
    emit selectedFunction(key);
}

void CMainTabBar::removeTab(int key, bool release)
{
    if (release)
        CFuncWidgetManager::Instance()->releaseMonitorIndex(key);
    CMainTab *tab = m_tabs.value(key);
    if (tab) {
        if (isLiveViewKey(key))
            CGlobalLogic::Instance()->closeAllVideo((key - FuncWidget_Monitor1) * CGlobalData::kWindowsPerPage);
        else if (key == FuncWidget_Playback)
            CGlobalLogic::Instance()->stopAllPlayback();
        tab->hide();
        m_tabs.remove(key);
        m_visible.removeOne(tab);
        m_hidden.removeOne(tab);
        m_group->removeButton(tab->tabButton());
        if (m_hidden.isEmpty()) {
            m_usedWidth -= tabWidth();
        } else {
            CMainTab *back = m_hidden.takeLast();
            back->show();
            m_visible.append(back);
        }
        if (m_tabs.isEmpty()) {
            emit tabIsEmpty();
        } else if (!m_visible.isEmpty()) {
            const int first = m_visible.first()->tabInfo().key;
            if (first >= 0) {
                setCurrentIndex(first);
                emit selectedFunction(first);
            }
        }
    }
    showHiddenTabButton();
}

void CMainTabBar::onClosed(QToolButton *button)
{
    if (button)
        removeTab(m_group->id(button), true);
}

void CMainTabBar::setMaximized(bool on)
{
    m_maxButton->setChecked(on);
    onMaxNormal(on);
}

void CMainTabBar::storeLiveViewState()
{
    CFuncWidgetManager *factory = CFuncWidgetManager::Instance();
    CGlobalData *data = CGlobalData::Instance();
    for (int slot = 0; slot < CGlobalData::kPreviewPages; ++slot) {
        const bool open = factory->isMonitorOpened(slot);
        data->setPreviewPageOpen(slot, open);
        if (!open)
            continue;
        if (auto *page = qobject_cast<CRealPlayWidget *>(factory->getFuncWidget(slot + FuncWidget_Monitor1)))
            data->setPreviewPageWndCount(slot, page->getWindowMode());
    }
}

void CMainTabBar::saveLiveViewsForResume()
{
    if (CMainIni::getResumePreview())
        CGlobalData::Instance()->savePreview(CMainIni::userFolderPath());
}

void CMainTabBar::closeAllTabs(int mode)
{
    if (!m_window || (mode != 0 && mode != 2))
        return;
    if (mode == 2)
        CGlobalLogic::Instance()->stopAllRecord();
    storeLiveViewState();
    for (QAbstractButton *button : m_group->buttons())
        CFuncWidgetManager::Instance()->releaseMonitorIndex(m_group->id(button));
    if (mode == 2)
        CFuncWidgetManager::Instance()->deleteSecondaryWindows();
    close();
}

void CMainTabBar::onClose()
{
    if (m_window)
        m_window->close();
}

void CMainTabBar::onMinimal()
{
    if (m_window)
        m_window->showMinimized();
}

void CMainTabBar::onMaxNormal()
{
    onMaxNormal(false);
}

void CMainTabBar::onMaxNormal(bool)
{
    if (!m_window)
        return;
    if (m_maximized) {
        m_window->setGeometry(m_normalGeometry);
        m_maxButton->setIcon(QIcon(getSkinPath() + "/buttons/sys_max.png"));
        m_maxButton->setToolTip(tr("Max"));
    } else {
        m_normalGeometry = m_window->geometry();
        QScreen *screen = m_window->screen() ? m_window->screen() : QGuiApplication::primaryScreen();
        if (screen)
            m_window->setGeometry(screen->availableGeometry());
        m_maxButton->setIcon(QIcon(getSkinPath() + "/buttons/sys_normal.png"));
        m_maxButton->setToolTip(tr("Normal"));
    }
    m_maximized = !m_maximized;
    m_maxButton->setChecked(m_maximized);
}

void CMainTabBar::onShowHidenTab()
{
    QMenu menu(this);
    for (CMainTab *tab : m_hidden) {
        const int key = tab->tabInfo().key;
        QAction *action = menu.addAction(tab->tabInfo().icon, tab->tabInfo().name);
        connect(action, &QAction::triggered, this, [this, key] {
            setCurrentIndex(key);
            emit selectedFunction(key);
        });
    }
    menu.exec(m_hiddenTabButton->mapToGlobal(m_hiddenTabButton->rect().bottomLeft()) - QPoint(40, 0));
}

void CMainTabBar::onSkin()
{
    const QStringList names =
        QDir(AppPaths::appDir() + QStringLiteral("/skin/")).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort);
    QMenu menu(this);
    const QString current = CMainIni::getTheme();
    for (const QString &name : names) {
        QAction *action = menu.addAction(tr(name.toUtf8().constData()));
        if (name == current) {
            action->setCheckable(true);
            action->setChecked(true);
        }
        connect(action, &QAction::triggered, this, [this, name] { onSelectSkin(name); });
    }
    menu.exec(QCursor::pos());
}

void CMainTabBar::onSelectSkin(const QString &name)
{
    if (name == CMainIni::getTheme())
        return;
    CSettingsWriteCheck writes;
    CMainIni::setTheme(name);
    // A restart over a skin that did not reach the file starts in the old one.
    if (!writes.allWritten()) {
        FancyMessageBox::showMessage(writes.failureText());
        return;
    }
    const int answer = CMessageBox::question(QApplication::activeWindow(), tr("Prompt"),
                                             tr("Do you want to restart this application immediately?"),
                                             tr("Yes"), tr("No"));
    if (answer != 0)
        return;
    storeLiveViewState();
    saveLiveViewsForResume();
    QCoreApplication::exit(kRestartExitCode);
}

void CMainTabBar::onHelp()
{
    const QString file = AppPaths::appDir() + QLatin1Char('/') + tr("Bastrel help document") + ".pdf";
    QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

void CMainTabBar::onUpdate()
{
    CAppVersionInfo::Instance()->startUpdate();
}

void CMainTabBar::onAbout()
{
    CAboutDialog dialog(this);
    dialog.exec();
}

void CMainTabBar::enterEvent(QEnterEvent *event)
{
    setCursor(Qt::ArrowCursor);
    CTitleBar::enterEvent(event);
}

void CMainTabBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, getSkinColor(SkinColor_MainTitleBackBegin));
    gradient.setColorAt(1, getSkinColor(SkinColor_MainTitleBackEnd));
    painter.fillRect(rect(), gradient);
}

void CMainTabBar::resizeEvent(QResizeEvent *event)
{
    while (m_usedWidth >= roomForTabs() && !m_visible.isEmpty()) {
        hideLastVisible();
        m_usedWidth -= tabWidth();
    }
    while (m_usedWidth < roomForTabs() && !m_hidden.isEmpty()) {
        CMainTab *tab = m_hidden.takeLast();
        tab->show();
        m_visible.append(tab);
        m_usedWidth += tabWidth();
    }
    showHiddenTabButton();
    CTitleBar::resizeEvent(event);
}

void CMainTabBar::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->source() != this)
        event->acceptProposedAction();
}

void CMainTabBar::dragMoveEvent(QDragMoveEvent *event)
{
    if (event->source() != this)
        event->acceptProposedAction();
}

void CMainTabBar::dropEvent(QDropEvent *event)
{
    const QMimeData *mime = event->mimeData();
    QObject *source = event->source();
    const bool refused = std::any_of(kRefusedDragFormats.begin(), kRefusedDragFormats.end(),
                                     [mime](const QString &format) { return mime->hasFormat(format); });
    if (source == this || !QString::fromLocal8Bit(mime->data(QStringLiteral("id"))).isEmpty() || refused)
        return;
    if (source && source->parent() == this) {
        event->setDropAction(Qt::LinkAction);
    } else if (auto *tab = qobject_cast<CMainTab *>(source)) {
        event->setDropAction(Qt::TargetMoveAction);
        m_droppedTab = tab;
        m_acceptedDrop = true;
        emit dropWidget(tab->tabInfo(), 1);
    }
    event->accept();
}
