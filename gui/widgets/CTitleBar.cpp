#include "CTitleBar.h"

#include "CMainIni.h"

#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

CTitleBar::CTitleBar(QWidget *window)
    : QFrame(window),
      m_window(window),
      m_title(QStringLiteral("test title")),
      m_titleColor(Qt::black),
      m_titleAlignment(Qt::AlignLeft | Qt::AlignVCenter),
      m_buttonSize(20, 20)
{
    m_minButton = makeSysButton("SysMin", tr("Min"));
    m_maxButton = makeSysButton("SysMax", tr("Max"));
    m_closeButton = makeSysButton("SysClose", tr("Close"));
    connect(m_minButton, &QToolButton::clicked, this, [this] { onMinimal(); });
    connect(m_maxButton, &QToolButton::clicked, this, [this](bool checked) { onMaxNormal(checked); });
    connect(m_closeButton, &QToolButton::clicked, this, [this] { onClose(); });
    if (CMainIni::getHasFrame()) {
        // The system frame carries these buttons then.
        m_minButton->hide();
        m_maxButton->hide();
        m_closeButton->hide();
    }
}

QToolButton *CTitleBar::makeSysButton(const QString &objectName, const QString &tip)
{
    auto *button = new QToolButton(this);
    button->setObjectName(objectName);
    button->setToolTip(tip);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return button;
}

void CTitleBar::setTitle(const QString &title)
{
    m_title = title;
    if (m_window)
        m_window->setWindowTitle(title);
    update();
}

void CTitleBar::setTitleColor(const QColor &colour)
{
    m_titleColor = colour;
}

void CTitleBar::setTitleAlignment(Qt::Alignment alignment)
{
    m_titleAlignment = alignment;
}

void CTitleBar::setMinButtonHidden(bool hidden)
{
    m_minButton->setHidden(hidden);
    m_doubleClickLocked = hidden;
}

void CTitleBar::hideMaxButton()
{
    m_maxButton->hide();
}

void CTitleBar::setSkinPath(const QString &skinFolder)
{
    setObjectName("DlgTitleBar");
    for (QToolButton *button : {m_minButton, m_maxButton, m_closeButton})
        button->setFixedSize(m_buttonSize);
    m_minButton->setIcon(QIcon(skinFolder + "/buttons/sys_min.png"));
    m_maxButton->setIcon(QIcon(skinFolder + "/buttons/sys_max.png"));
    m_maxButton->setCheckable(true);
    m_closeButton->setIcon(QIcon(skinFolder + "/buttons/sys_cls.png"));
}

void CTitleBar::setFollower(CTitleBar *companion)
{
    if (!companion)
        return;
    m_companion = companion;
    m_following = true;
}

void CTitleBar::followMove(int x, int y)
{
    if (m_following && m_window)
        m_window->move(x, y);
}

void CTitleBar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = true;
    if (m_window)
        m_windowPosAtPress = m_window->pos();
    m_mousePosAtPress = event->globalPosition().toPoint();
}

void CTitleBar::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressed)
        return;
    const QPoint offset = event->globalPosition().toPoint() - m_mousePosAtPress;
    if (m_maximized)
        onMaxNormal(true);
    if (m_window)
        m_window->move(m_windowPosAtPress + offset);
    if (m_companion && m_window) {
        const QRect frame = m_window->geometry();
        m_companion->followMove(frame.right() + 1, frame.top());
    }
}

void CTitleBar::mouseReleaseEvent(QMouseEvent *event)
{
    m_pressed = false;
    QFrame::mouseReleaseEvent(event);
}

void CTitleBar::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && !m_doubleClickLocked)
        onMaxNormal(!m_maximized);
}

void CTitleBar::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    if (!m_icon.isNull())
        painter.drawPixmap(QRect(1, (height() - 23) / 2, 23, 23), m_icon);
    QFont font = painter.font();
    font.setBold(true);
    font.setPointSize(12);
    painter.setFont(font);
    painter.setPen(m_titleColor);
    painter.drawText(rect(), int(m_titleAlignment), m_title);
}

void CTitleBar::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    const QSize close = m_closeButton->size();
    const int y = (height() - close.height()) / 2;
    const int closeX = width() - 5 - close.width();
    const int maxX = closeX - close.width() - 2;
    const int minX = maxX - close.width() - 2;
    m_closeButton->move(closeX, y);
    m_maxButton->move(maxX, y);
    m_minButton->move(minX, y);
}
