#pragma once

#include <QFrame>
#include <QPolygon>

class CCommandButton;

// The round eight-direction pad: masked command buttons, one per 45-degree
// sector of the ring between the inner and the outer circle.
class CPTZButtons : public QFrame
{
    Q_OBJECT
public:
    // Command codes of the directions.
    enum Direction { Up = 0, Down = 1, Left = 2, Right = 3, UpLeft = 4, DownLeft = 5, UpRight = 6, DownRight = 7 };
    static constexpr int OuterRadius = 46;
    static constexpr int InnerRadius = 20;

    explicit CPTZButtons(QWidget *parent = nullptr);

    // The six corners of a direction's sector (degrees clockwise from up).
    static QPolygon sectorPolygon(int degrees);
    static QPolygon circlePolygon(int radius);
    CCommandButton *button(Direction direction) const { return m_buttons[direction]; }
    CCommandButton *centreButton() const { return m_centre; }

signals:
    void clicked(int command, int state);

private:
    void addDirection(Direction direction, int degrees);

    CCommandButton *m_buttons[8] = {};
    CCommandButton *m_centre = nullptr;
};
