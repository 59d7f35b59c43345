// The side bar and the fancy tab bar: their collapse state machines, the fade
// (driven by setting the animation's time, not by waiting) and what they paint.
#include "CFancyTabBar.h"
#include "CColorControlWidget.h"
#include "CPtzCtrlPanel.h"
#include "LiveViewTestSupport.h"
#include "SideBar.h"

#include <QAction>
#include <QCursor>
#include <QImage>
#include <QPropertyAnimation>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>

using namespace LiveViewTest;

namespace {

QImage paintOf(QWidget *widget)
{
    QImage image(widget->size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    widget->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

void sendPlain(QWidget *widget, QEvent::Type type)
{
    QEvent event(type);
    QApplication::sendEvent(widget, &event);
}

void moveOver(QWidget *widget)
{
    move(widget, QPoint(5, widget->height() / 2), Qt::NoButton);
}

// Highest alpha in the arrow strip's picture area.
int arrowAlpha(const QImage &image)
{
    int best = 0;
    for (int y = image.height() / 2; y < qMin(image.height(), image.height() / 2 + 16); ++y)
        for (int x = 0; x < image.width(); ++x)
            best = qMax(best, qAlpha(image.pixel(x, y)));
    return best;
}

} // namespace

class TestLiveViewSideBars : public QObject
{
    Q_OBJECT
private slots:
    void fancyTabBarStartsCollapsedWithArrow();
    void fancyTabBarExpandsAndFadesBack();
    void fancyTabBarMoveDuringFadeStopsIt();
    void fancyTabBarPinnedIgnoresLeave();
    void fancyTabBarDocksInsideAnchor_data();
    void fancyTabBarDocksInsideAnchor();
    void fancyTabBarPinnedStaysAWindow_data();
    void fancyTabBarPinnedStaysAWindow();

    void sideBarSizeHints();
    void sideBarFadesAndCollapses();
    void sideBarItemsByPosition();
    void sideBarLeavingRightStopsPainting();
    void sideBarPanelsFollowItems();
};

void TestLiveViewSideBars::fancyTabBarStartsCollapsedWithArrow()
{
    CFancyTabBar bar(nullptr);
    QVERIFY(bar.isCollapsed());
    QCOMPARE(bar.size(), QSize(12, 200));
    QCOMPARE(bar.fader(), 1.0f);
    QCOMPARE(arrowAlpha(paintOf(&bar)), 255);
}

void TestLiveViewSideBars::fancyTabBarExpandsAndFadesBack()
{
    QWidget anchor;
    anchor.resize(400, 300);
    CFancyTabBar bar(nullptr);
    bar.setAnchorWidget(&anchor);
    QCOMPARE(bar.parentWidget(), &anchor);
    QCOMPARE(bar.pos(), QPoint(388, 50));

    QSignalSpy entered(&bar, &CFancyTabBar::mouseEnter);
    moveOver(&bar);
    QCOMPARE(entered.count(), 1);
    QVERIFY(!bar.isCollapsed());
    QCOMPARE(bar.size(), QSize(80, 200));
    QCOMPARE(bar.pos(), QPoint(320, 50));
    QCOMPARE(qAlpha(paintOf(&bar).pixel(40, 100)), 80);
    QVERIFY(qAbs(qRed(paintOf(&bar).pixel(40, 100)) - 100) <= 2); // premultiplied rounding

    sendPlain(&bar, QEvent::Leave);
    QCOMPARE(bar.fadeAnimation()->state(), QAbstractAnimation::Running);
    bar.fadeAnimation()->setCurrentTime(500);
    QVERIFY(qAbs(bar.fader() - 0.5f) < 0.01f);
    QVERIFY(!bar.isCollapsed());
    // The grey fades twice: alpha 40 under opacity 0.5.
    QVERIFY(qAbs(qAlpha(paintOf(&bar).pixel(40, 100)) - 20) <= 1);

    bar.fadeAnimation()->setCurrentTime(1000);
    QVERIFY(bar.isCollapsed());
    QCOMPARE(bar.size(), QSize(12, 200));
    QCOMPARE(bar.fader(), 1.0f);
    QCOMPARE(bar.pos(), QPoint(388, 50));
    QCOMPARE(arrowAlpha(paintOf(&bar)), 255);
}

void TestLiveViewSideBars::fancyTabBarMoveDuringFadeStopsIt()
{
    CFancyTabBar bar(nullptr);
    moveOver(&bar);
    sendPlain(&bar, QEvent::Leave);
    bar.fadeAnimation()->setCurrentTime(700);
    moveOver(&bar);
    QCOMPARE(bar.fadeAnimation()->state(), QAbstractAnimation::Stopped);
    QCOMPARE(bar.fader(), 1.0f);
    QVERIFY(!bar.isCollapsed());
    QCOMPARE(bar.width(), 80);
}

void TestLiveViewSideBars::fancyTabBarPinnedIgnoresLeave()
{
    CFancyTabBar bar(nullptr);
    bar.setPinned(true);
    QVERIFY(!bar.isCollapsed()); // the flag is still set
    moveOver(&bar);
    sendPlain(&bar, QEvent::Leave);
    QCOMPARE(bar.fadeAnimation()->state(), QAbstractAnimation::Stopped);
    bar.setCollapsed(true, false);
    QVERIFY(!bar.isCollapsed());
    QCOMPARE(bar.width(), 80);
}

void TestLiveViewSideBars::fancyTabBarDocksInsideAnchor_data()
{
    QTest::addColumn<QSize>("anchorSize");
    QTest::addColumn<QPoint>("expected");
    QTest::newRow("wide and high") << QSize(300, 400) << QPoint(288, 100);
    QTest::newRow("narrow") << QSize(8, 400) << QPoint(0, 100);
    QTest::newRow("low") << QSize(300, 150) << QPoint(288, 0);
    QTest::newRow("odd height rounds down") << QSize(300, 301) << QPoint(288, 50);
}

void TestLiveViewSideBars::fancyTabBarDocksInsideAnchor()
{
    QFETCH(QSize, anchorSize);
    QFETCH(QPoint, expected);
    QWidget anchor;
    anchor.resize(anchorSize);
    CFancyTabBar bar(nullptr);
    bar.setAnchorWidget(&anchor);
    QCOMPARE(bar.pos(), expected);
}

void TestLiveViewSideBars::fancyTabBarPinnedStaysAWindow_data()
{
    QTest::addColumn<QSize>("anchorSize");
    QTest::addColumn<QPoint>("corner");
    QTest::addColumn<QPoint>("docked");
    // The anchor's window stands at (100, 50) on the screen.
    QTest::newRow("wide and high") << QSize(300, 400) << QPoint(399, 50) << QPoint(320, 150);
    QTest::newRow("narrow") << QSize(8, 400) << QPoint(107, 50) << QPoint(100, 150);
    QTest::newRow("low") << QSize(300, 150) << QPoint(399, 50) << QPoint(320, 50);
}

// A pinned handle keeps its own window: first at the anchor's top-right
// corner, then, with the next expand, at its right edge, vertically centred.
void TestLiveViewSideBars::fancyTabBarPinnedStaysAWindow()
{
    QFETCH(QSize, anchorSize);
    QFETCH(QPoint, corner);
    QFETCH(QPoint, docked);
    QWidget anchor;
    anchor.setGeometry(QRect(QPoint(100, 50), anchorSize));
    CFancyTabBar bar(nullptr);
    bar.setPinned(true);
    bar.setAnchorWidget(&anchor);
    QVERIFY(bar.isWindow());
    QVERIFY(!bar.parentWidget());
    QCOMPARE(bar.pos(), corner);
    bar.setCollapsed(false, false);
    QVERIFY(bar.isWindow());
    QCOMPARE(bar.pos(), docked);
}

void TestLiveViewSideBars::sideBarSizeHints()
{
    QWidget host;
    SideBar bar(&host);
    QCOMPARE(bar.items().size(), 2);
    QCOMPARE(bar.items().at(0)->text(), QStringLiteral("PTZ"));
    QCOMPARE(bar.items().at(1)->text(), QStringLiteral("VideoColor"));
    QVERIFY(bar.items().at(0)->isCheckable());
    QCOMPARE(bar.sizeHint(), QSize(12, 120));

    QWidget lowAnchor(&host);
    lowAnchor.resize(200, 100);
    bar.setAnchor(&lowAnchor);
    QCOMPARE(bar.sizeHint(), QSize(12, 100));

    bar.setLockedOpen(true);
    QVERIFY(!bar.isCollapsed());
    QCOMPARE(bar.sizeHint(), QSize(40, 120));
    bar.addAction(QStringLiteral("Third"), QIcon());
    QCOMPARE(bar.sizeHint(), QSize(40, 180));
}

void TestLiveViewSideBars::sideBarFadesAndCollapses()
{
    QWidget anchor;
    anchor.resize(300, 400);
    SideBar bar(&anchor);
    bar.setAnchor(&anchor);
    QVERIFY(bar.isCollapsed());

    moveOver(&bar);
    QVERIFY(!bar.isCollapsed());
    QCOMPARE(bar.size(), QSize(40, 120));
    QCOMPARE(bar.pos(), QPoint(260, 140));

    sendPlain(&bar, QEvent::Leave);
    QVERIFY(!bar.isCollapsed());
    bar.fadeAnimation()->setCurrentTime(500);
    QVERIFY(qAbs(bar.fader() - 0.5f) < 0.01f);
    QVERIFY(!bar.isCollapsed());
    bar.fadeAnimation()->setCurrentTime(1000);
    QVERIFY(bar.isCollapsed());
    QCOMPARE(bar.fader(), 1.0f);
    QCOMPARE(bar.size(), QSize(12, 120));
    QCOMPARE(bar.pos(), QPoint(288, 140));

    // Locked open never collapses.
    bar.setLockedOpen(true);
    moveOver(&bar);
    sendPlain(&bar, QEvent::Leave);
    QCOMPARE(bar.fadeAnimation()->state(), QAbstractAnimation::Stopped);
    QVERIFY(!bar.isCollapsed());
}

void TestLiveViewSideBars::sideBarItemsByPosition()
{
    QWidget host;
    SideBar bar(&host);
    bar.setLockedOpen(true);
    bar.resize(40, 200);
    // Items are centred: top = 100 - 60 = 40; PTZ 40..99, VideoColor 100..159.
    QCOMPARE(bar.actionAt(QPoint(5, 39)), nullptr);
    QCOMPARE(bar.actionAt(QPoint(5, 40)), bar.items().at(0));
    QCOMPARE(bar.actionAt(QPoint(5, 159)), bar.items().at(1));
    QCOMPARE(bar.actionAt(QPoint(5, 160)), nullptr);

    QSignalSpy pressed(&bar, &SideBar::itemPressed);
    QSignalSpy clicked(&bar, &SideBar::itemClicked);
    press(&bar, QPoint(5, 10));
    release(&bar, QPoint(5, 10));
    QCOMPARE(pressed.count(), 0);
    QCOMPARE(clicked.count(), 0);

    QAction *third = bar.addAction(QStringLiteral("Third"), QIcon());
    bar.resize(40, 180);
    press(&bar, QPoint(5, 150));
    QVERIFY(third->isChecked());
    release(&bar, QPoint(5, 150));
    QCOMPARE(pressed.count(), 1);
    QCOMPARE(pressed.at(0).at(0).value<QAction *>(), third);
    QCOMPARE(clicked.at(0).at(0).value<QAction *>(), third);

    // A checked item is painted dark over the grey, an unchecked one stays grey.
    const QImage image = paintOf(&bar);
    QVERIFY(QColor(image.pixel(20, 145)).red() < 50);
    QVERIFY(qAbs(QColor(image.pixel(20, 30)).red() - 125) <= 2);
}

void TestLiveViewSideBars::sideBarLeavingRightStopsPainting()
{
    QWidget anchor;
    anchor.resize(300, 400);
    anchor.show();
    SideBar bar(&anchor);
    bar.setAnchor(&anchor);
    bar.show();
    moveOver(&bar);

    QCursor::setPos(bar.mapToGlobal(QPoint(-20, 10)));
    sendPlain(&bar, QEvent::Leave);
    QVERIFY(bar.isPaintingOn());

    moveOver(&bar);
    QCursor::setPos(bar.mapToGlobal(QPoint(bar.width() + 5, 10)));
    if (QCursor::pos() != bar.mapToGlobal(QPoint(bar.width() + 5, 10)))
        QSKIP("this platform cannot place the cursor");
    sendPlain(&bar, QEvent::Leave);
    QVERIFY(!bar.isPaintingOn());
    QCOMPARE(qAlpha(paintOf(&bar).pixel(20, 60)), 0);
    sendPlain(&bar, QEvent::Enter);
    QVERIFY(bar.isPaintingOn());
}

void TestLiveViewSideBars::sideBarPanelsFollowItems()
{
    QWidget anchor;
    anchor.resize(600, 400);
    anchor.show();
    SideBar bar(&anchor);
    bar.setAnchor(&anchor);
    bar.setLockedOpen(true);
    moveOver(&bar);
    CPtzCtrlPanel *ptz = SideBar::ptzPanel();
    QVERIFY(ptz);
    QVERIFY(!ptz->isVisible());

    bar.items().at(0)->setChecked(true);
    QVERIFY(ptz->isVisible());
    const QPoint barTopLeft = bar.mapToGlobal(QPoint(0, 0));
    QCOMPARE(ptz->mapToGlobal(QPoint(ptz->width(), 0)), barTopLeft);

    bar.items().at(1)->setChecked(true);
    QWidget *color = SideBar::colorPanel();
    QVERIFY(color->isVisible());
    QCOMPARE(color->mapToGlobal(QPoint(0, 0)).y(), barTopLeft.y() + 60);

    // Hidden by other means: the item follows.
    ptz->hide();
    QVERIFY(!bar.items().at(0)->isChecked());
    color->hide();
    QVERIFY(!bar.items().at(1)->isChecked());
}

QTEST_MAIN(TestLiveViewSideBars)
#include "TestLiveViewSideBars.moc"
