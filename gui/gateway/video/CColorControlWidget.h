#pragma once

#include "CColorControlForm.h"

#include <QFrame>

class CDialogTitle;

// The small frameless "VideoColor" window: brightness, contrast, saturation
// and hue of the active window's video. Values cross its boundary on a
// 0-128 scale (64 neutral); its sliders run from 1 to 100 (50 neutral).
class CColorControlWidget : public QFrame, public Ui::CColorControl
{
    Q_OBJECT
public:
    static constexpr int DefaultSlider = 50;

    explicit CColorControlWidget(QWidget *parent);

    // Shows values from outside without emitting anything.
    void setColorValue(int brightness, int contrast, int saturation, int hue);

    static int toOutside(int slider) { return slider * 128 / 100; }
    static int toSlider(int value) { return value * 100 / 128; }

signals:
    void defaultColor();
    void colorDefault(int brightness, int contrast, int saturation, int hue);
    void colorChanged(int brightness, int contrast, int saturation, int hue);

public slots:
    void onBrightnessChanged(int value);
    void onContrastChanged(int value);
    void onSaturationChanged(int value);
    void onHueChanged(int value);
    void onSetDefault();
    void onDefault();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void emitChanged(int brightness, int contrast, int saturation, int hue);

    CDialogTitle *m_title = nullptr;
    QWidget *m_content = nullptr;
    bool m_emitting = false;
};
