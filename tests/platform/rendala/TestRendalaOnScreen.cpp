// The player's pictures as the X server shows them. On X11 the player puts
// its pictures straight into the window's X window, past Qt's backing store:
// what the screen shows is judged against what Qt paints of the same
// picture, also after another window covered it, and beside a child widget.
#include "EncodedTestVideo.h"
#include "Rendala.h"

#include <QApplication>
#include <QImage>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <QtTest>
#include <atomic>

namespace {

constexpr int Width = 320;
constexpr int Height = 240;
constexpr int Pictures = 30;
constexpr int TimeoutMs = 30000;

QImage screenOf(const QWidget &widget)
{
    const QPoint topLeft = widget.mapToGlobal(QPoint(0, 0));
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, topLeft.x(), topLeft.y(), widget.width(), widget.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

QImage paintedByQt(QWidget &widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

int differingPixels(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return a.width() * a.height();
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

// A window of the plain background colour, as a widget paints itself.
bool showsOnlyBackground(const QImage &screen, QRgb background)
{
    for (int y = 0; y < screen.height(); y += 4)
        for (int x = 0; x < screen.width(); x += 4)
            if (screen.pixel(x, y) != background)
                return false;
    return true;
}

void fillWith(QWidget *widget, QColor colour)
{
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
}

void countDecoded(int, const char *, int, int, int, int, void *user)
{
    ++*static_cast<std::atomic<int> *>(user);
}

} // namespace

class TestRendalaOnScreen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void screenShowsThePictureQtWouldPaint();
    void uncoveredWindowShowsTheLastPictureAgain();
    void childWidgetStaysOverThePicture();
    void picturesFollowANativeWindowMadeAnew();
    void resizedWindowShowsPicturesOfItsNewSize_data();
    void resizedWindowShowsPicturesOfItsNewSize();

private:
    // Shows the widget, plays the whole stream into it and waits until the
    // screen shows its last picture as Qt paints it.
    void showAndPlayAllInto(int port, QWidget &widget);
    void stopAndClose(int port);
    void playAllAgainInto(int port, QWidget &widget);

    QByteArray m_stream;
};

void TestRendalaOnScreen::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    const QList<EncodedFrame> video = encodeTestVideo(Width, Height, Pictures, 25);
    QCOMPARE(video.size(), Pictures);
    m_stream = privateHeadStream(video, Width, Height);
}

void TestRendalaOnScreen::showAndPlayAllInto(int port, QWidget &widget)
{
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    QVERIFY(RENDALA_OpenStream(port, nullptr, 0, 2048000));
    QVERIFY(RENDALA_SetStreamOpenMode(port, RENDALA_STREAM_REALTIME));
    std::atomic<int> decoded {0};
    QVERIFY(RENDALA_SetDecodeCallBack(port, countDecoded, &decoded));
    QVERIFY(RENDALA_Play(port, widget.winId()));
    QVERIFY(RENDALA_InputData(port, reinterpret_cast<const uint8_t *>(m_stream.constData()), int(m_stream.size())));
    QTRY_COMPARE_WITH_TIMEOUT(decoded.load(), Pictures, TimeoutMs);
    QVERIFY(RENDALA_SetDecodeCallBack(port, nullptr, nullptr));
    // Qt's paint of the window (a grab) shows the last picture; the screen
    // shows the same once the picture has reached it. Its lower half is
    // picture whatever lies in the top-left corner.
    const QRgb background = widget.palette().window().color().rgb();
    QTRY_VERIFY_WITH_TIMEOUT(differingPixels(screenOf(widget), paintedByQt(widget)) == 0, TimeoutMs);
    const QImage screen = screenOf(widget);
    QVERIFY(!showsOnlyBackground(screen.copy(0, screen.height() / 2, screen.width(), screen.height() / 2), background));
}

void TestRendalaOnScreen::stopAndClose(int port)
{
    QVERIFY(RENDALA_Stop(port));
    QVERIFY(RENDALA_CloseStream(port));
}

// Colours and rows as Qt would paint them; unbound, the window shows its own
// background on the screen again.
void TestRendalaOnScreen::screenShowsThePictureQtWouldPaint()
{
    const int port = 20;
    QWidget window;
    window.resize(200, 150);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QRgb background = window.palette().window().color().rgb();
    QTRY_VERIFY_WITH_TIMEOUT(showsOnlyBackground(screenOf(window), background), TimeoutMs);

    showAndPlayAllInto(port, window);
    if (QTest::currentTestFailed())
        return;
    stopAndClose(port);
    QTRY_VERIFY_WITH_TIMEOUT(showsOnlyBackground(screenOf(window), background), TimeoutMs);
}

// A window that covered the picture and went shows the picture again, not
// what Qt last painted there itself, also when no new picture comes.
void TestRendalaOnScreen::uncoveredWindowShowsTheLastPictureAgain()
{
    const int port = 21;
    QWidget window;
    window.resize(200, 150);
    window.move(100, 100);
    showAndPlayAllInto(port, window);
    if (QTest::currentTestFailed())
        return;
    const QImage before = screenOf(window);

    QWidget cover;
    fillWith(&cover, Qt::magenta);
    cover.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    cover.setGeometry(QRect(window.mapToGlobal(QPoint(0, 0)), window.size()));
    cover.show();
    QVERIFY(QTest::qWaitForWindowExposed(&cover));
    QTRY_COMPARE_WITH_TIMEOUT(screenOf(window).pixel(10, 10), QColor(Qt::magenta).rgb(), TimeoutMs);
    cover.hide();

    QTRY_COMPARE_WITH_TIMEOUT(differingPixels(screenOf(window), before), 0, TimeoutMs);
    stopAndClose(port);
}

// A child widget lies over the picture in the same X window: the picture
// must not be put over it.
void TestRendalaOnScreen::childWidgetStaysOverThePicture()
{
    const int port = 22;
    QWidget window;
    window.resize(200, 150);
    auto *child = new QWidget(&window);
    fillWith(child, Qt::magenta);
    child->setGeometry(0, 0, 30, 30);
    showAndPlayAllInto(port, window);
    if (QTest::currentTestFailed())
        return;
    const QImage screen = screenOf(window);
    QCOMPARE(screen.pixel(5, 5), QColor(Qt::magenta).rgb());
    QCOMPARE(screen.pixel(25, 25), QColor(Qt::magenta).rgb());
    stopAndClose(port);
}

// A native window made anew (a re-parent, a window turned top-level and
// back) has another X window than the handle the port plays into: the
// pictures follow the widget into it.
void TestRendalaOnScreen::picturesFollowANativeWindowMadeAnew()
{
    const int port = 23;
    QWidget window;
    window.resize(260, 200);
    auto *video = new QWidget(&window);
    video->setGeometry(20, 20, 200, 150);
    video->winId();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    showAndPlayAllInto(port, *video);
    if (QTest::currentTestFailed())
        return;
    const WId played = video->winId();
    QWindow *native = video->windowHandle();
    native->destroy();
    native->create();
    native->setVisible(true);
    QVERIFY(video->winId() != played);
    QVERIFY(QTest::qWaitForWindowExposed(video));

    std::atomic<int> decoded {0};
    QVERIFY(RENDALA_SetDecodeCallBack(port, countDecoded, &decoded));
    QVERIFY(RENDALA_InputData(port, reinterpret_cast<const uint8_t *>(m_stream.constData()), int(m_stream.size())));
    QTRY_COMPARE_WITH_TIMEOUT(decoded.load(), Pictures, TimeoutMs);
    QVERIFY(RENDALA_SetDecodeCallBack(port, nullptr, nullptr));
    const QRgb background = video->palette().window().color().rgb();
    QTRY_VERIFY_WITH_TIMEOUT(differingPixels(screenOf(*video), paintedByQt(*video)) == 0, TimeoutMs);
    const QImage screen = screenOf(*video);
    QVERIFY(!showsOnlyBackground(screen.copy(0, screen.height() / 2, screen.width(), screen.height() / 2), background));
    stopAndClose(port);
}

// The stream again into a window already playing it; the screen shows its
// last picture as Qt paints it.
void TestRendalaOnScreen::playAllAgainInto(int port, QWidget &widget)
{
    std::atomic<int> decoded {0};
    QVERIFY(RENDALA_SetDecodeCallBack(port, countDecoded, &decoded));
    QVERIFY(RENDALA_InputData(port, reinterpret_cast<const uint8_t *>(m_stream.constData()), int(m_stream.size())));
    QTRY_COMPARE_WITH_TIMEOUT(decoded.load(), Pictures, TimeoutMs);
    QVERIFY(RENDALA_SetDecodeCallBack(port, nullptr, nullptr));
    QTRY_VERIFY_WITH_TIMEOUT(differingPixels(screenOf(widget), paintedByQt(widget)) == 0, TimeoutMs);
}

void TestRendalaOnScreen::resizedWindowShowsPicturesOfItsNewSize_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("larger") << QSize(260, 190);
    QTest::newRow("smaller, odd width") << QSize(151, 113);
}

// The port scales into pictures made for the window's size: after a resize
// the whole window shows the picture at the new size, nothing of the old
// size's pictures, and again after a second stream at that size.
void TestRendalaOnScreen::resizedWindowShowsPicturesOfItsNewSize()
{
    QFETCH(QSize, size);
    const int port = 24;
    QWidget window;
    window.resize(200, 150);
    showAndPlayAllInto(port, window);
    if (QTest::currentTestFailed())
        return;
    window.resize(size);
    QTRY_COMPARE_WITH_TIMEOUT(window.size(), size, TimeoutMs);
    for (int round = 0; round < 2 && !QTest::currentTestFailed(); ++round)
        playAllAgainInto(port, window);
    if (QTest::currentTestFailed())
        return;
    const QImage screen = screenOf(window);
    const QRgb background = window.palette().window().color().rgb();
    QVERIFY(!showsOnlyBackground(screen.copy(0, screen.height() / 2, screen.width(), screen.height() / 2), background));
    stopAndClose(port);
}

QTEST_MAIN(TestRendalaOnScreen)
#include "TestRendalaOnScreen.moc"
