#include "CPictureAreaDialog.h"

#include "CAreaPictureLabel.h"

#include <QMouseEvent>
#include <algorithm>
#include <cmath>

CPictureAreaDialog::CPictureAreaDialog(const QString &name, QWidget *parent) : CBoxDialog(name, parent) {}

// In floating point, so that no product of a device's value and a width overflows.
AreaRect8192 CPictureAreaDialog::toUnits(const QPoint &start, const QPoint &end, const QSize &label)
{
    if (label.width() <= 0 || label.height() <= 0)
        return {};
    const auto unit = [](int pixels, int extent) { return int(std::trunc(double(pixels) * kUnits / extent)); };
    return {unit(start.x(), label.width()), unit(start.y(), label.height()),
            unit(end.x() - start.x(), label.width()), unit(end.y() - start.y(), label.height())};
}

std::pair<QPoint, QPoint> CPictureAreaDialog::toPixels(const AreaRect8192 &area, const QSize &label)
{
    const auto pixel = [](int units, int extent) { return int(std::trunc(double(extent) * units / kUnits)); };
    const QPoint a(pixel(area.x, label.width()), pixel(area.y, label.height()));
    const QPoint b = a + QPoint(pixel(area.width, label.width()), pixel(area.height, label.height()));
    return {a, b};
}

void CPictureAreaDialog::setArea(const AreaRect8192 &area)
{
    m_area = area;
    drawArea();
}

void CPictureAreaDialog::drawArea()
{
    if (!m_label)
        return;
    const auto [a, b] = toPixels(m_area, m_label->size());
    m_label->setOutline(a, b);
}

bool CPictureAreaDialog::showPicture(const QString &path)
{
    if (!isVisible() || !m_label || !CAreaPictureLabel::showPictureAtWidth(m_label, path))
        return false;
    drawArea();
    return true;
}

void CPictureAreaDialog::showEvent(QShowEvent *event)
{
    CBoxDialog::showEvent(event);
    if (!m_path.isEmpty())
        showPicture(m_path);
}

void CPictureAreaDialog::resizeEvent(QResizeEvent *event)
{
    m_halfWidth = width() / 2;
    m_halfHeight = height() / 2;
    drawArea();
    CBoxDialog::resizeEvent(event);
}

QPoint CPictureAreaDialog::inLabel(const QPoint &position) const
{
    return m_label ? m_label->mapFrom(this, position) : position;
}

// Edges included.
bool CPictureAreaDialog::isInPicture(const QPoint &position) const
{
    if (!m_label)
        return false;
    const QRect g = m_label->geometry();
    return g.x() <= position.x() && position.x() <= g.x() + g.width() && g.y() <= position.y()
        && position.y() <= g.y() + g.height();
}

void CPictureAreaDialog::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        CBoxDialog::mousePressEvent(event);
        return;
    }
    m_start = event->position().toPoint();
    if (!m_dragOpen && isInPicture(m_start)) {
        m_dragOpen = true;
        m_end = QPoint();
    }
    CBoxDialog::mousePressEvent(event);
}

// The end is held inside the dialog, so an area may reach beyond the picture.
void CPictureAreaDialog::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragOpen) {
        const QPoint p = event->position().toPoint();
        m_end = QPoint(std::clamp(p.x(), 0, 2 * m_halfWidth), std::clamp(p.y(), 0, 2 * m_halfHeight));
        if (m_label && m_end.x() > 0 && m_end.y() > 0)
            m_label->setOutline(inLabel(m_start), inLabel(m_end));
    }
    CBoxDialog::mouseMoveEvent(event);
}

void CPictureAreaDialog::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_dragOpen) {
        CBoxDialog::mouseReleaseEvent(event);
        return;
    }
    const QPoint s = inLabel(m_start);
    const QPoint e = inLabel(m_end);
    // No movement, or too short a drag: nothing is stored and the drag stays open.
    if (m_end.isNull())
        return;
    if (std::abs(s.x() - e.x()) < kMinimumDrag && std::abs(s.y() - e.y()) < kMinimumDrag)
        return;
    m_area = toUnits(s, e, m_label ? m_label->size() : QSize());
    m_start = m_end = QPoint();
    m_dragOpen = false;
    drawArea();
    CBoxDialog::mouseReleaseEvent(event);
}
