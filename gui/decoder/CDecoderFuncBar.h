#pragma once

#include <QFrame>

class QToolButton;

// A small painted tab with three scheme buttons: save, save as and add a
// tour plan. It only turns the clicks into its own signals.
class CDecoderFuncBar : public QFrame
{
    Q_OBJECT
public:
    explicit CDecoderFuncBar(QWidget *parent);

    QSize minimumSizeHint() const override { return QSize(300, 52); }
    QToolButton *saveButton() const { return m_save; }
    QToolButton *saveAsButton() const { return m_saveAs; }
    QToolButton *tourPlanButton() const { return m_tourPlan; }

signals:
    void savePreProgram();
    void saveAsPreProgram();
    void addTourPlan();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QToolButton *m_save;
    QToolButton *m_saveAs;
    QToolButton *m_tourPlan;
};
