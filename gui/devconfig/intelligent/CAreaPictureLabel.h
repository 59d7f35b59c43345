#pragma once

#include <QLabel>
#include <QPoint>

// A captured picture shown at exactly the label's size, with one rectangle
// outlined over it: 2 pixels of solid red along the four edges between two
// corners, which may lie in any order and outside the picture. The outline
// is part of the label's own painting, so it survives every repaint.
class CAreaPictureLabel : public QLabel
{
    Q_OBJECT
public:
    explicit CAreaPictureLabel(QWidget *parent);

    // Equal corners draw nothing.
    void setOutline(const QPoint &a, const QPoint &b);
    QPoint outlineA() const { return m_a; }
    QPoint outlineB() const { return m_b; }

    // The picture at path on label at the label's width, with the height
    // that keeps the picture's proportions; false, and the label as it was,
    // when the file cannot be read.
    static bool showPictureAtWidth(QLabel *label, const QString &path);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPoint m_a;
    QPoint m_b;
};
