// The e-map without devices: a page built from a fixture map.xml, labels
// moved, dropped and removed, maps added and refused, the view's zoom and
// move buttons, the thumbnail's geometry, the add-map dialog and the
// alarm reaction's rules. map.xml is judged by xmllint.
#include "CEditMapSources.h"
#include "CDeviceTreeView.h"
#include "CFileChooser.h"
#include "CListWidgetWithDrag.h"
#include "CMapPreviewFrame.h"
#include "CModelManager.h"
#include "CThumbnail.h"
#include "EMapTestSupport.h"
#include "FileSizeLimit.h"

#include <QCheckBox>
#include <QDirIterator>
#include <QDrag>
#include <QFileInfo>
#include <QGraphicsPixmapItem>
#include <QGraphicsRectItem>
#include <QLoggingCategory>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSlider>
#include <QStandardItemModel>
#include <QToolButton>
#include <QWheelEvent>
#include <tinyxml2.h>

using namespace AlarmTest;
using namespace EMapTest;

namespace {
const char *const kFixture = R"(<?xml version="1.0" encoding="UTF-8"?>
<MapInfo>
    <Maps>
        <Map id="1" pos="0:0" name="Ground" image="MAPS/Ground.png">
            <Camera id="7_0" type="1" direction="0" pos="120:-40"/>
            <Camera id="7_1" type="1" direction="0" pos="-35:260"/>
            <AlarmDev id="9_0"/>
            <Camera type="1" direction="0" pos="5:5"/>
            <Map id="2" pos="300:200" name="Stairs" image="MAPS/Stairs.png">
                <Camera id="7_2" type="1" direction="0" pos="40:50"/>
            </Map>
        </Map>
        <Map id="3" pos="0:0" name="Yard" image="MAPS/Yard.jpg"/>
    </Maps>
    <NextMap id="4"/>
</MapInfo>
)";

QStringList filesIn(const QString &folder)
{
    QStringList names = QDir(folder).entryList(QDir::Files, QDir::Name);
    return names;
}

// Every picture anywhere under a folder: a refused name must not have
// placed a copy outside maps/ either.
QStringList picturesUnder(const QString &folder)
{
    QStringList found;
    QDirIterator it(folder, {"*.png", "*.jpg", "*.bmp", "*.xpm", "*.gif"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        found << it.next();
    found.sort();
    return found;
}

QStandardItem *treeItem(const QString &id)
{
    QStandardItemModel *model = CModelManager::Instance()->getModel(Model_EmapTree);
    const QModelIndexList found =
        model->match(model->index(0, 0), Role_Name, id, 1, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : model->itemFromIndex(found.first());
}
} // namespace

class TestEMap : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void sceneAndTreeFollowTheFile_data();
    void sceneAndTreeFollowTheFile();
    void movedLabelIsWrittenBack();
    void subMapAddedThenReloadedKeepsOneLabelPerElement();
    void removalDeletesOnlyCopiesInsideTheMapsFolder_data();
    void removalDeletesOnlyCopiesInsideTheMapsFolder();
    void closeButtonRemovesTheCamera();
    void labelForAnIdAlone();
    void failedWriteKeepsTheOldFile();
    void refusedMapsChangeNothing_data();
    void refusedMapsChangeNothing();
    void newMapsTakeTheNextIds();
    void drops_data();
    void drops();
    void dropOnASubMapAfterADeviceRemoval();
    void channelListDragsItsCurrentItem();
    void zoom_data();
    void zoom();
    void moveButtons_data();
    void moveButtons();
    void thumbnailGeometry();
    void addMapDialog();
    void alarmReaction();
    void channelIdsReadLikeTheCaption_data();
    void channelIdsReadLikeTheCaption();
    void donePutsThePictureUnderTheItems_data();
    void donePutsThePictureUnderTheItems();

private:
    CEMapView *view() const { return m_page->view(); }
    void showMap(const QString &id) { view()->showMap(id); }

    TestAppDir m_app;
    std::unique_ptr<CEMapWidget> m_page;
};

void TestEMap::initTestCase()
{
    QVERIFY(KitTest::loadShippedSkin(m_app));
    QVERIFY(KitTest::applyShippedStyleSheet());
    QVERIFY(login());
    CModelManager::Instance();
}

void TestEMap::init()
{
    QDir(mapsFolder()).removeRecursively();
    QVERIFY(writeMapFile(QString::fromUtf8(kFixture)));
    QVERIFY(writePicture(mapsFolder() + "/Ground.png", QSize(800, 600)));
    QVERIFY(writePicture(mapsFolder() + "/Stairs.png", QSize(400, 300), QColor(220, 230, 240)));
    QVERIFY(writePicture(mapsFolder() + "/Yard.jpg", QSize(600, 400), QColor(210, 235, 200)));
    m_page = std::make_unique<CEMapWidget>(nullptr);
    m_page->resize(1000, 700);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    FancyMessageBox::showMessage(QString());
}

void TestEMap::cleanup()
{
    m_page.reset();
    CFileChooser::setHook({});
}

void TestEMap::sceneAndTreeFollowTheFile_data()
{
    QTest::addColumn<QString>("map");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("treeText");
    QTest::newRow("camera") << "1" << "7_0" << QPoint(120, -40) << ":Channel1" << ":1";
    QTest::newRow("negative x") << "1" << "7_1" << QPoint(-35, 260) << ":Channel2" << ":2";
    QTest::newRow("alarm device without pos") << "1" << "9_0" << QPoint(0, 0) << "new item" << "9_0";
    QTest::newRow("sub-map link") << "1" << "2" << QPoint(300, 200) << "Map:Stairs" << "Stairs";
    QTest::newRow("camera on the sub-map") << "2" << "7_2" << QPoint(40, 50) << ":Channel3" << ":3";
}

// Every element with an id gets one label at its pos and one tree item;
// the element without id is skipped.
void TestEMap::sceneAndTreeFollowTheFile()
{
    QFETCH(QString, map);
    QFETCH(QString, id);
    QFETCH(QPoint, pos);
    QFETCH(QString, caption);
    QFETCH(QString, treeText);
    QCOMPARE(view()->mapIds(), QStringList({"1", "2", "3"}));
    CMapScene *scene = view()->mapScene(map);
    QVERIFY(scene);
    CMapLabelItem *item = label(scene, id);
    QVERIFY(item);
    QCOMPARE(item->pos().toPoint(), pos);
    QCOMPARE(item->caption(), caption);
    QCOMPARE(scene->sceneRect(), QRectF(-500, -500, scene->background()->width() + 1000,
                                        scene->background()->height() + 1000));
    QStandardItem *entry = treeItem(id);
    QVERIFY(entry);
    QCOMPARE(entry->text(), treeText);
    QCOMPARE(entry->parent()->data(Role_Name).toString(), map);
    QCOMPARE(labelIdsOnScene(view()->mapScene("1")), QStringList({"2", "7_0", "7_1", "9_0"}));
}

void TestEMap::movedLabelIsWrittenBack()
{
    showMap("1");
    view()->setEditMode(true);
    CMapLabelItem *camera = label(view()->currentScene(), "7_0");
    const QPoint from = labelPoint(view(), camera);
    dragOnView(view(), from, from + QPoint(50, 30));
    QCOMPARE(camera->pos().toPoint(), QPoint(170, -10));
    view()->editButton()->click();
    QVERIFY(!view()->editMode());
    QVERIFY(wellFormed());
    QCOMPARE(xpath("string(//Camera[@id='7_0']/@pos)"), QStringLiteral("170:-10"));
    // The attribute order of the element is kept.
    QVERIFY(mapFileBytes().contains("<Camera id=\"7_0\" type=\"1\" direction=\"0\" pos=\"170:-10\"/>"));
}

void TestEMap::subMapAddedThenReloadedKeepsOneLabelPerElement()
{
    QVERIFY(writePicture(m_app.file("Attic.png"), QSize(300, 200)));
    showMap("1");
    QStandardItem *ground = treeItem("1");
    m_page->mapTree()->selectIndex(ground->index());
    m_page->onMapAdded("1", m_app.file("Attic.png"), "Attic", QPoint(400, 120));
    QCOMPARE(view()->currentMapId(), QStringLiteral("4"));
    QCOMPARE(labelIdsOnScene(view()->mapScene("1")), QStringList({"2", "4", "7_0", "7_1", "9_0"}));
    QCOMPARE(xpath("string(//Map[@id='1']/Map[@name='Attic']/@pos)"), QStringLiteral("400:120"));
    QCOMPARE(xpath("string(//NextMap/@id)"), QStringLiteral("5"));
    m_page->openMapFile(m_page->mapFilePath());
    QCOMPARE(labelIdsOnScene(view()->mapScene("1")), QStringList({"2", "4", "7_0", "7_1", "9_0"}));
    QCOMPARE(view()->currentMapId(), QStringLiteral("4"));
    // A label of the reloaded scene still writes into the live document.
    view()->showMap("1");
    view()->setEditMode(true);
    CMapLabelItem *camera = label(view()->currentScene(), "7_1");
    dragOnView(view(), labelPoint(view(), camera), labelPoint(view(), camera) + QPoint(-10, 5));
    view()->setEditMode(false);
    QCOMPARE(xpath("string(//Camera[@id='7_1']/@pos)"), QStringLiteral("-45:265"));
}

void TestEMap::removalDeletesOnlyCopiesInsideTheMapsFolder_data()
{
    QTest::addColumn<QString>("removed");
    QTest::addColumn<QStringList>("filesLeft");
    QTest::addColumn<QString>("elementsLeft");
    QTest::addColumn<bool>("outsideKept");
    QTest::newRow("top-level map with its sub-map")
        << "1" << QStringList({"Yard.jpg"}) << "3" << true;
    QTest::newRow("sub-map from its parent") << "2" << QStringList({"Ground.png", "Yard.jpg"}) << "1,3" << true;
    QTest::newRow("camera") << "7_0" << QStringList({"Ground.png", "Stairs.png", "Yard.jpg"}) << "1,2,3" << true;
    QTest::newRow("map naming a file outside") << "3" << QStringList({"Ground.png", "Stairs.png"}) << "1,2" << true;
}

// The tree's Remove: picture copies in maps/ go with their maps; a file
// that an edited map.xml names outside maps/ is never deleted.
void TestEMap::removalDeletesOnlyCopiesInsideTheMapsFolder()
{
    QFETCH(QString, removed);
    QFETCH(QStringList, filesLeft);
    QFETCH(QString, elementsLeft);
    QFETCH(bool, outsideKept);
    const QString outside = m_app.file("keep-me.png");
    QVERIFY(writePicture(outside, QSize(40, 40)));
    if (removed == "3") {
        m_page.reset();
        QString fixture = QString::fromUtf8(kFixture);
        fixture.replace("MAPS/Yard.jpg", mapsFolder() + "/../../../../keep-me.png");
        QVERIFY(writeMapFile(fixture));
        filesLeft << "Yard.jpg";
        m_page = std::make_unique<CEMapWidget>(nullptr);
    }
    QStandardItem *item = treeItem(removed);
    QVERIFY(item);
    m_page->onViewItemLClicked(item->index());
    m_page->onRemove();
    QCOMPARE(filesIn(mapsFolder()), filesLeft);
    QCOMPARE(QFile::exists(outside), outsideKept);
    QVERIFY(wellFormed());
    QStringList ids = xpath("//Map/@id").split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
    for (QString &id : ids)
        id = id.section('"', 1, 1);
    QCOMPARE(ids.join(','), elementsLeft);
    QCOMPARE(xpath(QString("count(//*[@id='%1'])").arg(removed)), QStringLiteral("0"));
    QVERIFY(!treeItem(removed));
}

// The close button is pressed inside the label's own event handler; the
// label goes after it has returned, its element leaves the file.
void TestEMap::closeButtonRemovesTheCamera()
{
    showMap("1");
    view()->setEditMode(true);
    QPointer<CMapLabelItem> camera = label(view()->currentScene(), "7_0");
    const QPoint close = view()->mapFromScene(camera->pos()) + camera->closeRect().center().toPoint();
    sendMouse(view()->viewport(), QEvent::MouseButtonPress, close, Qt::LeftButton, Qt::LeftButton);
    QVERIFY(camera);
    QTRY_VERIFY_WITH_TIMEOUT(!camera, 30000);
    sendMouse(view()->viewport(), QEvent::MouseButtonRelease, close, Qt::LeftButton, Qt::NoButton);
    QVERIFY(!view()->currentScene()->findItem("7_0"));
    QCOMPARE(xpath("count(//Camera[@id='7_0'])"), QStringLiteral("0"));
    QVERIFY(!treeItem("7_0"));
}

// A label made for an id alone shows at its point and answers clicks like
// the others, but the scene's index and the map file do not know it.
void TestEMap::labelForAnIdAlone()
{
    showMap("1");
    CMapScene *scene = view()->currentScene();
    const QByteArray before = mapFileBytes();
    scene->addLabel("12_0", QPoint(30, 40));
    scene->addLabel("12_1", 50, -20);
    QCOMPARE(labelIdsOnScene(scene), QStringList({"12_0", "12_1", "2", "7_0", "7_1", "9_0"}));
    CMapLabelItem *added = nullptr;
    for (QGraphicsItem *item : static_cast<QGraphicsScene *>(scene)->items())
        if (auto *mapLabel = qobject_cast<CMapLabelItem *>(item->toGraphicsObject()); mapLabel && mapLabel->id() == "12_1")
            added = mapLabel;
    QVERIFY(added);
    QCOMPARE(added->pos().toPoint(), QPoint(50, -20));
    QCOMPARE(added->caption(), QStringLiteral("new item"));
    QVERIFY(!added->isEditable());
    QVERIFY(!scene->findItem("12_0") && !scene->findItem("12_1"));
    QSignalSpy clicked(scene, qOverload<QString>(&CMapScene::itemClicked));
    const QPoint at = labelPoint(view(), added);
    sendMouse(view()->viewport(), QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    sendMouse(view()->viewport(), QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(clicked.first().first().toString(), QStringLiteral("12_1"));
    view()->setEditMode(true);
    view()->setEditMode(false);
    QCOMPARE(mapFileBytes(), before);
}

// A write that fails on the disk leaves the previous map.xml whole and
// tells the operator.
void TestEMap::failedWriteKeepsTheOldFile()
{
    showMap("1");
    view()->setEditMode(true);
    CMapLabelItem *camera = label(view()->currentScene(), "7_0");
    dragOnView(view(), labelPoint(view(), camera), labelPoint(view(), camera) + QPoint(20, 20));
    const QByteArray before = mapFileBytes();
    QVERIFY(before.contains("pos=\"140:-20\""));
    {
        FileSizeLimit fullDisk(64); // smaller than any map file
        dragOnView(view(), labelPoint(view(), camera), labelPoint(view(), camera) + QPoint(20, 20));
        view()->setEditMode(false);
    }
    QCOMPARE(toast(), QStringLiteral("Save Fail"));
    QCOMPARE(mapFileBytes(), before);
    QVERIFY(wellFormed());
    QVERIFY(filesIn(QFileInfo(CMapFile::mapFilePath()).path()).filter("map.xml.").isEmpty());
}

void TestEMap::refusedMapsChangeNothing_data()
{
    const QString fileNameError = QStringLiteral("FileName error, can not contain .[ ]%/\\*?<>|");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("toast");
    QTest::newRow("slash") << "up/../../x" << "plan.png" << fileNameError;
    QTest::newRow("backslash") << "a\\b" << "plan.png" << fileNameError;
    QTest::newRow("dot dot") << ".." << "plan.png" << fileNameError;
    QTest::newRow("control character") << QString("a\x01" "b") << "plan.png" << fileNameError;
    QTest::newRow("new line") << "a\nb" << "plan.png" << fileNameError;
    for (const char *c : {".", "[", "]", "%", "*", "?", "<", ">", "|"})
        QTest::newRow(qPrintable(QString("listed %1").arg(c))) << QString("a%1b").arg(c) << "plan.png" << fileNameError;
    QTest::newRow("gif picture") << "Hall" << "plan.gif" << fileNameError;
    QTest::newRow("picture without suffix") << "Hall" << "plan" << fileNameError;
    QTest::newRow("suffix from a dotted folder") << "Hall" << "dir.png/plan" << fileNameError;
    QTest::newRow("missing picture") << "Hall" << "missing.png" << fileNameError;
    QTest::newRow("duplicate name") << "Ground" << "plan.bmp" << "Map name is exist!";
    QTest::newRow("duplicate name, other suffix") << "Yard" << "plan.png" << "Map name is exist!";
    QTest::newRow("copy of another name exists") << "Stairs" << "plan.png" << "File is Exist!";
}

// Refused names and pictures: the toast, and neither maps/ nor map.xml
// changes.
void TestEMap::refusedMapsChangeNothing()
{
    QFETCH(QString, name);
    QFETCH(QString, picture);
    QFETCH(QString, toast);
    QDir(m_app.path()).mkpath("dir.png");
    for (const char *file : {"plan.png", "plan.gif", "plan", "plan.bmp", "plan.jpg", "dir.png/plan"}) {
        QVERIFY(QFile::exists(m_app.file(file)) || writePicture(m_app.file(file), QSize(50, 40))
                || QFile::copy(m_app.file("plan.png"), m_app.file(file)));
    }
    const QByteArray before = mapFileBytes();
    const QStringList files = filesIn(mapsFolder());
    const QStringList pictures = picturesUnder(m_app.path());
    m_page->onMapAdded(QString(), m_app.file(picture), name, QPoint());
    QCOMPARE(AlarmTest::toast(), toast);
    QCOMPARE(mapFileBytes(), before);
    QCOMPARE(filesIn(mapsFolder()), files);
    QCOMPARE(picturesUnder(m_app.path()), pictures);
    QCOMPARE(view()->mapIds(), QStringList({"1", "2", "3"}));
}

// Ids come from NextMap and are never given out again; a new top-level
// map is shown and selected at once.
void TestEMap::newMapsTakeTheNextIds()
{
    QVERIFY(writePicture(m_app.file("Hall.png"), QSize(640, 480)));
    m_page->onMapAdded(m_app.file("Hall.png"), "Hall");
    QCOMPARE(view()->currentMapId(), QStringLiteral("4"));
    QCOMPARE(m_page->mapTree()->currentIndex().data(Qt::DisplayRole).toString(), QStringLiteral("Hall"));
    QVERIFY(QFile::exists(mapsFolder() + "/Hall.png"));
    QVERIFY(wellFormed());
    QCOMPARE(xpath("string(//Maps/Map[@id='4']/@image)"), mapsFolder() + "/Hall.png");
    QVERIFY(mapFileBytes().contains(QString("<Map id=\"4\" pos=\"0:0\" name=\"Hall\" image=\"%1/Hall.png\"/>")
                                        .arg(mapsFolder()).toUtf8()));
    m_page->onViewItemLClicked(treeItem("4")->index());
    m_page->onRemove();
    QVERIFY(!QFile::exists(mapsFolder() + "/Hall.png"));
    m_page->onMapAdded(m_app.file("Hall.png"), "Hall");
    QCOMPARE(xpath("string(//Maps/Map[@name='Hall']/@id)"), QStringLiteral("5"));
    QCOMPARE(xpath("string(//NextMap/@id)"), QStringLiteral("6"));
}

void TestEMap::drops_data()
{
    QTest::addColumn<bool>("editMode");
    QTest::addColumn<QByteArray>("id");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<bool>("placed");
    QTest::newRow("channel in edit mode") << true << QByteArray("12_0") << "" << true;
    QTest::newRow("outside edit mode") << false << QByteArray("12_0")
                                       << "Not edit mode are not allowed to drag and drop the device" << false;
    QTest::newRow("already on this map") << true << QByteArray("7_1") << "Channel has been placed!" << false;
    QTest::newRow("already on a sub-map") << true << QByteArray("7_2") << "Channel has been placed!" << false;
    QTest::newRow("empty id") << true << QByteArray() << "" << false;
    QTest::newRow("path as id") << true << QByteArray("../x") << "" << false;
    QTest::newRow("markup as id") << true << QByteArray("1_2\"/><Map id=\"9") << "" << false;
    QTest::newRow("letters") << true << QByteArray("12_0a") << "" << false;
    QTest::newRow("three parts") << true << QByteArray("1_2_3") << "" << false;
}

void TestEMap::drops()
{
    QFETCH(bool, editMode);
    QFETCH(QByteArray, id);
    QFETCH(QString, toast);
    QFETCH(bool, placed);
    showMap("1");
    view()->setEditMode(editMode);
    const QByteArray before = mapFileBytes();
    const QPoint at = view()->mapFromScene(QPointF(250, -60));
    std::unique_ptr<MyMimeData> mime(channelDrag(id));
    QSignalSpy added(view(), &CEMapView::addItem);
    dropOnView(view(), at, mime.get());
    QCOMPARE(AlarmTest::toast(), toast);
    QCOMPARE(bool(label(view()->currentScene(), QString::fromLatin1(id))) && !before.contains("\"" + id + "\""), placed);
    if (!placed) {
        QCOMPARE(mapFileBytes(), before);
        QVERIFY(added.isEmpty());
        return;
    }
    QCOMPARE(added.first().at(1).toString(), QString::fromLatin1(id));
    QCOMPARE(added.first().at(2).toPoint(), QPoint(250, -60));
    QVERIFY(mapFileBytes().contains("<Camera id=\"12_0\" type=\"1\" direction=\"0\" pos=\"250:-60\"/>"));
    QCOMPARE(treeItem("12_0")->parent()->data(Role_Name).toString(), QStringLiteral("1"));
}

// A device removal loads the map file again, so the tree's items are made
// anew, while the sub-map clicked before stays shown: a camera dropped on
// it then joins that sub-map in the tree and in the file.
void TestEMap::dropOnASubMapAfterADeviceRemoval()
{
    m_page->onViewItemLClicked(treeItem("2")->index());
    QCOMPARE(view()->currentMapId(), QStringLiteral("2"));
    Tavrin_DeviceInfo gone;
    gone.ID = 9;
    gone.AnalogChannels = 1;
    gone.LoginHandle = 1;
    m_page->onDeviceRemoved(gone);
    QCOMPARE(view()->currentMapId(), QStringLiteral("2"));
    QVERIFY(!treeItem("9_0"));
    view()->setEditMode(true);
    std::unique_ptr<MyMimeData> mime(channelDrag("12_0"));
    dropOnView(view(), view()->mapFromScene(QPointF(60, 70)), mime.get());
    QVERIFY(label(view()->currentScene(), "12_0"));
    QVERIFY(treeItem("12_0"));
    QCOMPARE(treeItem("12_0")->parent()->data(Role_Name).toString(), QStringLiteral("2"));
    QCOMPARE(xpath("count(//Map[@id='2']/Camera[@id='12_0'])"), QStringLiteral("1"));
}

// The list starts a drag of its current item only after the start-drag
// distance with the left button held; the drag carries the item's text and
// the item, and no channel id. A right press reports the current item.
void TestEMap::channelListDragsItsCurrentItem()
{
    CListWidgetWithDrag list(nullptr);
    list.resize(200, 120);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QSignalSpy rightClicks(&list, &CListWidgetWithDrag::itemRclicked);
    sendMouse(list.viewport(), QEvent::MouseButtonPress, QPoint(20, 10), Qt::RightButton, Qt::RightButton);
    QVERIFY(rightClicks.isEmpty());

    QPixmap picture(48, 48);
    picture.fill(Qt::green);
    auto *item = new QListWidgetItem(QIcon(picture), QStringLiteral("Gate:1"), &list);
    const QPoint press = list.visualItemRect(item).center();
    const int distance = QApplication::startDragDistance();
    sendMouse(list.viewport(), QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
    QCOMPARE(list.currentItem(), item);
    sendMouse(list.viewport(), QEvent::MouseMove, press + QPoint(distance - 1, 0), Qt::NoButton, Qt::LeftButton);
    QVERIFY(!list.findChild<QDrag *>());
    sendMouse(list.viewport(), QEvent::MouseMove, press + QPoint(distance - 1, 1), Qt::NoButton, Qt::LeftButton);
    auto *drag = list.findChild<QDrag *>();
    QVERIFY(drag);
    auto *mime = qobject_cast<MyMimeData *>(drag->mimeData());
    QVERIFY(mime);
    QCOMPARE(mime->text(), QStringLiteral("Gate:1"));
    QCOMPARE(mime->dragItem(), item);
    QVERIFY(mime->hasFormat("id") && mime->data("id").isEmpty());
    QCOMPARE(drag->pixmap().size(), QSize(25, 25));
    sendMouse(list.viewport(), QEvent::MouseButtonRelease, press, Qt::LeftButton, Qt::NoButton);

    sendMouse(list.viewport(), QEvent::MouseButtonPress, press, Qt::RightButton, Qt::RightButton);
    QCOMPARE(rightClicks.size(), 1);
    QCOMPARE(rightClicks.first().first().value<QListWidgetItem *>(), item);
}

void TestEMap::zoom_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("level");
    QTest::newRow("wheel away") << 50 << "wheel 120" << 49;
    QTest::newRow("wheel towards twice") << 50 << "wheel -240" << 52;
    QTest::newRow("half a notch away") << 50 << "wheel 60" << 49;
    QTest::newRow("half a notch towards") << 50 << "wheel -60" << 50;
    QTest::newRow("wheel at the bottom") << 1 << "wheel 120" << 1;
    QTest::newRow("larger") << 50 << "larger" << 51;
    QTest::newRow("larger at the top") << 100 << "larger" << 100;
    QTest::newRow("smaller") << 10 << "smaller" << 9;
    QTest::newRow("smaller at the bottom") << 1 << "smaller" << 1;
}

// Level v shows the picture 1.125^(v - 50) times its size.
void TestEMap::zoom()
{
    QFETCH(int, start);
    QFETCH(QString, action);
    QFETCH(int, level);
    showMap("1");
    view()->zoomSlider()->setValue(start);
    QCOMPARE(view()->zoom(), double(start));
    if (action.startsWith("wheel")) {
        const int delta = action.section(' ', 1).toInt();
        QWheelEvent wheel(QPointF(100, 100), QPointF(100, 100), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view()->viewport(), &wheel);
    } else {
        view()->controlPanel()->findChild<QToolButton *>(action)->click();
    }
    QCOMPARE(view()->zoom(), double(level));
    QVERIFY(qAbs(view()->transform().m11() - std::pow(1.125, level - 50)) < 1e-9);
    view()->zoomSlider()->setValue(50);
}

void TestEMap::moveButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QPoint>("shift");
    QTest::newRow("up") << "up" << QPoint(0, 50);
    QTest::newRow("down") << "down" << QPoint(0, -50);
    QTest::newRow("left") << "left" << QPoint(50, 0);
    QTest::newRow("right") << "right" << QPoint(-50, 0);
}

void TestEMap::moveButtons()
{
    QFETCH(QString, button);
    QFETCH(QPoint, shift);
    showMap("1");
    QCOMPARE(view()->centre(), QPoint(400, 300));
    view()->controlPanel()->findChild<QToolButton *>(button)->click();
    QCOMPARE(view()->centre(), QPoint(400, 300) + shift);
    const QPoint shown = view()->mapToScene(view()->viewport()->rect().center()).toPoint();
    QVERIFY2((shown - view()->centre()).manhattanLength() <= 2, qPrintable(QString("%1,%2").arg(shown.x()).arg(shown.y())));
}

// The thumbnail's size follows the viewport, its frame the zoom, and a
// click maps back to the scene point under it.
void TestEMap::thumbnailGeometry()
{
    CThumbnail thumb(nullptr);
    thumb.setHeightRatio(600.0 / 800.0);
    QCOMPARE(thumb.mapHeight(), 150);
    thumb.setHeightRatio(500.0 / 1000.0);
    QCOMPARE(thumb.mapHeight(), 100);
    thumb.setHeightRatio(0.75);
    const QPixmap picture(2000, 1500);
    thumb.setPixmap(&picture);
    QSignalSpy centred(&thumb, &CThumbnail::translateto);
    sendMouse(&thumb, QEvent::MouseButtonPress, QPoint(100, 75), Qt::LeftButton, Qt::LeftButton);
    QCOMPARE(centred.last().first().toPoint(), QPoint(1000, 750));
    thumb.scaled(1.125);
    QCOMPARE(thumb.frameSize(), QSize(177, 133));
    thumb.translate(1000, 750);
    QCOMPARE(thumb.offset(), QPoint(100 - 88, 75 - 66));
    thumb.scaled(0.5);
    thumb.translate(1000, 750);
    QCOMPARE(thumb.frameSize(), QSize(200, 150));
    QCOMPARE(thumb.offset(), QPoint(0, 0));
    QCOMPARE(thumb.size(), QSize(15, 15));
    thumb.toggleButton()->click();
    QCOMPARE(thumb.size(), QSize(201, 151));
    thumb.setPixmap(nullptr);
    QCOMPARE(thumb.size(), QSize(15, 15));

    // In the view: the frame is the shown part of the map, the dots its labels.
    showMap("3");
    view()->zoomSlider()->setValue(51);
    const double scale = 1.125 * 600 / view()->viewport()->width();
    QCOMPARE(view()->thumbnail()->scale(), scale);
    QCOMPARE(view()->thumbnail()->frameSize().width(), scale < 1 ? 200 : int(200 / scale));
    showMap("1");
    QCOMPARE(view()->thumbnail()->itemPoints().size(), view()->currentScene()->items().size());
    const int height = view()->thumbnail()->mapHeight();
    QVERIFY(view()->thumbnail()->itemPoints().contains(QPoint(int(120 * 200 / 800.0), int(-40 * height / 600.0))));
    view()->zoomSlider()->setValue(50);
}

void TestEMap::addMapDialog()
{
    CEditMapSources dialog(nullptr);
    QCOMPARE(dialog.objectName(), QStringLiteral("BoxDialog_CEditMapSources"));
    QSignalSpy added(&dialog, &CEditMapSources::addMap);
    QPushButton *ok = dialog.findChildren<QPushButton *>("NormalControlButton").at(1);
    QCOMPARE(ok->text(), QStringLiteral("OK"));
    ok->click();
    QCOMPARE(toast(), QStringLiteral("The path of picture is empty!"));
    dialog.setPicturePath("/somewhere/plan.png");
    ok->click();
    QCOMPARE(toast(), QStringLiteral("The name of picture is empty!"));
    QTest::keyClicks(dialog.nameField(), QStringLiteral("Seventeen letters"));
    QCOMPARE(dialog.nameField()->text(), QStringLiteral("Seventeen letter"));
    ok->click();
    QCOMPARE(added.size(), 1);
    QCOMPARE(added.first(), QVariantList({"/somewhere/plan.png", "Seventeen letter"}));
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // Browse: the chooser's answer replaces the path, a cancel empties it.
    CFileChooser::setHook([](QWidget *, const CFileChooser::Request &request) {
        return request.filter == "*.png *.xpm *.jpg *.bmp" ? QString() : QStringLiteral("wrong filter");
    });
    dialog.findChildren<QPushButton *>("NormalControlButton").at(0)->click();
    QCOMPARE(dialog.pictureField()->text(), QString());
}

// The reaction's rules without devices: the page's own devices are not in
// the library, so the view is driven directly.
void TestEMap::alarmReaction()
{
    showMap("3");
    CMapLabelItem *onGround = label(view()->mapScene("1"), "7_0");
    QCOMPARE(view()->on_emapAlarm("8_0", 2, 1), -1);
    QCOMPARE(view()->on_emapAlarm("8_0", 2, 0), 0);
    QCOMPARE(view()->currentMapId(), QStringLiteral("3"));
    // A start on another map switches there and blinks, driven by the timer.
    QCOMPARE(view()->on_emapAlarm("7_0", 2, 1, DEVICE_VENDOR_ONVIF, true), 0);
    QCOMPARE(view()->currentMapId(), QStringLiteral("1"));
    QCOMPARE(view()->currentScene()->alarmCounter(), 1);
    QVERIFY(onGround->isBlinking());
    QTRY_COMPARE_WITH_TIMEOUT(onGround->textColour(), Qt::green, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(onGround->textColour(), Qt::red, 30000);
    QVERIFY(!view()->previewFrame(0)); // not the maker's family
    // While an alarm runs here, an alarm on another map neither switches nor blinks.
    CMapLabelItem *onStairs = label(view()->mapScene("2"), "7_2");
    QCOMPARE(view()->on_emapAlarm("7_2", 2, 1), -1);
    QCOMPARE(view()->currentMapId(), QStringLiteral("1"));
    QVERIFY(!onStairs->isBlinking());
    // Edit mode ignores alarms.
    view()->setEditMode(true);
    QCOMPARE(view()->on_emapAlarm("7_1", 2, 1), 0);
    QVERIFY(!label(view()->currentScene(), "7_1")->isBlinking());
    view()->setEditMode(false);
    // The end: the counter drops, the blink stops three seconds later.
    QCOMPARE(view()->on_emapAlarm("7_0", 2, 0), 0);
    QCOMPARE(view()->currentScene()->alarmCounter(), 0);
    QVERIFY(onGround->isBlinking());
    QTRY_VERIFY_WITH_TIMEOUT(!onGround->isBlinking(), 30000);
    QCOMPARE(onGround->textColour(), Qt::white);
    // An end on another map while none runs here lowers this map's counter.
    QCOMPARE(view()->on_emapAlarm("7_2", 2, 0), 0);
    QCOMPARE(view()->currentScene()->alarmCounter(), -1);
    QCOMPARE(view()->currentMapId(), QStringLiteral("1"));
    // The id split of the preview.
    long device = -5;
    int channel = -5;
    QVERIFY(!view()->GetDeviceIDAndChannelByString("12", device, channel));
    QVERIFY(!view()->GetDeviceIDAndChannelByString("1_2_3", device, channel));
    QCOMPARE(device, -5L);
    QVERIFY(view()->GetDeviceIDAndChannelByString("12_3", device, channel));
    QCOMPARE(device, 12L);
    QCOMPARE(channel, 3);
}

void TestEMap::channelIdsReadLikeTheCaption_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("device");
    QTest::addColumn<int>("channel");
    QTest::newRow("channel") << "12_3" << 12 << 3;
    QTest::newRow("no channel part") << "12" << 12 << 0;
    QTest::newRow("letters after digits") << "7x_2y" << 7 << 2;
    QTest::newRow("no number") << "x_y" << 0 << 0;
    QTest::newRow("signed") << "-1_2" << -1 << 2;
}

// The caption and the alarm preview read ids alike: "Channel" + channel + 1.
void TestEMap::channelIdsReadLikeTheCaption()
{
    QFETCH(QString, id);
    QFETCH(int, device);
    QFETCH(int, channel);
    QCOMPARE(CMapFile::parseChannelId(id), qMakePair(device, channel));
    tinyxml2::XMLDocument document;
    tinyxml2::XMLElement *camera = document.NewElement("Camera");
    CMapFile::setAttribute(camera, "id", id);
    document.InsertEndChild(camera);
    CMapLabelItem item(camera, false);
    QCOMPARE(item.caption(), QStringLiteral(":Channel%1").arg(channel + 1));
}

void TestEMap::donePutsThePictureUnderTheItems_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QSize>("shown");
    QTest::addColumn<qreal>("stacking");
    QTest::newRow("another picture") << "Stairs.png" << QSize(400, 300) << qreal(-1);
    QTest::newRow("a file that is no picture") << "missing.png" << QSize(800, 600) << qreal(0);
}

// The new picture replaces the old one at the origin and lies under the
// items placed before it; a file that gives no picture changes nothing and
// says so on the debug output.
void TestEMap::donePutsThePictureUnderTheItems()
{
    QFETCH(QString, picture);
    QFETCH(QSize, shown);
    QFETCH(qreal, stacking);
    CMapScene scene(nullptr, false, false);
    QVERIFY(scene.setBackground(mapsFolder() + "/Ground.png"));
    QGraphicsRectItem *marker = scene.addRect(0, 0, 20, 20);
    const QString path = mapsFolder() + "/" + picture;
    QLoggingCategory::setFilterRules(QStringLiteral("bastrel.alarms.debug=true"));
    const auto restoreRules = qScopeGuard([] { QLoggingCategory::setFilterRules(QString()); });
    if (!QFileInfo::exists(path))
        QTest::ignoreMessage(QtDebugMsg, qPrintable(QString("Load picture from %1 false!").arg(path)));
    scene.done(path);
    const QGraphicsScene &graphics = scene; // CMapScene::items() is its label index
    QList<QGraphicsPixmapItem *> pictures;
    for (QGraphicsItem *item : graphics.items())
        if (auto *pixmap = qgraphicsitem_cast<QGraphicsPixmapItem *>(item))
            pictures << pixmap;
    QCOMPARE(pictures.size(), 1);
    QCOMPARE(pictures[0]->pixmap().size(), shown);
    QCOMPARE(pictures[0]->pos(), QPointF(0, 0));
    QCOMPARE(pictures[0]->zValue(), stacking);
    QCOMPARE(graphics.items(QPointF(10, 10)).value(0), static_cast<QGraphicsItem *>(marker));
    QCOMPARE(scene.sceneRect(), QRectF(-500, -500, shown.width() + 1000, shown.height() + 1000));
}

QTEST_MAIN(TestEMap)
#include "TestEMap.moc"
