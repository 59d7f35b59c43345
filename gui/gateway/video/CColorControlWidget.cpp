#include "CColorControlWidget.h"

#include "CDialogTitle.h"
#include "PanelFrame.h"

#include <QVBoxLayout>

CColorControlWidget::CColorControlWidget(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("ColorControlWidget"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setAlignment(Qt::AlignTop);

    m_title = makePanelTitle(this, tr("VideoColor"));
    layout->addWidget(m_title);

    m_content = new QWidget(this);
    setupUi(m_content);
    layout->addWidget(m_content);
    m_chromaValue->setFixedWidth(25);
    m_btnDefalut->setFixedSize(70, 21);

    connect(m_chromaSlider, &QSlider::valueChanged, m_chromaValue, qOverload<int>(&QLabel::setNum));
    connect(m_hueSlider, &QSlider::valueChanged, m_hueValue, qOverload<int>(&QLabel::setNum));
    connect(m_contrastSlider, &QSlider::valueChanged, m_contrastValue, qOverload<int>(&QLabel::setNum));
    connect(m_saturationSlider, &QSlider::valueChanged, m_saturationValue, qOverload<int>(&QLabel::setNum));
    connect(m_chromaSlider, &QSlider::valueChanged, this, &CColorControlWidget::onBrightnessChanged);
    connect(m_hueSlider, &QSlider::valueChanged, this, &CColorControlWidget::onHueChanged);
    connect(m_contrastSlider, &QSlider::valueChanged, this, &CColorControlWidget::onContrastChanged);
    connect(m_saturationSlider, &QSlider::valueChanged, this, &CColorControlWidget::onSaturationChanged);

    m_btnDefalut->setObjectName(QStringLiteral("ColorToolButton"));
    m_btnSetDefalut->setObjectName(QStringLiteral("ColorToolButton"));
    connect(m_btnDefalut, &QPushButton::clicked, this, &CColorControlWidget::onDefault);
    connect(m_btnSetDefalut, &QPushButton::clicked, this, &CColorControlWidget::onSetDefault);

    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    resize(200, 100);
    m_btnSetDefalut->hide();
    m_emitting = true;
}

void CColorControlWidget::setColorValue(int brightness, int contrast, int saturation, int hue)
{
    m_emitting = false;
    m_chromaSlider->setValue(toSlider(brightness));
    m_contrastSlider->setValue(toSlider(contrast));
    m_saturationSlider->setValue(toSlider(saturation));
    m_hueSlider->setValue(toSlider(hue));
    m_emitting = true;
}

void CColorControlWidget::emitChanged(int brightness, int contrast, int saturation, int hue)
{
    if (m_emitting)
        emit colorChanged(toOutside(brightness), toOutside(contrast), toOutside(saturation), toOutside(hue));
}

void CColorControlWidget::onBrightnessChanged(int value)
{
    emitChanged(value, m_contrastSlider->value(), m_saturationSlider->value(), m_hueSlider->value());
}

void CColorControlWidget::onContrastChanged(int value)
{
    emitChanged(m_chromaSlider->value(), value, m_saturationSlider->value(), m_hueSlider->value());
}

void CColorControlWidget::onSaturationChanged(int value)
{
    emitChanged(m_chromaSlider->value(), m_contrastSlider->value(), value, m_hueSlider->value());
}

void CColorControlWidget::onHueChanged(int value)
{
    emitChanged(m_chromaSlider->value(), m_contrastSlider->value(), m_saturationSlider->value(), value);
}

void CColorControlWidget::onDefault()
{
    m_emitting = false;
    for (QSlider *slider : {m_chromaSlider, m_contrastSlider, m_saturationSlider, m_hueSlider})
        slider->setValue(DefaultSlider);
    const int neutral = toOutside(DefaultSlider);
    emit colorChanged(neutral, neutral, neutral, neutral);
    emit defaultColor();
    m_emitting = true;
}

void CColorControlWidget::onSetDefault()
{
    m_emitting = false;
    emit colorDefault(toOutside(m_chromaSlider->value()), toOutside(m_contrastSlider->value()),
                      toOutside(m_saturationSlider->value()), toOutside(m_hueSlider->value()));
    m_emitting = true;
}

void CColorControlWidget::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    centreOnPrimaryScreen(this);
}
