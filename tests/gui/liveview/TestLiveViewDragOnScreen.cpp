// Dragging a channel from the device tree onto a live cell, on a real X
// server with the pointer moved by the X server itself (XTest). A drag ends
// in the drag manager's own event loop, which eats the button release; what
// the tree does with the clicks after that only shows with real pointer
// events, not with events posted to a widget.
#include "CDeviceTree.h"
#include "CDeviceTreeView.h"
#include "CDeviceTreeWidget.h"
#include "CGlobalLogic.h"
#include "CModelManager.h"
#include "CRealPlayWidget.h"
#include "DevsimFixture.h"
#include "LivePageTestSupport.h"
#include "ServerInput.h"
#include "TestAppDir.h"

#include <QtTest>

namespace {

using LivePageTest::cellPlays;

QModelIndex channelItem(const QAbstractItemModel *model, long device, int channel, const QModelIndex &parent = {})
{
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        if (index.data(Role_ItemKind).toInt() == ItemKind_Channel && index.data(Role_Connected).toLongLong() == device
            && index.data(Role_Id).toInt() == channel)
            return index;
        const QModelIndex below = channelItem(model, device, channel, index);
        if (below.isValid())
            return below;
    }
    return {};
}

// Counts the mouse moves with the left button held that reach a widget.
class ButtonMoves : public QObject
{
public:
    int seen = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseMove
            && (static_cast<QMouseEvent *>(event)->buttons() & Qt::LeftButton))
            ++seen;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

class TestLiveViewDragOnScreen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void doubleClickAfterADragOpensInTheNextFreeCell();
    void doubleClickOnceTheDraggedVideoPlays();

private:
    QPoint itemCentre(int channel) const;
    QPoint cellCentre(int index) const;

    TestAppDir m_appDir;
    DevsimFixture m_sim{{"id=cam,channels=4,password=secret"}};
    CGlobalLogic *m_gateway = nullptr;
    CRealPlayWidget *m_page = nullptr;
    CDeviceTreeView *m_tree = nullptr;
    int m_cam = 0;
};

void TestLiveViewDragOnScreen::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QVERIFY2(ServerInput().usable(), "the X server offers no XTest");
    QVERIFY2(m_sim.start(), m_sim.error().c_str());
    QVERIFY(LivePageTest::startLoggedIn(m_appDir));
    m_gateway = CGlobalLogic::Instance();
    m_cam = m_gateway->addDevice(0, 0, QStringLiteral("127.0.0.1"), m_sim.port("cam"), QString(),
                                 QStringLiteral("admin"), QStringLiteral("secret"), QStringLiteral("sim-cam"), 0, 4,
                                 0, 0);
    QVERIFY(m_cam > 0);
    QVERIFY2(QTest::qWaitFor([&] { return m_gateway->getOnlineChannelCount(m_cam) == 4; }, 30000),
             "the camera never came online");

    m_page = new CRealPlayWidget(nullptr, 0);
    m_page->setGeometry(20, 20, 1200, 800);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page));
    m_page->activateWindow();
    m_page->setWindowMode(4);
    m_page->setCurrentWindow(0);
    m_tree = m_page->findChild<CDeviceTreeView *>();
    QVERIFY(m_tree);
    m_tree->expandAll();
    QTRY_VERIFY_WITH_TIMEOUT(itemCentre(3) != QPoint(), 30000);
}

void TestLiveViewDragOnScreen::cleanupTestCase()
{
    if (m_page)
        QVERIFY(LivePageTest::closeAllVideo(m_page));
    delete m_page;
    CModelManager::UnInstance();
    CGlobalLogic::UnInstance();
}

QPoint TestLiveViewDragOnScreen::itemCentre(int channel) const
{
    const QModelIndex index = channelItem(m_tree->model(), m_cam, channel);
    const QRect rect = m_tree->visualRect(index);
    if (!index.isValid() || rect.isEmpty() || !m_tree->viewport()->rect().contains(rect.center()))
        return {};
    return m_tree->viewport()->mapToGlobal(rect.center());
}

QPoint TestLiveViewDragOnScreen::cellCentre(int index) const
{
    CVideoWidget *cell = LivePageTest::cellOf(m_page, index);
    return cell->mapToGlobal(cell->rect().center());
}

void TestLiveViewDragOnScreen::doubleClickAfterADragOpensInTheNextFreeCell()
{
    // Channel 0 dropped on the fourth cell; the first stays current and free.
    // The very next double click, right after the drop while the dropped
    // video is still opening, opens in the first free cell.
    QSignalSpy dropped(m_page->display(), &CDisplayWidget::openVideoByDrag);
    ServerInput pointer;
    pointer.drag(itemCentre(0), cellCentre(3));
    QVERIFY(dropped.wait(30000));
    pointer.doubleClick(itemCentre(1));
    QTRY_VERIFY_WITH_TIMEOUT(cellPlays(m_page, 3, m_cam, 0) && cellPlays(m_page, 0, m_cam, 1), 30000);

    // And the one after it in the next free cell, leaving the dragged video.
    pointer.doubleClick(itemCentre(2));
    QTRY_VERIFY_WITH_TIMEOUT(cellPlays(m_page, 1, m_cam, 2), 30000);
    QVERIFY(cellPlays(m_page, 3, m_cam, 0));
    QVERIFY(cellPlays(m_page, 0, m_cam, 1));
}

// As a hand does it: a press and a first short move that the tree sees
// before the drag begins, the drag, a look at the dropped video, then a
// double click. The first double click after the drag opens its channel.
void TestLiveViewDragOnScreen::doubleClickOnceTheDraggedVideoPlays()
{
    QVERIFY(LivePageTest::closeAllVideo(m_page));
    m_page->setCurrentWindow(0);
    ButtonMoves moves;
    m_tree->viewport()->installEventFilter(&moves);
    ServerInput pointer;
    const QPoint from = itemCentre(2);
    pointer.moveTo(from);
    pointer.press();
    pointer.moveTo(from + QPoint(3, 0));
    pointer.send();
    QTRY_VERIFY_WITH_TIMEOUT(moves.seen > 0, 30000);
    m_tree->viewport()->removeEventFilter(&moves);
    const QPoint to = cellCentre(1);
    for (int step = 1; step <= 12; ++step)
        pointer.moveTo(from + (to - from) * step / 12);
    pointer.release();
    pointer.send();
    QTRY_VERIFY_WITH_TIMEOUT(cellPlays(m_page, 1, m_cam, 2), 30000);
    // The drop made the next cell the current one.
    const int current = m_page->getCurrentWindow() - m_page->windowBase();
    QVERIFY(current != 1);
    pointer.doubleClick(itemCentre(3));
    QTRY_VERIFY_WITH_TIMEOUT(cellPlays(m_page, current, m_cam, 3), 30000);
    QVERIFY(cellPlays(m_page, 1, m_cam, 2));
}

QTEST_MAIN(TestLiveViewDragOnScreen)
#include "TestLiveViewDragOnScreen.moc"
