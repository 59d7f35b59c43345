#pragma once

#include <QColor>
#include <QDialog>
#include <QRect>

class CEmptyAreaDragger;
class QToolButton;

// The shared frame of the small framed dialogs: frameless, object name
// "BoxDialog_" + name (the skin's style sheet selects on it), a title band
// painted from skin colours, all four corners rounded by a window mask, and
// dragged by any point that no child widget covers. Showing it does not
// re-centre it over its parent; owners place it.
class CBoxDialog : public QDialog
{
    Q_OBJECT
public:
    // An empty name leaves the object name to the form.
    CBoxDialog(const QString &name, QWidget *parent);

    // The 20 x 20 close button at the band's right end; create it after the
    // dialog has its final size.
    QToolButton *addCloseButton();
    QToolButton *closeButton() const { return m_closeButton; }
    // A form that gives its close button another size and place: that
    // geometry, with a fixed size policy, held on every resize.
    void setCloseButtonGeometry(const QRect &geometry);

    // Departures some dialogs make from the standard frame.
    void setBandText(const QString &text) { m_bandText = text; }
    void setPaintsBand(bool paints) { m_paintsBand = paints; }
    void setMaskEnabled(bool enabled) { m_maskEnabled = enabled; }
    void setDragEnabled(bool enabled);
    // Fixed grey band instead of settings and skin colours (height 35, radius
    // 15, black 11-point title), fading to gradientEnd.
    void setFixedLook(const QColor &gradientEnd);

    int bandHeight() const;
    int cornerRadius() const;
    int titlePointSize() const;

public slots:
    void onBtnClose();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

    // Lays out areas that depend on the size, before the mask is rebuilt.
    virtual void layoutAreas() {}
    void paintBand(QPainter &painter);
    void updateMask();

private:
    void placeCloseButton();

    CEmptyAreaDragger *m_dragger;
    QToolButton *m_closeButton = nullptr;
    QRect m_closeGeometry;
    QString m_bandText;
    bool m_paintsBand = true;
    bool m_maskEnabled = true;
    bool m_fixedLook = false;
    QColor m_fixedGradientEnd;
};
