#include "COverplayOSDWidget.h"

#include "GuiLogging.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

COverplayOSDWidget::COverplayOSDWidget(QWidget *parent, int kind)
    : QWidget(parent), m_label(new QLabel(this)), m_kind(kind)
{
    setObjectName(QStringLiteral("OverPlayOSDLabel"));
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(255, 255, 255));
    setPalette(colours);
    // The skin gives every widget its background; the box stays white over
    // any skin, as the device draws it.
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("#OverPlayOSDLabel { background-color: white; }"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(m_label);
    m_label->setFont(QFont(fontFamily(), kPointSize));
    m_label->setTextFormat(Qt::PlainText);
    m_label->hide();
    qCDebug(lcDevConfig) << "overlay font families" << QFontDatabase::families() << "using" << m_label->font().family();
}

QString COverplayOSDWidget::fontFamily()
{
    return QStringLiteral("Droid Sans Fallback");
}

int COverplayOSDWidget::textWidth(const QString &text) const
{
    return m_label->fontMetrics().horizontalAdvance(text);
}

void COverplayOSDWidget::setPreviewArea(int x, int y, int w, int h, const QString &text)
{
    m_area = QRect(x, y, w, h);
    m_shownText = text;
    m_label->setText(text);
    m_startGeometry = geometry();
    m_anchor = m_startGeometry.topLeft();
    update();
}

void COverplayOSDWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(m_label->font());
    painter.setPen(Qt::black);
    painter.drawText(QRect(0, 0, textWidth(m_shownText), height()), Qt::AlignLeft | Qt::AlignVCenter, m_shownText);
}

void COverplayOSDWidget::enterEvent(QEnterEvent *)
{
    setCursor(Qt::SizeAllCursor);
}

void COverplayOSDWidget::leaveEvent(QEvent *)
{
    setCursor(Qt::ArrowCursor);
}

// A second button during a drag does not restart it.
void COverplayOSDWidget::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (m_dragging)
        return;
    m_dragging = true;
    m_anchor = event->globalPosition().toPoint();
    m_startGeometry = geometry();
}

// The box stays inside the preview; the right and bottom bounds come last,
// so a box wider than the preview ends left of it.
void COverplayOSDWidget::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    if (!m_dragging)
        return;
    QPoint to = m_startGeometry.topLeft() + (event->globalPosition().toPoint() - m_anchor);
    to.setX(std::max(to.x(), m_area.x()));
    to.setX(std::min(to.x(), m_area.x() + m_area.width() - width()));
    to.setY(std::max(to.y(), m_area.y()));
    to.setY(std::min(to.y(), m_area.y() + m_area.height() - height()));
    move(to);
}

void COverplayOSDWidget::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    m_dragging = false;
    m_startGeometry = geometry();
    m_anchor = m_startGeometry.topLeft();
}
