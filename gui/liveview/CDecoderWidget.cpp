#include "CDecoderWidget.h"

CDecoderWidget::CDecoderWidget(QWidget *parent, int index)
    : CVideoWidget(parent, index, 5, 0)
{
}
