#pragma once

#include <QWidget>

// Page 16: a form for a cloud server's address, port, user name and
// password. Nothing reads or fills it, and no function opens it.
class CMyCloudWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CMyCloudWidget(QWidget *parent);
};
