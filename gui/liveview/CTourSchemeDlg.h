#pragma once

#include <QDialog>

class QLineEdit;
class QTextEdit;

// Asks for a tour plan's name and description; accepts or rejects and keeps nothing.
class CTourSchemeDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CTourSchemeDlg(QWidget *parent);

public slots:
    void onOKBtnClicked();
};
