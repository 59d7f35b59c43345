#include "AnalyseRuleBlocks.h"
#include "CModelManager.h"
#include "CRegulationGoods.h"
#include "CRegulationPaintMyLabel.h"
#include "CRegulationPainting.h"
#include "CRuleGoodsMyLabel.h"
#include "DevsimConfigSession.h"

#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <memory>

namespace {

// A captured picture travels through the core library and the player.
constexpr int kCaptureTimeoutMs = 30000;

// A drag as the operator makes it: press, moves in steps, release.
void drag(QWidget *widget, QPoint from, QPoint to)
{
    QTest::mousePress(widget, Qt::LeftButton, {}, from);
    for (int i = 1; i <= 4; ++i)
        QTest::mouseMove(widget, from + (to - from) * i / 4);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, to);
}

} // namespace

// The perimeter and goods-care rule dialogs over a picture a simulated
// recorder captured: a rule drawn on each, rendered to the gallery, and
// the drawn shape in what OK hands the page.
class TestAnalyseRulesDevsim : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void perimeterRuleOverASnapshot();
    void goodsRuleOverASnapshot();

private:
    TestAppDir m_appDir;
    DevsimFixture m_sim{{"id=dvr,type=dvr,channels=4,alarm-in=2,alarm-out=1,password=secret,address=127.0.0.126"}};
    CDeviceConfigWidget *m_container = nullptr;
    QString m_snapshot;
};

void TestAnalyseRulesDevsim::initTestCase()
{
    QVERIFY2(m_sim.start(), m_sim.error().c_str());
    const int dvr = DevsimConfigSession::startWithDvr(m_appDir, m_sim);
    QVERIFY(dvr > 0);
    m_container = DevsimConfigSession::showContainer(QSize(1280, 860));
    QVERIFY(m_container);
    QVERIFY(DevsimConfigSession::openDevice(m_container, dvr, 0));
    QSignalSpy captured(m_container, &CDeviceConfigWidget::updateCapturePic);
    m_container->onCatchPicture();
    QTRY_VERIFY_WITH_TIMEOUT(!captured.isEmpty(), kCaptureTimeoutMs);
    m_snapshot = captured.first().at(0).toString();
    QVERIFY2(!QPixmap(m_snapshot).isNull(), qPrintable(m_snapshot));
}

void TestAnalyseRulesDevsim::cleanupTestCase()
{
    DeviceConfigHarness::releaseContainer();
    CModelManager::UnInstance();
    CGlobalLogic::UnInstance();
}

// A cordon forbidden both ways, its second end dragged down and left.
void TestAnalyseRulesDevsim::perimeterRuleOverASnapshot()
{
    auto dialog = std::make_unique<CRegulationPainting>(m_container);
    PerimeterRule rule{};
    rule.cordonEnabled = 1;
    rule.cordon.bothWays = 1;
    rule.cordon.x0 = 2048;
    rule.cordon.y0 = 1024;
    rule.cordon.x1 = 6144;
    rule.cordon.y1 = 4096;
    dialog->setRuleData(reinterpret_cast<const char *>(&rule));
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    emit dialog->updateCapturePic(m_snapshot);
    CRegulationPaintMyLabel *label = dialog->labelVideo;
    QVERIFY(label->hasPicture());
    const QPoint end = label->point(1).toPoint();
    drag(label, end, end + QPoint(-100, 120));
    QCOMPARE(KitTest::saveGalleryPicture(dialog.get(), KitTest::galleryFolder(), "CRegulationPainting"), QString());
    dialog->pushButtonOK->click();
    const PerimeterRule &written = dialog->rule();
    QCOMPARE(written.cordonEnabled, 1);
    QCOMPARE(written.cordon.bothWays, 1);
    QCOMPARE(QPoint(written.cordon.x0, written.cordon.y0), QPoint(2048, 1024));
    const int height = label->height();
    QCOMPARE(QPoint(written.cordon.x1, written.cordon.y1),
             QPoint((end.x() - 100) * 8192 / 800, (end.y() + 120) * 8192 / height));
}

// Items moved or stolen with the five-sided preset, one corner dragged.
void TestAnalyseRulesDevsim::goodsRuleOverASnapshot()
{
    auto dialog = std::make_unique<CRegulationGoods>(m_container);
    GoodsCareRule rule{};
    rule.kinds[GOODS_MOVED_STOLEN].enabled = 1;
    dialog->setRuleData(reinterpret_cast<const char *>(&rule), 4);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    emit dialog->updateCapturePic(m_snapshot);
    CRuleGoodsMyLabel *label = dialog->LabelVideoGoods;
    QVERIFY(label->hasPicture());
    QVERIFY(dialog->radioButtonMoveStolen->isChecked());
    dialog->toolButtons.at(1)->click(); // five sides
    QCOMPARE(label->pointCount(), 5);
    const QPoint corner = label->point(0).toPoint();
    drag(label, corner, corner + QPoint(-60, 40));
    QCOMPARE(KitTest::saveGalleryPicture(dialog.get(), KitTest::galleryFolder(), "CRegulationGoods"), QString());
    dialog->pushButton_OK->click();
    const GoodsPolygon &written = dialog->rule().kinds[GOODS_MOVED_STOLEN].item.polygon;
    QCOMPARE(dialog->rule().kinds[GOODS_MOVED_STOLEN].enabled, 1);
    QCOMPARE(written.count, 5);
    const int height = label->height();
    QCOMPARE(QPoint(written.points[0].x, written.points[0].y),
             QPoint((corner.x() - 60) * 8192 / 800, (corner.y() + 40) * 8192 / height));
}

QTEST_MAIN(TestAnalyseRulesDevsim)
#include "TestAnalyseRulesDevsim.moc"
