#pragma once

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpacerItem>
#include <QWidget>

namespace Ui {

// The colour panel's form: four labelled sliders and the reset buttons.
class CColorControl
{
public:
    QGridLayout *gridLayout = nullptr;
    QLabel *m_brightness = nullptr;
    QSlider *m_chromaSlider = nullptr;
    QLabel *m_chromaValue = nullptr;
    QLabel *m_hue = nullptr;
    QSlider *m_hueSlider = nullptr;
    QLabel *m_hueValue = nullptr;
    QLabel *m_contrast = nullptr;
    QSlider *m_contrastSlider = nullptr;
    QLabel *m_contrastValue = nullptr;
    QLabel *m_saturation = nullptr;
    QSlider *m_saturationSlider = nullptr;
    QLabel *m_saturationValue = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QPushButton *m_btnDefalut = nullptr;
    QPushButton *m_btnSetDefalut = nullptr;

    void setupUi(QWidget *form)
    {
        form->resize(249, 117);
        gridLayout = new QGridLayout(form);
        gridLayout->setHorizontalSpacing(2);
        gridLayout->setVerticalSpacing(0);
        gridLayout->setContentsMargins(10, 6, 6, 6);
        addRow(form, 0, m_brightness, m_chromaSlider, m_chromaValue);
        addRow(form, 1, m_hue, m_hueSlider, m_hueValue);
        addRow(form, 2, m_contrast, m_contrastSlider, m_contrastValue);
        addRow(form, 3, m_saturation, m_saturationSlider, m_saturationValue);
        horizontalLayout = new QHBoxLayout;
        horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        m_btnDefalut = new QPushButton(form);
        m_btnDefalut->setMinimumSize(70, 21);
        horizontalLayout->addWidget(m_btnDefalut);
        m_btnSetDefalut = new QPushButton(form);
        m_btnSetDefalut->setMinimumSize(85, 21);
        horizontalLayout->addWidget(m_btnSetDefalut);
        horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        gridLayout->addLayout(horizontalLayout, 4, 0, 1, 4);
        retranslateUi(form);
    }

    void retranslateUi(QWidget *form)
    {
        form->setWindowTitle(QWidget::tr("Form"));
        m_brightness->setText(QWidget::tr("Brightness"));
        m_hue->setText(QWidget::tr("Hue"));
        m_contrast->setText(QWidget::tr("Contrast"));
        m_saturation->setText(QWidget::tr("Saturation"));
        m_btnDefalut->setText(QWidget::tr("Reset"));
        m_btnSetDefalut->setText(QWidget::tr("SetDefault"));
    }

private:
    void addRow(QWidget *form, int row, QLabel *&name, QSlider *&slider, QLabel *&value)
    {
        name = new QLabel(form);
        name->setMaximumWidth(64);
        slider = new QSlider(Qt::Horizontal, form);
        slider->setRange(1, 100);
        slider->setSingleStep(1);
        slider->setPageStep(10);
        slider->setTracking(true);
        value = new QLabel(QStringLiteral("64"), form);
        gridLayout->addWidget(name, row, 0);
        gridLayout->addWidget(slider, row, 1, 1, 2);
        gridLayout->addWidget(value, row, 3);
    }
};

} // namespace Ui
