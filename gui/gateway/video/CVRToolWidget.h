#pragma once

#include <QWidget>

class QButtonGroup;
class QGridLayout;
class QToolButton;

// The palette of fisheye views over a video cell. Each button stands for a
// camera mount and a dewarping shape (ID = mount x 11 + shape); a click sends
// the pair to the render thread through the surface's video frame.
class CVRToolWidget : public QWidget
{
    Q_OBJECT
public:
    CVRToolWidget(int kind, int mount, int shape, QWidget *parent);

    void setMountAndShape(int mount, int shape);
    void setCompact(bool small);
    // 1: two rows (kinds 1, 2, 4); 2: one row (kinds 3, 5); 0 otherwise.
    int rowKind() const;

    int kind() const { return m_kind; }
    int mount() const { return m_mount; }
    int shape() const { return m_shape; }
    QButtonGroup *buttonGroup() const { return m_group; }
    QToolButton *ceilingButton() const { return m_ceiling; }
    QToolButton *wallButton() const { return m_wall; }

signals:
    void sig_setVRMountAndShapeType(int mount, int shape);

public slots:
    void onBtnClicked(int id);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QToolButton *makeButton(const QString &iconName, const QString &toolTip);
    void addShape(int row, int column, int mount, int shape, const QString &iconName = QString());
    void buildTwoRows();
    void buildOneRow();
    void checkShape(int firstId, int lastId);

    QToolButton *m_ceiling = nullptr;
    QToolButton *m_wall = nullptr;
    QButtonGroup *m_group;
    QGridLayout *m_layout;
    int m_kind;
    int m_mount = 0;
    int m_shape = 0;
    int m_compact = -1;
};
