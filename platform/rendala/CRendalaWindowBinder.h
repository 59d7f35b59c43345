#pragma once

#include <QImage>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QWidget>
#include <atomic>
#include <cstdint>
#include <memory>

class QWindow;

namespace rendala {

class CRendalaXWindowPainter;

// Shows a port's pictures in the widget of a window handle. Lives on the GUI
// thread: the decode thread hands over the newest picture, and the refresh
// pump's next tick finds the widget (QWidget::find) and shows it. On X11 the
// tick puts the picture straight into the widget's X window, where nothing of
// Qt's covers it; otherwise it asks the widget to repaint, and an event
// filter on the widget paints the picture. Released, it takes its filters
// off the widget; a widget that is closed meanwhile is simply no longer
// found.
class CRendalaWindowBinder : public QObject
{
    Q_OBJECT

public:
    // None without a QApplication (no widgets to paint in).
    static CRendalaWindowBinder *create(uintptr_t window);

    uintptr_t window() const { return m_window; }
    // Any thread. True when the picture replaces one that was never painted
    // (the GUI thread fell behind: that picture is dropped).
    bool showPicture(const QImage &picture);
    void repaint();
    QSize targetSize() const;
    // Any thread. True once the window is known to show nothing: its widget
    // is hidden (or inside a hidden one), or no widget has its handle. Not
    // before the binder has looked, so that no picture is lost meanwhile.
    bool showsNothing() const { return m_visibility == Hidden; }
    // Any thread: unbinds on the GUI thread, then deletes itself.
    void release();

    // GUI thread, from the refresh pump: shows the newest picture.
    void refresh();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static void readDone(const QImage &picture);
    explicit CRendalaWindowBinder(uintptr_t window);
    ~CRendalaWindowBinder() override;
    void bindWidget();
    void followNativeWindow();
    void makeOpaqueOncePictured();
    void unbindWidget();
    void unbindAndDelete();
    void rememberSize(const QWidget *widget);
    void rememberVisibility();
    bool putIntoXWindow();
    bool nothingCoversPicture() const;
    void watchExposes(QWidget *widget);
    bool paintPicture();

    enum Visibility { NotLookedAt, Shown, Hidden };

    const uintptr_t m_window;
    QPointer<QWidget> m_widget;
    QPointer<QWindow> m_exposedWindow; // the widget's own window, watched for exposes
    std::unique_ptr<CRendalaXWindowPainter> m_xPainter;
    uintptr_t m_xWindow = 0; // the X window the painter was made for
    mutable QMutex m_mutex;
    QImage m_picture;
    bool m_unpainted = false;
    bool m_madeOpaque = false; // GUI thread: the widget was made opaque by this binder
    std::atomic<bool> m_refreshQueued {false};
    std::atomic<int> m_targetWidth {0};
    std::atomic<int> m_targetHeight {0};
    std::atomic<Visibility> m_visibility {NotLookedAt};
};

} // namespace rendala
