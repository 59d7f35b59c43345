#include "CDecoderDisplayBox.h"
#include "CDecoderFuncBar.h"
#include "CDigiChannelCfgPanel.h"
#include "CRemoteChannelCfgPanel.h"
#include "SheetDelegate.h"
#include "CDecoderItem.h"
#include "DecoderChannelRecord.h"
#include "DecoderProgram.h"
#include "DecoderTestSupport.h"
#include "EResizeFocus.h"
#include "FancyMessageBox.h"
#include "KitTestSupport.h"
#include "CXmlDecoderPreProgramManager.h"
#include "QTVWall.h"
#include "QTVWallScene.h"
#include "RecordField.h"

#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsSceneMouseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QtTest>

using namespace DecoderTest;

namespace {

void dropOn(QTVWallScene *scene, const QPointF &at, QMimeData *mime)
{
    QGraphicsSceneDragDropEvent event(QEvent::GraphicsSceneDrop);
    event.setScenePos(at);
    event.setMimeData(mime);
    event.setProposedAction(Qt::CopyAction);
    event.setPossibleActions(Qt::CopyAction);
    QCoreApplication::sendEvent(scene, &event);
    delete mime;
}

void mouse(QGraphicsScene *scene, QGraphicsItem *item, QEvent::Type type, const QPointF &at,
           Qt::MouseButton button = Qt::LeftButton)
{
    QGraphicsSceneMouseEvent event(type);
    event.setScenePos(at);
    event.setPos(item->mapFromScene(at));
    event.setButton(button);
    event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::MouseButtons(button));
    scene->sendEvent(item, &event);
}

// A press at from, moves to each point, a release at the last.
void drag(QGraphicsScene *scene, CDecoderItem *item, const QPointF &from, const QList<QPointF> &path)
{
    mouse(scene, item, QEvent::GraphicsSceneMousePress, from);
    for (const QPointF &point : path)
        mouse(scene, item, QEvent::GraphicsSceneMouseMove, point);
    mouse(scene, item, QEvent::GraphicsSceneMouseRelease, path.isEmpty() ? from : path.last());
}

} // namespace

// The TV wall and its rectangles: drops of tree items, moving and resizing
// within the wall's limits, the colours of connection changes, and the label
// of a decoder output whose source index points nowhere.
class TestDecoderWall : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void dropsWithModelData_data();
    void dropsWithModelData();
    void loadRemoveAndColours();
    void decoderNamedTwiceInTheFile();
    void wallViewHandsDropsToTheScene();
    void handlePositions();
    void resizedFaceTable_data();
    void resizedFaceTable();
    void wallLimits_data();
    void wallLimits();
    void draggingWritesTheWindow_data();
    void draggingWritesTheWindow();
    void viewStateDoesNotDrag();
    void digitalLabels_data();
    void digitalLabels();
    void formsThatChangeNothing();

private:
    TestAppDir m_app;
    QTVWallScene *m_scene = nullptr;
    DecoderProgram *m_program = nullptr;
};

void TestDecoderWall::initTestCase()
{
    QVERIFY(KitTest::loadShippedSkin(m_app));
}

void TestDecoderWall::init()
{
    m_scene = new QTVWallScene(nullptr);
    m_scene->setSceneRect(0, 0, 2000, 1000);
    m_program = new DecoderProgram;
    m_program->name = QStringLiteral("Hall");
    m_scene->loadProgram(m_program);
    FancyMessageBox::Instance()->setText(QString());
}

void TestDecoderWall::cleanup()
{
    m_scene->clear();
    delete m_scene;
    delete m_program;
}

void TestDecoderWall::dropsWithModelData_data()
{
    QTest::addColumn<bool>("editing");
    QTest::addColumn<QList<Roles>>("items");
    QTest::addColumn<QList<int>>("placed");
    QTest::addColumn<QString>("toast");
    QTest::newRow("one decoder") << true << QList<Roles>{decoderItem(7, "D7")} << QList<int>{7} << "";
    QTest::newRow("two decoders") << true << QList<Roles>{decoderItem(7, "D7"), decoderItem(8, "D8")}
                                  << QList<int>{7, 8} << "";
    QTest::newRow("not editing") << false << QList<Roles>{decoderItem(7, "D7")} << QList<int>{} << "Not Edit Status!";
    QTest::newRow("a camera") << true << QList<Roles>{cameraItem(3, "Cam")} << QList<int>{} << "";
    QTest::newRow("a decoder of another tree")
        << true << QList<Roles>{decoderItem(7, "D7", Model_DeviceTree)} << QList<int>{} << "";
    QTest::newRow("a camera after a decoder: the decoder stays")
        << true << QList<Roles>{decoderItem(7, "D7"), cameraItem(3, "Cam")} << QList<int>{7} << "";
    QTest::newRow("the same decoder twice") << true << QList<Roles>{decoderItem(7, "D7"), decoderItem(7, "D7")}
                                            << QList<int>{7} << "";
}

void TestDecoderWall::dropsWithModelData()
{
    QFETCH(bool, editing);
    QFETCH(QList<Roles>, items);
    QFETCH(QList<int>, placed);
    QFETCH(QString, toast);
    m_scene->setEditStatus(editing);
    dropOn(m_scene, QPointF(300.7, 120.2), modelDrag(items));
    QList<int> ids;
    for (long id : m_scene->decoderItems().keys())
        ids.append(int(id));
    QCOMPARE(ids, placed);
    QCOMPARE(m_program->windows.size(), placed.size());
    for (const DecoderWindow *window : m_program->windows) {
        QCOMPARE(window->rect, QRect(QPoint(300, 120), QPoint(399, 199)));
        QCOMPARE(window->name, QStringLiteral("D%1").arg(window->deviceId));
        CDecoderItem *item = m_scene->itemOf(window->deviceId);
        QCOMPARE(item->pos(), QPointF(300, 120));
        QCOMPARE(item->boundingRect(), QRectF(0, 0, 100, 80));
        QVERIFY(item->isEditable());
    }
    QCOMPARE(FancyMessageBox::Instance()->text(), toast);
    // A decoder already on the wall is refused by a second drop.
    if (!placed.isEmpty()) {
        dropOn(m_scene, QPointF(600, 600), modelDrag({decoderItem(placed.first(), "again")}));
        QCOMPARE(m_program->windows.size(), placed.size());
    }
}

void TestDecoderWall::loadRemoveAndColours()
{
    auto *scheme = new DecoderProgram;
    for (int id : {4, 5, 6}) {
        auto *window = new DecoderWindow;
        window->deviceId = id;
        window->name = QStringLiteral("D%1").arg(id);
        window->rect = QRect(id * 200, 100, 150, 120);
        scheme->windows.append(window);
    }
    m_scene->loadProgram(scheme);
    QCOMPARE(m_scene->decoderItems().size(), 3);
    CDecoderItem *five = m_scene->itemOf(5);
    QCOMPARE(five->pos(), QPointF(1000, 100));
    QCOMPARE(five->itemWidth(), 150.0);
    QCOMPARE(five->statusColor(), CDecoderItem::ConnectedColor);
    QVERIFY(!five->isEditable());
    m_scene->onDeviceDisconnect(5);
    QCOMPARE(five->statusColor(), qRgb(127, 127, 127));
    m_scene->onDeviceConnect(5);
    QCOMPARE(five->statusColor(), qRgb(49, 135, 194));

    QSignalSpy doubles(m_scene, &QTVWallScene::doubleClicked);
    QSignalSpy rights(m_scene, &QTVWallScene::rightClicked);
    mouse(m_scene, five, QEvent::GraphicsSceneMousePress, QPointF(1050, 150), Qt::RightButton);
    mouse(m_scene, five, QEvent::GraphicsSceneMouseRelease, QPointF(1050, 150), Qt::RightButton);
    QCOMPARE(rights.size(), 1);
    QCOMPARE(rights.first().first().value<long>(), 5L);
    mouse(m_scene, five, QEvent::GraphicsSceneMouseDoubleClick, QPointF(1050, 150));
    QCOMPARE(doubles.size(), 1);

    QVERIFY(m_scene->removeWindow(5));
    QVERIFY(!m_scene->removeWindow(5));
    QCOMPARE(scheme->windows.size(), 2);
    QCOMPARE(m_scene->items().size(), 2 * 9);  // two rectangles with their eight handles each
    m_scene->clear();
    QVERIFY(m_scene->items().isEmpty());
    m_scene->setEditStatus(true);
    dropOn(m_scene, QPointF(10, 10), modelDrag({decoderItem(9, "D9")}));
    QVERIFY(m_scene->decoderItems().isEmpty());  // no scheme after clear
    delete scheme;
}

// A schemes file naming one decoder twice in a scheme gives the wall one
// rectangle for it, and removing the decoder leaves no rectangle behind
// whose window has gone with it.
void TestDecoderWall::decoderNamedTwiceInTheFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("DecoderXml.xml");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<PPRPROGRAM><PROGRAM id=\"1\" name=\"Hall\" used=\"1\">"
               "<WND devID=\"5\" name=\"D5\" left=\"0\" top=\"0\" right=\"99\" bottom=\"79\"/>"
               "<WND devID=\"5\" name=\"D5 again\" left=\"300\" top=\"0\" right=\"399\" bottom=\"79\"/>"
               "<WND devID=\"6\" name=\"D6\" left=\"600\" top=\"0\" right=\"699\" bottom=\"79\"/>"
               "</PROGRAM><GLOBAL index=\"2\"/></PPRPROGRAM>");
    file.close();
    CXmlDecoderPreProgramManager manager;
    QCOMPARE(manager.loadFile(path), 0);
    m_scene->loadProgram(manager.findProgramById(1));
    QVERIFY(m_scene->removeWindow(5));
    QStringList left;
    for (QGraphicsItem *item : m_scene->items())
        if (item->type() == CDecoderItem::Type)
            left << static_cast<CDecoderItem *>(item)->window()->name;
    QCOMPARE(left, QStringList{"D6"});
    // Loaded again, the decoder's first rectangle is the one on the wall.
    m_scene->clear();
    QCOMPARE(manager.loadFile(path), 0);
    m_scene->loadProgram(manager.findProgramById(1));
    QCOMPARE(m_scene->decoderItems().keys(), (QList<long>{5, 6}));
    QCOMPARE(m_scene->itemOf(5)->pos(), QPointF(0, 0));
    m_scene->clear();
}

// The wall's own view passes a drop the standard way, so the scene places
// a decoder dragged from the Decoder tree at the drop point.
void TestDecoderWall::wallViewHandsDropsToTheScene()
{
    QTVWall view;
    view.setScene(m_scene);
    view.resize(600, 400);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    m_scene->setEditStatus(true);
    std::unique_ptr<QMimeData> mime(modelDrag({decoderItem(7, "D7")}));
    const QPoint at(150, 90);
    QDragEnterEvent enter(at, Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view.viewport(), &enter);
    QDragMoveEvent move(at, Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view.viewport(), &move);
    QDropEvent drop(QPointF(at), Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view.viewport(), &drop);
    CDecoderItem *placed = m_scene->itemOf(7);
    QVERIFY(placed);
    const QPointF scenePoint = view.mapToScene(at);
    QCOMPARE(placed->pos(), QPointF(int(scenePoint.x()), int(scenePoint.y())));
    QCOMPARE(m_program->windows.size(), 1);
    QCOMPARE(m_program->windows.first()->name, QString("D7"));
}

void TestDecoderWall::handlePositions()
{
    CDecoderItem item;
    const QList<QPointF> expected = {{46, 7}, {87, 7}, {87, 36}, {87, 67}, {46, 67}, {7, 67}, {7, 36}, {7, 7}};
    item.setEditable(true);
    item.setSelected(true);  // not on a scene: positions come from the first show
    for (EResizeFocus *handle : item.handles())
        handle->updatePosition(item.itemWidth(), item.itemHeight());
    for (int i = 0; i < 8; ++i) {
        QCOMPARE(item.handles().at(i)->pos(), expected.at(i));
        QCOMPARE(item.handles().at(i)->rect(), QRectF(0, 0, 6, 6));
    }
    QCOMPARE(item.type(), 65636);
    QCOMPARE(item.handles().first()->type(), 65537);
}

void TestDecoderWall::resizedFaceTable_data()
{
    QTest::addColumn<int>("handle");
    QTest::addColumn<QPointF>("offset");
    QTest::addColumn<QRectF>("face");
    const QPointF d(10, 5);
    QTest::newRow("0 top middle") << 0 << d << QRectF(6, 11, 88, 63);
    QTest::newRow("1 top right") << 1 << d << QRectF(6, 11, 98, 63);
    QTest::newRow("2 right middle") << 2 << d << QRectF(6, 6, 98, 68);
    QTest::newRow("3 bottom right") << 3 << d << QRectF(6, 6, 98, 73);
    QTest::newRow("4 bottom middle") << 4 << d << QRectF(6, 6, 88, 73);
    QTest::newRow("5 bottom left") << 5 << d << QRectF(16, 6, 78, 73);
    QTest::newRow("6 left middle") << 6 << d << QRectF(16, 6, 78, 68);
    QTest::newRow("7 top left") << 7 << d << QRectF(16, 11, 78, 63);
    QTest::newRow("19 wide is refused") << 7 << QPointF(69, 0) << QRectF();
    QTest::newRow("20 wide is taken") << 7 << QPointF(68, 0) << QRectF(74, 6, 20, 68);
    QTest::newRow("19 high is refused") << 4 << QPointF(0, -49) << QRectF();
}

void TestDecoderWall::resizedFaceTable()
{
    QFETCH(int, handle);
    QFETCH(QPointF, offset);
    QFETCH(QRectF, face);
    QCOMPARE(CDecoderItem::resizedFace(handle, QRectF(6, 6, 88, 68), offset), face);
}

void TestDecoderWall::wallLimits_data()
{
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<bool>("outside");
    QTest::newRow("inside") << QRectF(0, 0, 100, 80) << false;
    QTest::newRow("touching the far corner") << QRectF(1900, 920, 100, 80) << false;
    QTest::newRow("left of 0") << QRectF(-1, 10, 100, 80) << true;
    QTest::newRow("above 0") << QRectF(10, -1, 100, 80) << true;
    QTest::newRow("past 2000") << QRectF(1901, 10, 100, 80) << true;
    QTest::newRow("past 1000") << QRectF(10, 921, 100, 80) << true;
    QTest::newRow("rounded back inside") << QRectF(-0.4, 10, 100, 80) << false;
}

void TestDecoderWall::wallLimits()
{
    QFETCH(QRectF, rect);
    QFETCH(bool, outside);
    QCOMPARE(CDecoderItem::isOutsideWall(rect), outside);
}

// Drags on a 100 x 80 rectangle at (300, 120), released where the path ends.
void TestDecoderWall::draggingWritesTheWindow_data()
{
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QList<QPointF>>("path");
    QTest::addColumn<QRect>("rect");
    QTest::newRow("move") << QPointF(350, 160) << QList<QPointF>{{360, 170}, {400, 200}} << QRect(350, 160, 100, 80);
    QTest::newRow("bottom right handle +50 +30")
        << QPointF(390, 190) << QList<QPointF>{{420, 200}, {440, 220}} << QRect(300, 120, 150, 110);
    QTest::newRow("top left handle too far keeps the last shape")
        << QPointF(310, 130) << QList<QPointF>{{350, 130}, {380, 130}} << QRect(340, 120, 60, 80);
    QTest::newRow("moved past the right edge stops there")
        << QPointF(350, 160) << QList<QPointF>{{1850, 160}, {2000, 160}} << QRect(1800, 120, 100, 80);
    QTest::newRow("a press without a move changes nothing") << QPointF(350, 160) << QList<QPointF>{}
                                                            << QRect(300, 120, 100, 80);
}

void TestDecoderWall::draggingWritesTheWindow()
{
    QFETCH(QPointF, from);
    QFETCH(QList<QPointF>, path);
    QFETCH(QRect, rect);
    m_scene->setEditStatus(true);
    dropOn(m_scene, QPointF(300, 120), modelDrag({decoderItem(7, "D7")}));
    CDecoderItem *item = m_scene->itemOf(7);
    item->setSelected(true);
    drag(m_scene, item, from, path);
    QCOMPARE(m_program->windows.first()->rect, rect);
    QCOMPARE(item->pos(), QPointF(rect.topLeft()));
    QCOMPARE(item->itemWidth(), double(rect.width()));
    QCOMPARE(item->childItems().size(), 8);  // the ghost is gone
}

void TestDecoderWall::viewStateDoesNotDrag()
{
    m_scene->setEditStatus(true);
    dropOn(m_scene, QPointF(300, 120), modelDrag({decoderItem(7, "D7")}));
    CDecoderItem *item = m_scene->itemOf(7);
    item->setSelected(true);
    QVERIFY(item->handles().first()->isVisible());
    m_scene->setEditStatus(false);
    QVERIFY(!item->handles().first()->isVisible());
    drag(m_scene, item, QPointF(350, 160), {{500, 500}});
    QCOMPARE(m_program->windows.first()->rect, QRect(300, 120, 100, 80));
}

void TestDecoderWall::digitalLabels_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("linkMode");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("label");
    QTest::newRow("source 1") << true << 0 << 1 << "127.0.0.9" << "127.0.0.9:3";
    QTest::newRow("no source chosen") << true << 0 << 0 << "127.0.0.9" << "Not Configured";
    QTest::newRow("empty address") << true << 0 << 1 << "" << "Not Configured";
    QTest::newRow("index 32 is the last source") << true << 0 << 32 << "127.0.0.9" << "127.0.0.9:3";
    QTest::newRow("index 33 points past the table") << true << 0 << 33 << "127.0.0.9" << "Not Configured";
    QTest::newRow("negative index") << true << 0 << -1 << "127.0.0.9" << "Not Configured";
    QTest::newRow("tour") << true << 1 << 2 << "127.0.0.9" << "Tour Configured";
    QTest::newRow("tour without index") << true << 1 << 0 << "" << "UnEnable";
    QTest::newRow("disabled") << false << 0 << 1 << "127.0.0.9" << "UnEnable";
}

void TestDecoderWall::digitalLabels()
{
    QFETCH(bool, enabled);
    QFETCH(int, linkMode);
    QFETCH(int, index);
    QFETCH(QString, address);
    QFETCH(QString, label);
    QByteArray record(DecoderChannelRecord::Size, '\0');
    const int channel = 63;  // the last entry, next to the record's trailer
    const int entry = 296 + 19356 * channel;
    RecordField::setByteAt(record, entry, enabled ? 1 : 0);
    RecordField::setInt32At(record, entry + 4, linkMode);
    RecordField::setInt32At(record, entry + 12, index);
    const int source = entry + 20 + 604 * qBound(0, index - 1, 31);
    RecordField::setTextAt(record, source + 129, 64, address.toUtf8());
    RecordField::setInt32At(record, source + 268, 2);
    QCOMPARE(CDecoderDisplayBox::digitalLabel(record, channel), label);
}

// The tour dialogs, the scheme tool bar and the header-row delegate: forms
// whose controls take input but write nothing.
void TestDecoderWall::formsThatChangeNothing()
{
    CRemoteChannelCfgPanel entry(nullptr);
    entry.show();
    QVERIFY(!entry.protocolCombo()->isVisible());
    QTest::keyClicks(entry.channelEdit(), "40");
    QVERIFY(!entry.channelEdit()->hasAcceptableInput());  // 1 to 32 only
    entry.channelEdit()->clear();
    QTest::keyClicks(entry.channelEdit(), "32");
    QVERIFY(entry.channelEdit()->hasAcceptableInput());
    QTest::keyClicks(entry.portEdit(), "8a0");
    QCOMPARE(entry.portEdit()->text(), QString("80"));
    QTest::keyClick(entry.portEdit(), Qt::Key_Return);
    QVERIFY(entry.isVisible());

    CDigiChannelCfgPanel tour(nullptr);
    tour.show();
    std::unique_ptr<QMimeData> mime(modelDrag({cameraItem(3, "Cam")}));
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(tour.channelList()->viewport(), &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(tour.channelList()->viewport(), &drop);
    QVERIFY(drop.isAccepted());
    QCOMPARE(tour.channelList()->topLevelItemCount(), 0);

    // The bar's three pictures ship with the skin.
    CDecoderFuncBar bar(nullptr);
    for (QToolButton *button : {bar.saveButton(), bar.saveAsButton(), bar.tourPlanButton()})
        QVERIFY(!button->icon().pixmap(QSize(42, 42)).isNull());
    QSignalSpy saved(&bar, &CDecoderFuncBar::saveAsPreProgram);
    bar.saveAsButton()->click();
    QCOMPARE(saved.size(), 1);
    QCOMPARE(bar.minimumSizeHint(), QSize(300, 52));

    QStandardItemModel model;
    auto *header = new QStandardItem(QStringLiteral("Group"));
    header->appendRow(new QStandardItem(QStringLiteral("Child")));
    model.appendRow(header);
    QTreeView view;
    view.setModel(&model);
    SheetDelegate sheet(&view, &view);
    QStyleOptionViewItem option;
    option.initFrom(&view);
    const QModelIndex child = model.index(0, 0, model.index(0, 0));
    QItemDelegate plain;
    QCOMPARE(sheet.sizeHint(option, child), plain.sizeHint(option, child) + QSize(2, 4));
}

QTEST_MAIN(TestDecoderWall)
#include "TestDecoderWall.moc"
