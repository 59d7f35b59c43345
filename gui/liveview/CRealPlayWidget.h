#pragma once

#include <QWidget>

// A live-view page whose 64 video windows are numbered from its first
// window number. So far it only takes the window count and the tool actions
// that start-up, the saved preview and the main window ask for.
class CRealPlayWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kTourAction = 2;

    explicit CRealPlayWidget(QWidget *parent = nullptr, int firstWindowNumber = 0);

    void setWindowMode(int windowCount);
    int getWindowMode() const { return m_windowCount; }
    int firstWindowNumber() const { return m_firstWindow; }

public slots:
    // Action 2 toggles the page's tour.
    void onTriggerFunction(int action);
    // Closes the page's videos when value is its first window number.
    void closeAllVideo(int value);

signals:
    void functionTriggered(int action);
    // Asks the main window to open the function of that page ID.
    void emitGotoFunctionWidget(int pageId);

private:
    int m_firstWindow;
    int m_windowCount = 0;
};
