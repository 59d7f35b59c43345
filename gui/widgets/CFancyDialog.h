#pragma once

#include <QDialog>

class CWindow;

// Half-transparent dark backdrop holding a rounded CWindow centred over it.
class CFancyDialog : public QDialog
{
    Q_OBJECT
public:
    explicit CFancyDialog(QWidget *parent);

    CWindow *window() const { return m_window; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    CWindow *m_window;
};
