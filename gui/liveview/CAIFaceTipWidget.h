#pragma once

#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QWidget>

class QLabel;
class QTimer;

// A small floating tip showing one face picture with its age; in mode 0 it
// holds for half a second once the pointer is off it, then fades out.
class CAIFaceTipWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr double FadingOpacity = 0.7;
    static constexpr int PassMs = 10;
    static constexpr int HoldPasses = 50;
    static constexpr double FadeStep = 0.005;

    CAIFaceTipWidget(int mode, QWidget *parent);
    ~CAIFaceTipWidget() override;

    void setFaceInfo(int glasses, int male, int smiling, int hat, int age, QImage *picture);

    double opacity() const { return m_opacity; }
    QString ageText() const;
    const QLabel *pictureLabel() const { return m_pictureLabel; }
    // One fading pass, as the timer runs it every 10 ms.
    void fadePass();

public slots:
    void changeSkin();
    void onBtnClose();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void buildLayout();
    void showPicture(const QImage &picture, int age);
    void applyOpacity(double value);

    int m_mode;
    double m_opacity;
    bool m_hover = false;
    int m_passes = 0;
    QPoint m_dragOffset;
    QPixmap m_background;
    QImage m_picture;
    QLabel *m_pictureLabel = nullptr;
    QLabel *m_ageCaption = nullptr;
    QLabel *m_ageLabel = nullptr;
    QTimer *m_fadeTimer = nullptr;
};
