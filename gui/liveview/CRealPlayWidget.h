#pragma once

#include <QWidget>

// A live-view page. So far it only takes the window count and the tool
// actions that start-up and the saved preview ask for.
class CRealPlayWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kTourAction = 2;

    explicit CRealPlayWidget(QWidget *parent = nullptr);

    void setWindowMode(int windowCount);
    int windowMode() const { return m_windowCount; }

public slots:
    // Action 2 toggles the page's tour.
    void onTriggerFunction(int action);

signals:
    void functionTriggered(int action);

private:
    int m_windowCount = 0;
};
