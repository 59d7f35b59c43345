#include "CBottomWidget.h"

#include <QHBoxLayout>
#include <QLabel>

CBottomWidget::CBottomWidget(QWidget *parent) : QWidget(parent)
{
    resize(535, 30);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *holder = new QWidget(this);
    holder->setObjectName(QStringLiteral("horizontalLayoutWidget"));
    holder->setGeometry(10, 0, 411, 31);
    auto *row = new QHBoxLayout(holder);
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(6);
    row->setContentsMargins(0, 0, 0, 0);
    const QPair<QString, QString> labels[] = {{QStringLiteral("labelUserTag"), tr("User:")},
                                              {QStringLiteral("labelUser"), QStringLiteral("admin")},
                                              {QStringLiteral("labelTimeTag"), tr("Time:")},
                                              {QStringLiteral("labelTime"), QStringLiteral("2014/12/20  12:00:00")}};
    for (const auto &entry : labels) {
        auto *label = new QLabel(entry.second, holder);
        label->setObjectName(entry.first);
        label->setStyleSheet(QStringLiteral("color:rgb(92,101,118);font-family:Arial Black;font-size:16px;"));
        row->addWidget(label);
    }
}
