#pragma once

#include "CBoxDialog.h"
#include "SetwrightRecords.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <utility>

class CAreaPictureLabel;

// A framed dialog in which the operator drags one rectangle over a picture
// just captured from the channel. The rectangle is kept in 1/8192 of the
// picture's width and height, so it does not depend on the size at which the
// picture is shown; it is not normalised (a drag towards the upper left
// gives negative extents) and the drag's end is held inside the dialog, not
// the picture. A drag counts once it spans 5 pixels in x or y; a shorter
// one stays open and the next press only moves its start.
class CPictureAreaDialog : public CBoxDialog
{
    Q_OBJECT
public:
    static constexpr int kUnits = 8192;
    static constexpr int kMinimumDrag = 5;

    CPictureAreaDialog(const QString &name, QWidget *parent);

    // Label pixels to picture units, truncated toward zero, from the two
    // corners of a drag on a label of that size.
    static AreaRect8192 toUnits(const QPoint &start, const QPoint &end, const QSize &label);
    // Picture units to the two corners on a label of that size.
    static std::pair<QPoint, QPoint> toPixels(const AreaRect8192 &area, const QSize &label);

    CAreaPictureLabel *pictureLabel() const { return m_label; }
    AreaRect8192 area() const { return m_area; }
    QString picturePath() const { return m_path; }
    bool isDragOpen() const { return m_dragOpen; }

protected:
    // The label the picture is shown in; the dialog's layout places it.
    void setPictureLabel(CAreaPictureLabel *label) { m_label = label; }
    void setArea(const AreaRect8192 &area);
    void setPicturePath(const QString &path) { m_path = path; }
    // Shows the picture at the label's width, with the height that keeps its
    // proportions, and the area over it; only while the dialog is visible. A
    // file that cannot be read leaves the label and the area as they were.
    bool showPicture(const QString &path);
    // Outlines the stored area on the label.
    void drawArea();

    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool isInPicture(const QPoint &position) const;
    QPoint inLabel(const QPoint &position) const;

    CAreaPictureLabel *m_label = nullptr;
    AreaRect8192 m_area{};
    QString m_path;
    bool m_dragOpen = false;
    QPoint m_start;
    QPoint m_end;
    int m_halfWidth = 0;
    int m_halfHeight = 0;
};
