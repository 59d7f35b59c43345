#include "CDialogTitle.h"

#include <QIcon>
#include <QScreen>
#include <QToolButton>

CDialogTitle::CDialogTitle(QWidget *window) : CTitleBar(window)
{
    // Hidden without the double-click lock: a double click still maximises.
    m_minButton->hide();
}

void CDialogTitle::setSkinPath(const QString &skinFolder)
{
    m_skinFolder = skinFolder;
    CTitleBar::setSkinPath(skinFolder);
    setTitleAlignment(Qt::AlignCenter);
}

void CDialogTitle::onMinimal()
{
    if (m_window)
        m_window->showMinimized();
}

void CDialogTitle::onMaxNormal(bool)
{
    if (m_maximized) {
        if (m_window)
            m_window->setGeometry(m_normalGeometry);
        m_maxButton->setIcon(QIcon(m_skinFolder + "/buttons/sys_max.png"));
        m_maxButton->setToolTip(tr("Max"));
    } else {
        if (m_window) {
            m_normalGeometry = m_window->geometry();
            if (QScreen *screen = m_window->screen())
                m_window->setGeometry(screen->availableGeometry());
        }
        m_maxButton->setIcon(QIcon(m_skinFolder + "/buttons/sys_normal.png"));
        m_maxButton->setToolTip(tr("Normal"));
    }
    m_maximized = !m_maximized;
    m_maxButton->setChecked(m_maximized);
}

void CDialogTitle::onClose()
{
    if (m_window)
        m_window->hide();
    emit closed();
}
