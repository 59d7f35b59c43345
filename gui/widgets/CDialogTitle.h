#pragma once

#include "CTitleBar.h"

// Title bar of the frameless tool dialogs: maximising fills the screen's
// available area (never the system's maximised state); closing only hides.
class CDialogTitle : public CTitleBar
{
    Q_OBJECT
public:
    explicit CDialogTitle(QWidget *window);

    void setSkinPath(const QString &skinFolder);

signals:
    void closed();

public slots:
    void onMinimal() override;
    void onMaxNormal(bool checked = false) override;
    void onClose() override;

private:
    QString m_skinFolder;
};
