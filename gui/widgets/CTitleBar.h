#pragma once

#include <QFrame>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QSize>

class QToolButton;

// Title bar drawn by frameless windows: title text, minimise, maximise and
// close buttons at the right; dragging moves the window, a double click
// maximises it. Subclasses decide what the three buttons do.
class CTitleBar : public QFrame
{
    Q_OBJECT
public:
    explicit CTitleBar(QWidget *window);

    void setTitleColor(const QColor &colour);
    void setTitleAlignment(Qt::Alignment alignment);
    void setMinButtonHidden(bool hidden);
    void hideMaxButton();
    void setSkinPath(const QString &skinFolder);
    bool isMaximized() const { return m_maximized; }
    void setFollower(CTitleBar *companion);
    void followMove(int x, int y);

    QString title() const { return m_title; }
    QToolButton *minButton() const { return m_minButton; }
    QToolButton *maxButton() const { return m_maxButton; }
    QToolButton *closeButton() const { return m_closeButton; }

public slots:
    void setTitle(const QString &title);
    virtual void onMinimal() = 0;
    virtual void onMaxNormal(bool checked = false) = 0;
    virtual void onClose() = 0;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

    QToolButton *makeSysButton(const QString &objectName, const QString &tip);

    QWidget *m_window;
    QString m_title;
    QColor m_titleColor;
    Qt::Alignment m_titleAlignment;
    QPixmap m_icon;
    QSize m_buttonSize;
    QToolButton *m_minButton;
    QToolButton *m_maxButton;
    QToolButton *m_closeButton;
    bool m_maximized = false;
    QRect m_normalGeometry;

private:
    bool m_pressed = false;
    QPoint m_windowPosAtPress;
    QPoint m_mousePosAtPress;
    bool m_doubleClickLocked = false;
    bool m_following = true;
    CTitleBar *m_companion = nullptr;
};
