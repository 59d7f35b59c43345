#include "CPTZButtons.h"

#include "CCommandButton.h"

#include <QRegion>

#include <cmath>
#include <numbers>

namespace {

constexpr int Steps = 16; // points per circle, 22.5 degrees apart
constexpr int Centre = CPTZButtons::OuterRadius;

// Point number step (0 = straight up, clockwise) on a circle of the pad.
QPoint circlePoint(int radius, int step)
{
    step = ((step % Steps) + Steps) % Steps;
    switch (step) {
    case 0: return {Centre, Centre - radius};
    case 4: return {Centre + radius, Centre};
    case 8: return {Centre, Centre + radius};
    case 12: return {Centre - radius, Centre};
    default: break;
    }
    const double t = step * std::numbers::pi / 8;
    return {int(std::lround(Centre + radius * std::sin(t))), int(std::lround(Centre - radius * std::cos(t)))};
}

} // namespace

CPTZButtons::CPTZButtons(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("PtzButtons"));
    setFixedSize(94, 91);
    addDirection(Up, 0);
    addDirection(UpRight, 45);
    addDirection(Right, 90);
    addDirection(DownRight, 135);
    addDirection(Down, 180);
    addDirection(DownLeft, 225);
    addDirection(Left, 270);
    addDirection(UpLeft, 315);

    m_centre = new CCommandButton(this);
    m_centre->setGeometry(0, 0, width(), height());
    m_centre->setMask(QRegion(circlePolygon(InnerRadius)));
    m_centre->setCommand(0);
    m_centre->setEnabled(false);
}

QPolygon CPTZButtons::sectorPolygon(int degrees)
{
    const int step = degrees * 2 / 45; // 22.5-degree steps
    QPolygon polygon;
    polygon << circlePoint(OuterRadius, step - 1) << circlePoint(OuterRadius, step)
            << circlePoint(OuterRadius, step + 1) << circlePoint(InnerRadius, step + 1)
            << circlePoint(InnerRadius, step) << circlePoint(InnerRadius, step - 1);
    return polygon;
}

QPolygon CPTZButtons::circlePolygon(int radius)
{
    QPolygon polygon;
    for (int step = 0; step < Steps; ++step)
        polygon << circlePoint(radius, step);
    return polygon;
}

void CPTZButtons::addDirection(Direction direction, int degrees)
{
    auto *button = new CCommandButton(this);
    button->setGeometry(0, 0, width(), height());
    button->setMask(QRegion(sectorPolygon(degrees)));
    button->setFocusPolicy(Qt::NoFocus);
    button->setObjectName(QStringLiteral("PtzButtons"));
    button->setCommand(direction);
    connect(button, &CCommandButton::clicked, this, &CPTZButtons::clicked);
    m_buttons[direction] = button;
}
