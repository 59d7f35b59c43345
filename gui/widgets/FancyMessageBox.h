#pragma once

#include <QLabel>

class QGraphicsOpacityEffect;
class QPropertyAnimation;

// The always-on-top toast: fades in, holds and fades out within three
// seconds, then hides. One per process, living in the GUI thread;
// showMessage may be called from any thread.
class FancyMessageBox : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(double opacity READ opacity WRITE setOpacity)
public:
    explicit FancyMessageBox(QWidget *parent = nullptr);
    FancyMessageBox(const QString &text, QWidget *parent = nullptr);

    // The toast, created on first use from the GUI thread.
    static FancyMessageBox *Instance();
    static void UnInstance();
    static void showMessage(const QString &text);
    static void postMessage(const QString &text);

    double opacity() const;
    void setOpacity(double opacity);
    QPropertyAnimation *animation() const { return m_animation; }

signals:
    void signal_message(const QString &text);

public slots:
    void slot_message(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void setUp();
    void showText(const QString &text, int pointSize);
    void startFade();
    void placeOverActiveWindow();

    QGraphicsOpacityEffect *m_effect = nullptr;
    QPropertyAnimation *m_animation = nullptr;
};
