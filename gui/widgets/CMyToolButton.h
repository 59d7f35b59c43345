#pragma once

#include <QBrush>
#include <QMap>
#include <QPixmap>
#include <QPointer>
#include <QToolButton>
#include <QVariant>

// Checkable tool button that can show or hide a partner widget with its
// check state and, once given images, paints itself from them.
class CMyToolButton : public QToolButton
{
    Q_OBJECT
public:
    CMyToolButton(const QString &text, QWidget *parent);

    QWidget *partner() const { return m_partner; }
    void setPartner(QWidget *widget);
    QVariant data(int key) const { return m_data.value(key); }
    void setData(int key, const QVariant &value) { m_data.insert(key, value); }
    void setPixmaps(const QString &normalFile, const QString &pressedFile, const QString &hoverFile,
                    const QString &disabledFile, const QRect &part);
    bool imageMode() const { return m_imageMode; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void checkStateSet() override;

    QPointer<QWidget> m_partner;

private:
    void useImage(const QPixmap &image);

    QMap<int, QVariant> m_data;
    bool m_imageMode = false;
    QPixmap m_normal;
    QPixmap m_hover;
    QPixmap m_pressed;
    QPixmap m_disabled;
    QBrush m_brush;
};
