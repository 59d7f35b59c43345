#include "CTabWidget.h"

CTabWidget::CTabWidget(QWidget *parent) : QTabWidget(parent) {}
