// Flow layout, drawer box, tool buttons, fancy buttons, painting helpers and
// the process state panel.
#include "CDrawerBox.h"
#include "CDrawerBoxItem.h"
#include "CMyToolButton.h"
#include "CMemoryHeadroom.h"
#include "CSystemState.h"
#include "FancyActionBar.h"
#include "FancyToolButton.h"
#include "FlowLayout.h"
#include "KitTestSupport.h"
#include "PanelStyle.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QSignalSpy>
#include <QStyleOption>
#include <QTemporaryDir>
#include <QTest>

namespace {

class HintWidget : public QWidget
{
public:
    HintWidget(QSize hint, QWidget *parent = nullptr) : QWidget(parent), m_hint(hint) {}
    QSize sizeHint() const override { return m_hint; }
    QSize minimumSizeHint() const override { return m_hint; }

private:
    QSize m_hint;
};

// Feeds the panel figures instead of the system's.
class FixtureState : public CSystemState
{
public:
    FixtureState() : CSystemState(nullptr) { takeBaseline(); }

    quint32 tick = 0;
    unsigned processors = 1;
    qint64 processMs = 0;
    bool processKnown = true;
    quint64 idle = 0, kernel = 0, user = 0;
    qint64 workingSet = 0;

protected:
    quint32 tickCount() const override { return tick; }
    unsigned processorCount() const override { return processors; }
    bool readProcessTimeMs(qint64 &total) const override
    {
        total = processMs;
        return processKnown;
    }
    bool readSystemTimes(quint64 &i, quint64 &k, quint64 &u) const override
    {
        i = idle;
        k = kernel;
        u = user;
        return true;
    }
    qint64 readWorkingSetBytes() const override { return workingSet; }
};

bool isRed(const QLabel *label)
{
    return label->palette().color(QPalette::WindowText) == QColor(255, 0, 0) && label->property("high").toBool();
}

QString solidPng(const QTemporaryDir &dir, const QString &name, const QColor &colour)
{
    QImage image(40, 20, QImage::Format_ARGB32);
    image.fill(colour);
    const QString path = dir.filePath(name);
    image.save(path);
    return path;
}

} // namespace

class TestWidgetsLayout : public QObject
{
    Q_OBJECT

private:
    TestAppDir m_app;

private slots:
    void initTestCase()
    {
        QVERIFY(KitTest::loadShippedSkin(m_app));
    }

    // --- flow layout

    void flowWrapping_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QList<QPoint>>("positions");
        QTest::addColumn<int>("height");
        // Widgets 50x20, 60x30, 70x25 with gaps 5 and margins 3.
        QTest::newRow("one row") << 400 << QList<QPoint>{{3, 3}, {58, 3}, {123, 3}} << 36;
        QTest::newRow("third wraps") << 126 << QList<QPoint>{{3, 3}, {58, 3}, {3, 38}} << 66;
        QTest::newRow("one per row") << 60 << QList<QPoint>{{3, 3}, {3, 28}, {3, 63}} << 91;
        QTest::newRow("too narrow for any") << 20 << QList<QPoint>{{3, 3}, {3, 28}, {3, 63}} << 91;
    }

    void flowWrapping()
    {
        QFETCH(int, width);
        QFETCH(QList<QPoint>, positions);
        QFETCH(int, height);
        QWidget host;
        auto *flow = new FlowLayout(&host, 3, 5, 5);
        QList<QWidget *> widgets;
        for (QSize hint : {QSize(50, 20), QSize(60, 30), QSize(70, 25)}) {
            widgets << new HintWidget(hint, &host);
            flow->addWidget(widgets.last());
        }
        QVERIFY(flow->hasHeightForWidth());
        QCOMPARE(flow->heightForWidth(width), height);
        flow->setGeometry(QRect(0, 0, width, height));
        for (int i = 0; i < widgets.size(); ++i)
            QCOMPARE(widgets[i]->pos(), positions[i]);
        QCOMPARE(flow->minimumSize(), QSize(70 + 6, 30 + 6));
        QCOMPARE(flow->expandingDirections(), Qt::Orientations());
    }

    void flowStyleGapsAndItems()
    {
        QWidget host;
        auto *flow = new FlowLayout(&host, -1, -1, -1);
        QCOMPARE(flow->horizontalGap(), host.style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, &host));
        QCOMPARE(flow->verticalGap(), host.style()->pixelMetric(QStyle::PM_LayoutVerticalSpacing, nullptr, &host));
        FlowLayout loose;
        QCOMPARE(loose.horizontalGap(), -1);
        flow->addWidget(new HintWidget(QSize(10, 10), &host));
        QVERIFY(flow->itemAt(0));
        QVERIFY(!flow->itemAt(1));
        QVERIFY(!flow->itemAt(-1));
        QVERIFY(!flow->takeAt(5));
        QCOMPARE(flow->count(), 1);
    }

    // --- drawer box

    void drawerOpensOneAtATime()
    {
        CDrawerBox box(nullptr);
        QCOMPARE(box.sizeHint(), QSize(200, 200));
        auto *first = new QLabel("first");
        auto *second = new QLabel("second");
        CDrawerBoxItem *a = box.addItem("Devices", first);
        CDrawerBoxItem *b = box.addItem("Scenes", second);
        CDrawerBoxItem *c = box.addItem("Empty", nullptr);
        box.show();
        QVERIFY(first->isHidden() && second->isHidden());
        QCOMPARE(a->height(), 25);

        QSignalSpy changingItem(&box, qOverload<CDrawerBoxItem *>(&CDrawerBox::currentItemChanging));
        QSignalSpy changingIndex(&box, qOverload<int>(&CDrawerBox::currentItemChanging));
        QSignalSpy changedIndex(&box, qOverload<int>(&CDrawerBox::currentItemChanged));

        QTest::mouseClick(a, Qt::LeftButton);
        QCOMPARE(changingItem.last().at(0).value<CDrawerBoxItem *>(), nullptr);
        QCOMPARE(changingIndex.last().at(0).toInt(), -1);
        QCOMPARE(changedIndex.last().at(0).toInt(), 0);
        QVERIFY(a->isChecked() && first->isVisible());

        QTest::mouseClick(b, Qt::LeftButton);
        QVERIFY(!a->isChecked() && first->isHidden());
        QVERIFY(b->isChecked() && second->isVisible());
        QCOMPARE(box.currentIndex(), 1);

        QTest::mouseClick(b, Qt::LeftButton); // the open one stays open
        QVERIFY(b->isChecked() && second->isVisible());
        QCOMPARE(changedIndex.count(), 3);

        QTest::mouseClick(c, Qt::LeftButton);
        QVERIFY(c->isChecked() && second->isHidden());
        QCOMPARE(box.currentContent(), nullptr);

        QTest::mouseClick(a, Qt::RightButton);
        QCOMPARE(changedIndex.count(), 4);

        box.setCurrentItem(0);
        box.setCurrentItem(-1); // only unchecks the header (which hides its content)
        QVERIFY(!a->isChecked());
        QCOMPARE(box.currentItem(), a);
        QCOMPARE(box.currentContent(), first);

        box.removeItem(a);
        QCOMPARE(box.currentIndex(), -1);
        QCOMPARE(box.items().size(), 2);
        box.removeItem(nullptr);
    }

    void drawerMultiOpen()
    {
        CDrawerBox box(nullptr);
        auto *first = new QLabel("first");
        auto *second = new QLabel("second");
        CDrawerBoxItem *a = box.addItem("A", first);
        CDrawerBoxItem *b = box.addItem("B", second);
        box.setMultiOpen(true);
        box.show();
        QSignalSpy changed(&box, qOverload<int>(&CDrawerBox::currentItemChanged));
        QTest::mouseClick(a, Qt::LeftButton);
        QTest::mouseClick(b, Qt::LeftButton);
        QVERIFY(first->isVisible() && second->isVisible());
        QTest::mouseClick(a, Qt::LeftButton);
        QVERIFY(first->isHidden() && second->isVisible());
        QCOMPARE(changed.count(), 0);
        QCOMPARE(box.currentIndex(), -1);
    }

    void toolButtonPartnerAndImages()
    {
        QWidget host;
        auto *layout = new QVBoxLayout(&host);
        auto *button = new CMyToolButton("Group", &host);
        auto *partner = new QLabel("partner", &host);
        layout->addWidget(button);
        layout->addWidget(partner);
        button->setCheckable(true);
        button->setPartner(partner);
        host.show();
        QCOMPARE(button->objectName(), QString("DeviceTreeTitleButton"));
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(button->isChecked() && partner->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(partner->isHidden());

        QTemporaryDir dir;
        button->setPixmaps(dir.filePath("missing.png"), "", "", "", QRect(0, 0, 40, 20));
        QVERIFY(!button->imageMode());
        button->setPixmaps(solidPng(dir, "n.png", Qt::red), solidPng(dir, "p.png", Qt::blue),
                           solidPng(dir, "h.png", Qt::green), solidPng(dir, "d.png", Qt::gray), QRect(0, 0, 40, 20));
        QVERIFY(button->imageMode());
        button->setFixedSize(40, 20);
        button->setChecked(false);
        QCOMPARE(button->grab().toImage().pixelColor(2, 2), QColor(Qt::red));
        QTest::mousePress(button, Qt::LeftButton);
        QCOMPARE(button->grab().toImage().pixelColor(2, 2), QColor(Qt::blue));
        button->setEnabled(false);
        QCOMPARE(button->grab().toImage().pixelColor(2, 2), QColor(Qt::gray));
    }

    // --- fancy buttons

    void fancyButtonFadesAndFollowsAction()
    {
        FancyActionBar bar(nullptr);
        QAction play("Play");
        QAction stop("Stop");
        bar.appendButton(&play);
        bar.insertButton(0, &stop);
        QCOMPARE(bar.objectName(), QString("actionbar"));
        QCOMPARE(bar.buttonRow()->count(), 2);
        auto *first = qobject_cast<FancyToolButton *>(bar.buttonRow()->itemAt(0)->widget());
        auto *second = qobject_cast<FancyToolButton *>(bar.buttonRow()->itemAt(1)->widget());
        QCOMPARE(first->defaultAction(), &stop);
        QCOMPARE(second->defaultAction(), &play);
        bar.show();

        QCOMPARE(second->fader(), 0.0f);
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(second, &enter);
        QTRY_COMPARE_WITH_TIMEOUT(second->fader(), 1.0f, 30000);
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(second, &leave);
        QTRY_COMPARE_WITH_TIMEOUT(second->fader(), 0.0f, 30000);

        play.setVisible(false);
        QVERIFY(second->isHidden());
        first->pinVisible(false);
        stop.setVisible(true);
        stop.setText("changed");
        QVERIFY(first->isHidden());
    }

    void fancyButtonSizeHint()
    {
        FancyToolButton button(nullptr);
        QAction action("Record");
        button.setDefaultAction(&action);
        QCOMPARE(button.sizeHint(), QSize(64, 38));
        action.setProperty("titledAction", true);
        action.setProperty("subtitle", "");
        QCOMPARE(button.sizeHint().width(), 64);
        action.setProperty("subtitle", "A");
        QCOMPARE(button.sizeHint().width(), 90);
        QCOMPARE(button.minimumSizeHint(), QSize(8, 8));
    }

    // --- painting helpers

    void panelColours()
    {
        QCOMPARE(PanelStyle::blendColors(QColor(200, 100, 0), QColor(0, 0, 255), 25), QColor(50, 25, 191));
        QCOMPARE(PanelStyle::clampComponent(300.5), 255);
        QCOMPARE(PanelStyle::clampComponent(-4.2), 0);
        QCOMPARE(PanelStyle::clampComponent(12.9), 12);
        QCOMPARE(PanelStyle::textColorFor(true), QColor(Qt::black));
        QCOMPARE(PanelStyle::toolFontPointSize(), 10);
    }

    void arrowIsCentred()
    {
        QImage image(20, 20, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        QStyleOption option;
        option.rect = QRect(5, 5, 10, 7);
        option.state = QStyle::State_Enabled;
        PanelStyle::paintArrow(QStyle::PE_IndicatorArrowDown, &painter, &option);
        painter.end();
        // size 7, square 6: the picture covers x 6..11, y 5..10.
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x)
                if (qAlpha(image.pixel(x, y)) > 0)
                    QVERIFY2(x >= 6 && x < 12 && y >= 5 && y < 11, qPrintable(QString("%1,%2").arg(x).arg(y)));
        QVERIFY(qAlpha(image.pixel(8, 7)) > 0);
    }

    void ninePieceKeepsCorners()
    {
        QImage source(30, 30, QImage::Format_ARGB32);
        source.fill(Qt::white);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x) {
                source.setPixelColor(x, y, Qt::red);
                source.setPixelColor(29 - x, 29 - y, Qt::blue);
            }
        QImage target(100, 60, QImage::Format_ARGB32);
        target.fill(Qt::black);
        QPainter painter(&target);
        PanelStyle::paintNinePiece(source, &painter, target.rect(), 10, 10, 10, 10);
        painter.end();
        QCOMPARE(target.pixelColor(9, 9), QColor(Qt::red));
        QCOMPARE(target.pixelColor(90, 50), QColor(Qt::blue));
        QCOMPARE(target.pixelColor(50, 30), QColor(Qt::white));
        QCOMPARE(target.pixelColor(10, 10), QColor(Qt::white));
    }

    void recolourKeepsLightnessAndAlpha()
    {
        QImage image(2, 1, QImage::Format_ARGB32);
        image.setPixelColor(0, 0, QColor(128, 128, 128, 200));
        image.setPixelColor(1, 0, QColor(0, 0, 0, 0));
        PanelStyle::recolorImage(&image, QColor(255, 0, 0));
        const QColor tinted = image.pixelColor(0, 0);
        QCOMPARE(tinted.alpha(), 200);
        QCOMPARE(tinted.hslHue(), 0);
        QVERIFY(qAbs(tinted.lightness() - 128) <= 1);
        QCOMPARE(image.pixelColor(1, 0).alpha(), 0);
    }

    void resourceIcons()
    {
        QVERIFY(!loadResourceIcon("cleartext.png").isNull());
        QVERIFY(loadResourceIcon("no-such.png").isNull());
    }

    void iconShadowPaints()
    {
        QPixmap glyph(16, 16);
        glyph.fill(Qt::white);
        QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        PanelStyle::paintIconWithShadow(QIcon(glyph), QRect(12, 12, 16, 16), &painter, QIcon::Normal);
        painter.end();
        QCOMPARE(image.pixelColor(20, 20), QColor(Qt::white));
        // The shadow shows next to the glyph.
        int shaded = 0;
        for (int x = 0; x < 40; ++x)
            for (int y = 0; y < 40; ++y)
                if (qAlpha(image.pixel(x, y)) > 0 && qRed(image.pixel(x, y)) < 100)
                    ++shaded;
        QVERIFY(shaded > 0);
    }

    // --- process state panel

    void processRow()
    {
        FixtureState panel;
        panel.tick = 800;
        panel.processMs = 800;
        panel.sample();
        QCOMPARE(panel.processValueLabel()->text(), QString("   100%"));
        QVERIFY(isRed(panel.processValueLabel()));

        panel.processors = 4;
        panel.tick = 1600;
        panel.processMs = 1600;
        panel.sample();
        QCOMPARE(panel.processValueLabel()->text(), QString("   25%"));
        QVERIFY(!isRed(panel.processValueLabel()));

        panel.sample(); // same tick: nothing to divide by, the row stays
        QCOMPARE(panel.processValueLabel()->text(), QString("   25%"));

        panel.processors = 1;
        panel.tick = 2400;
        panel.processMs = 4000; // above 100 %: shown as 0
        panel.sample();
        QCOMPARE(panel.processValueLabel()->text(), QString("   0%"));

        panel.processKnown = false;
        panel.tick = 3200;
        panel.sample();
        QCOMPARE(panel.processValueLabel()->text(), QString("   0%"));
    }

    void machineRow_data()
    {
        QTest::addColumn<quint64>("idle");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("red");
        QTest::newRow("89 %") << quint64(110) << "   89%" << false;
        QTest::newRow("90 %") << quint64(100) << "   90%" << true;
        QTest::newRow("idle") << quint64(1000) << "   0%" << false;
    }

    void machineRow()
    {
        QFETCH(quint64, idle);
        QFETCH(QString, text);
        QFETCH(bool, red);
        FixtureState panel;
        panel.kernel = 1000; // idle included
        panel.idle = idle;
        panel.sample();
        QCOMPARE(panel.machineValueLabel()->text(), text);
        QCOMPARE(isRed(panel.machineValueLabel()), red);
        panel.sample(); // no time passed: unchanged
        QCOMPARE(panel.machineValueLabel()->text(), text);
    }

    void memoryRow_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("red");
        QTest::newRow("1023") << qint64(1073741823) << "   1023MB" << false;
        QTest::newRow("1024") << qint64(1073741824) << "   1024MB" << true;
        QTest::newRow("1150") << qint64(1150) * (1 << 20) << "   1150MB" << true;
        QTest::newRow("unknown") << qint64(-1) << "" << false;
    }

    void memoryRow()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        QFETCH(bool, red);
        FixtureState panel;
        panel.workingSet = bytes;
        panel.sample();
        QCOMPARE(panel.memoryValueLabel()->text(), text);
        QCOMPARE(isRed(panel.memoryValueLabel()), red);
    }

    void processMemoryAgreesWithPs()
    {
        QByteArray ballast(64 << 20, 'x'); // make the figure large enough to matter
        QProcess ps;
        ps.start("ps", {"-o", "rss=", "-p", QString::number(QCoreApplication::applicationPid())});
        QVERIFY(ps.waitForFinished(10000));
        const qint64 psMegabytes = ps.readAllStandardOutput().trimmed().toLongLong() / 1024;
        const int ours = CSystemState::getProcessMemory();
        QVERIFY2(ours >= 64, qPrintable(QString::number(ours)));
        QVERIFY2(qAbs(ours - psMegabytes) <= 2, qPrintable(QString("%1 vs %2").arg(ours).arg(psMegabytes)));
        QCOMPARE(ballast.at(1000), 'x');
    }

    void memoryHeadroom_data()
    {
        QTest::addColumn<qint64>("available");
        QTest::addColumn<qint64>("groupLimit");
        QTest::addColumn<qint64>("groupUsage");
        QTest::addColumn<qint64>("addressLimit");
        QTest::addColumn<qint64>("addressUsed");
        QTest::addColumn<int>("megabytes");
        constexpr qint64 MB = 1 << 20;
        QTest::newRow("machine only") << 8000 * MB << -1LL << -1LL << -1LL << -1LL << 8000;
        QTest::newRow("group below the machine") << 8000 * MB << 2048 * MB << 1900 * MB << -1LL << -1LL << 148;
        QTest::newRow("group over its limit") << 8000 * MB << 1024 * MB << 1100 * MB << -1LL << -1LL << 0;
        QTest::newRow("address space below both")
            << 8000 * MB << 4096 * MB << 100 * MB << 3000 * MB << 2990 * MB << 10;
        QTest::newRow("usage unknown: the limit is not counted") << 500 * MB << 100 * MB << -1LL << -1LL << -1LL << 500;
        QTest::newRow("nothing known") << -1LL << -1LL << -1LL << -1LL << -1LL << -1;
    }

    // The room is the lowest of the machine's and the process's limits.
    void memoryHeadroom()
    {
        QFETCH(qint64, available);
        QFETCH(qint64, groupLimit);
        QFETCH(qint64, groupUsage);
        QFETCH(qint64, addressLimit);
        QFETCH(qint64, addressUsed);
        QFETCH(int, megabytes);
        CMemoryHeadroom::Figures figures;
        figures.available = available;
        figures.groupLimit = groupLimit;
        figures.groupUsage = groupUsage;
        figures.addressLimit = addressLimit;
        figures.addressUsed = addressUsed;
        QCOMPARE(CMemoryHeadroom::headroomMB(figures), megabytes);
    }

    // On this machine the figure is at most what the kernel offers.
    void memoryHeadroomOfThisProcess()
    {
        QFile meminfo(QStringLiteral("/proc/meminfo"));
        QVERIFY(meminfo.open(QIODevice::ReadOnly));
        const QByteArray text = meminfo.readAll();
        const int at = int(text.indexOf("MemAvailable:"));
        QVERIFY(at >= 0);
        const qint64 kernelMB = text.mid(at + 13, text.indexOf('\n', at) - at - 13).simplified().split(' ')[0].toLongLong() / 1024;
        const int ours = CMemoryHeadroom::availableMB();
        QVERIFY2(ours > 0 && ours <= kernelMB + 64, qPrintable(QString("%1 vs %2").arg(ours).arg(kernelMB)));
    }

    void livePanelShowsFigures()
    {
        CSystemState panel(nullptr);
        QCOMPARE(panel.size(), QSize(210, 65));
        QTRY_VERIFY_WITH_TIMEOUT(panel.memoryValueLabel()->text().endsWith("MB"), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(panel.processValueLabel()->text().endsWith("%"), 30000);
    }
};

QTEST_MAIN(TestWidgetsLayout)
#include "TestWidgetsLayout.moc"
