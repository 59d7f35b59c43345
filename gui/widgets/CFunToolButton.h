#pragma once

#include <QSize>
#include <QString>
#include <QToolButton>

class QLabel;

// A picture button of a button panel: it draws only the pictures of its
// style sheet and carries a caption label, a child of its parent, placed
// over the lowest 30 pixels of the picture. A left release inside the button
// emits btnClicked with its ID; presses never put it into its down state.
class CFunToolButton : public QToolButton
{
    Q_OBJECT
public:
    CFunToolButton(QWidget *parent, QSize size);

    void setImages(const QString &normal, const QString &hover, const QString &pressed,
                   const QString &disabled, bool styled);
    void setCaptionAndId(const QString &caption, int id);

    int id() const { return m_id; }
    QLabel *captionLabel() const { return m_caption; }
    QString hoverPicture() const { return m_hover; }
    QString pressedPicture() const { return m_pressed; }
    QString disabledPicture() const { return m_disabled; }

signals:
    void btnClicked(int id);

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    void placeCaption();

    QString m_normal;
    QString m_hover;
    QString m_pressed;
    QString m_disabled;
    bool m_styled = false;
    int m_id = -1;
    QLabel *m_caption;
};
