// Title bars, frameless windows, framed dialogs, message boxes and the toast.
#include "CBoxDialog.h"
#include "CDialogTitle.h"
#include "CFancyDialog.h"
#include "CFramelessWidget.h"
#include "CMessageBox.h"
#include "CWindow.h"
#include "FancyMessageBox.h"
#include "CurrentProgram.h"
#include "KitTestSupport.h"
#include "SkinColor.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>

#include <functional>

namespace {

void sendMouse(QWidget *widget, QEvent::Type type, QPoint local, QPoint global,
               Qt::MouseButton button = Qt::LeftButton)
{
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, QPointF(local), QPointF(global), type == QEvent::MouseMove ? Qt::NoButton : button,
                      buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

// Drags from local point from by delta, with explicit global positions so
// that the widget moving under the mouse does not change the figures.
void drag(QWidget *widget, QPoint from, QPoint delta)
{
    const QPoint global = widget->mapToGlobal(from);
    sendMouse(widget, QEvent::MouseButtonPress, from, global);
    sendMouse(widget, QEvent::MouseMove, from + delta, global + delta);
    sendMouse(widget, QEvent::MouseButtonRelease, from + delta, global + delta);
}

// Runs action on the message box once its panel is up; the box's static call is
// made by show. Returns what show returned.
int answerBox(const std::function<int()> &show, const std::function<void(CMessageBox *)> &action)
{
    bool acted = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *box = qobject_cast<CMessageBox *>(QApplication::activeModalWidget());
        if (!box || acted || !box->panel()->isVisible())
            return;
        acted = true;
        action(box);
    });
    poll.start();
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [] {
        if (auto *box = qobject_cast<CMessageBox *>(QApplication::activeModalWidget()))
            box->done(-99);
    });
    giveUp.start(10000);
    return show();
}

QPushButton *buttonNamed(CMessageBox *box, const QString &text)
{
    for (QPushButton *button : box->panel()->findChildren<QPushButton *>("PushButtonMessage"))
        if (button->text() == text)
            return button;
    return nullptr;
}

class TestTitleBar : public CTitleBar
{
public:
    using CTitleBar::CTitleBar;
    int maxCalls = 0;
    int minCalls = 0;
    int closeCalls = 0;
    void onMinimal() override { ++minCalls; }
    void onMaxNormal(bool) override
    {
        ++maxCalls;
        m_maximized = !m_maximized;
    }
    void onClose() override { ++closeCalls; }
};

} // namespace

class TestWidgetsWindows : public QObject
{
    Q_OBJECT

private:
    TestAppDir m_app;

private slots:
    void initTestCase()
    {
        QVERIFY(KitTest::loadShippedSkin(m_app));
    }

    void init()
    {
        KitTest::writeConfig(m_app, "");
    }

    // --- message boxes

    void questionAnswers_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("expected");
        QTest::newRow("Yes") << "Yes" << 0;
        QTest::newRow("No") << "No" << 1;
        QTest::newRow("Escape on the panel") << "escape-panel" << 1;
        QTest::newRow("Escape on the backdrop") << "escape-dialog" << 1;
        QTest::newRow("panel closed") << "close-panel" << 1;
        QTest::newRow("box closed") << "close-dialog" << 1;
    }

    void questionAnswers()
    {
        QFETCH(QString, how);
        QFETCH(int, expected);
        QWidget parent;
        parent.setGeometry(50, 60, 500, 400);
        parent.show();
        const int answer = answerBox(
            [&] {
                return CMessageBox::question(&parent, "Prompt", "Remove the device?", "Yes", "No", "", 0, -1, false);
            },
            [&](CMessageBox *box) {
                QCOMPARE(box->geometry(), parent.geometry());
                if (how == "escape-panel")
                    QTest::keyClick(box->panel(), Qt::Key_Escape);
                else if (how == "escape-dialog")
                    QTest::keyClick(box, Qt::Key_Escape);
                else if (how == "close-panel")
                    box->panel()->close();
                else if (how == "close-dialog")
                    box->close();
                else
                    QTest::mouseClick(buttonNamed(box, how), Qt::LeftButton);
            });
        QCOMPARE(answer, expected);
    }

    void singleButtonBoxes_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("OK clicked") << false;
        QTest::newRow("Escape answers OK") << true;
    }

    void singleButtonBoxes()
    {
        QFETCH(bool, escape);
        QString shownText;
        const int answer = answerBox([] { return CMessageBox::information(nullptr, "Prompt", "Saved"); },
                                     [&](CMessageBox *box) {
                                         const auto buttons = box->panel()->findChildren<QPushButton *>();
                                         QCOMPARE(buttons.size(), 1);
                                         shownText = buttons.first()->text();
                                         if (escape)
                                             QTest::keyClick(box->panel(), Qt::Key_Escape);
                                         else
                                             QTest::mouseClick(buttons.first(), Qt::LeftButton);
                                     });
        QCOMPARE(shownText, QString("OK"));
        QCOMPARE(answer, 0);
    }

    void thirdButtonTakesSecondPlace()
    {
        const int answer = answerBox([] { return CMessageBox::warning(nullptr, "Prompt", "?", "A", "", "C"); },
                                     [](CMessageBox *box) { QTest::mouseClick(buttonNamed(box, "C"), Qt::LeftButton); });
        QCOMPARE(answer, 1);
    }

    void panelIsRoundedAndCentred()
    {
        QWidget parent;
        parent.setGeometry(0, 0, 600, 500);
        parent.show();
        answerBox([&] { return CMessageBox::question(&parent, "Prompt", "Text", "Yes", "No"); },
                  [&](CMessageBox *box) {
                      QFrame *panel = box->panel();
                      QVERIFY(panel->isVisible());
                      const QRegion mask = panel->mask();
                      QVERIFY(!mask.contains(QPoint(0, 0)));
                      QVERIFY(mask.contains(QPoint(panel->width() / 2, panel->height() / 2)));
                      QCOMPARE(panel->x(), box->x() + (box->width() - panel->width()) / 2);
                      QCOMPARE(panel->y(), box->y() + (box->height() - panel->height()) / 2);
                      box->done(0);
                  });
    }

    // --- toast

    void toastSizeFollowsText()
    {
        FancyMessageBox::showMessage("Device added");
        FancyMessageBox *toast = FancyMessageBox::Instance();
        QFont font;
        font.setBold(true);
        font.setPointSize(10);
        QCOMPARE(toast->size(), QSize(QFontMetrics(font).horizontalAdvance("Device added") + 20, 50));
        QVERIFY(toast->isVisible());
        QVERIFY(toast->windowFlags() & Qt::WindowStaysOnTopHint);
    }

    void toastFadesInAndHides()
    {
        FancyMessageBox *toast = FancyMessageBox::Instance();
        double peak = 0;
        QMetaObject::Connection watch = connect(toast->animation(), &QVariantAnimation::valueChanged, this,
                                                [&peak](const QVariant &value) { peak = std::max(peak, value.toDouble()); });
        FancyMessageBox::showMessage("Saved");
        QVERIFY(toast->isVisible());
        QVERIFY(toast->opacity() < 0.5);
        QTRY_VERIFY_WITH_TIMEOUT(!toast->isVisible(), 30000);
        disconnect(watch);
        QVERIFY2(peak > 0.99, qPrintable(QString::number(peak)));
        QCOMPARE(toast->text(), QString("Saved"));
    }

    void secondToastRestartsTheFade()
    {
        FancyMessageBox::showMessage("first");
        FancyMessageBox *toast = FancyMessageBox::Instance();
        QTRY_VERIFY_WITH_TIMEOUT(toast->opacity() > 0.5, 30000);
        FancyMessageBox::showMessage("second");
        QCOMPARE(toast->text(), QString("second"));
        QVERIFY(toast->opacity() < 0.1);
        QVERIFY(toast->animation()->currentTime() < 500);
    }

    void chronotabToastPaintsItsGreys_data()
    {
        QTest::addColumn<bool>("chronotab");
        QTest::addColumn<QColor>("frame");
        QTest::addColumn<QColor>("top");
        QTest::addColumn<QColor>("bottom");
        QTest::newRow("Bastrel: the skin's colours")
            << false << getSkinColor(SkinColor_FancyMessageBoxTitleTextColor)
            << getSkinColor(SkinColor_FancyMessageBoxTitleBackBegin)
            << getSkinColor(SkinColor_FancyMessageBoxTitleBackEnd);
        QTest::newRow("Chronotab: fixed greys") << true << QColor(127, 127, 127) << QColor(170, 170, 170)
                                                << QColor(100, 100, 100);
    }

    // The frame line, and the gradient just inside it at the top and bottom.
    void chronotabToastPaintsItsGreys()
    {
        QFETCH(bool, chronotab);
        QFETCH(QColor, frame);
        QFETCH(QColor, top);
        QFETCH(QColor, bottom);
        CurrentProgram::set(chronotab ? CurrentProgram::Program::Chronotab : CurrentProgram::Program::Bastrel);
        FancyMessageBox::showMessage("Database error");
        FancyMessageBox *toast = FancyMessageBox::Instance();
        toast->animation()->stop();
        toast->setOpacity(1.0);
        const QImage picture = toast->grab().toImage();
        CurrentProgram::set(CurrentProgram::Program::Bastrel);
        const auto near = [](QRgb got, const QColor &wanted) {
            const QColor c(got);
            return qAbs(c.red() - wanted.red()) <= 6 && qAbs(c.green() - wanted.green()) <= 6
                   && qAbs(c.blue() - wanted.blue()) <= 6;
        };
        const int x = 3; // left of the text
        QVERIFY2(near(picture.pixel(x, 0), frame), qPrintable(QColor(picture.pixel(x, 0)).name()));
        QVERIFY2(near(picture.pixel(x, 1), top), qPrintable(QColor(picture.pixel(x, 1)).name()));
        const int last = picture.height() - 2;
        QVERIFY2(near(picture.pixel(x, last), bottom), qPrintable(QColor(picture.pixel(x, last)).name()));
        toast->hide();
    }

    void toastFromWorkerThreadShowsOnGuiThread()
    {
        FancyMessageBox::UnInstance();
        QThread *worker = QThread::create([] { FancyMessageBox::showMessage("Capture Failed!"); });
        worker->start();
        QVERIFY(worker->wait(10000));
        delete worker;
        QTRY_VERIFY_WITH_TIMEOUT(FancyMessageBox::Instance() && FancyMessageBox::Instance()->isVisible(), 30000);
        FancyMessageBox *toast = FancyMessageBox::Instance();
        QCOMPARE(toast->text(), QString("Capture Failed!"));
        QCOMPARE(toast->thread(), qApp->thread());
    }

    // --- title bars

    void titleBarButtonLayout()
    {
        QWidget window;
        TestTitleBar bar(&window);
        bar.setSkinPath(getSkinPath());
        bar.setGeometry(0, 0, 100, 30);
        window.show();
        QCOMPARE(bar.closeButton()->pos(), QPoint(75, 5));
        QCOMPARE(bar.maxButton()->pos(), QPoint(53, 5));
        QCOMPARE(bar.minButton()->pos(), QPoint(31, 5));
        QCOMPARE(bar.objectName(), QString("DlgTitleBar"));
        bar.setTitle("Preview");
        QCOMPARE(window.windowTitle(), QString("Preview"));
    }

    // The main window takes its frame from the settings store; the kit's own
    // buttons must follow the same reading of the value.
    void titleBarWithSystemFrameHidesButtons_data()
    {
        QTest::addColumn<QByteArray>("config");
        QTest::addColumn<bool>("framed");
        QTest::newRow("true") << QByteArray("[GUI]\nhasframe=true\n") << true;
        QTest::newRow("yes") << QByteArray("[GUI]\nhasframe=yes\n") << true;
        QTest::newRow("any case") << QByteArray("[gui]\nHasFrame=Yes\n") << true;
        QTest::newRow("false") << QByteArray("[GUI]\nhasframe=false\n") << false;
        QTest::newRow("0") << QByteArray("[GUI]\nhasframe=0\n") << false;
        QTest::newRow("unset") << QByteArray() << false;
    }

    void titleBarWithSystemFrameHidesButtons()
    {
        QFETCH(QByteArray, config);
        QFETCH(bool, framed);
        KitTest::writeConfig(m_app, config);
        QCOMPARE(CMainIni::getHasFrame(), framed);
        QWidget window;
        window.setGeometry(100, 100, 300, 200);
        TestTitleBar bar(&window);
        bar.setGeometry(0, 0, 300, 30);
        window.show();
        for (QToolButton *button : {bar.minButton(), bar.maxButton(), bar.closeButton()})
            QCOMPARE(button->isHidden(), framed);
        if (!framed)
            return;
        const QPoint before = window.pos();
        drag(&bar, QPoint(50, 10), QPoint(30, 20));
        QCOMPARE(window.pos(), before + QPoint(30, 20));
        QTest::mouseDClick(&bar, Qt::LeftButton, Qt::NoModifier, QPoint(50, 10));
        QCOMPARE(bar.maxCalls, 1);
    }

    void doubleClickLock()
    {
        QWidget window;
        TestTitleBar bar(&window);
        bar.setMinButtonHidden(true);
        window.show();
        QTest::mouseDClick(&bar, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QCOMPARE(bar.maxCalls, 0);
        bar.setMinButtonHidden(false);
        QTest::mouseDClick(&bar, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QCOMPARE(bar.maxCalls, 1);
    }

    void dialogTitleMaximisesRestoresAndDragsBack()
    {
        QWidget dialog;
        dialog.setGeometry(100, 100, 300, 200);
        CDialogTitle title(&dialog);
        title.setSkinPath(getSkinPath());
        title.setGeometry(0, 0, 300, 30);
        dialog.show();
        QVERIFY(title.minButton()->isHidden());

        QTest::mouseDClick(&title, Qt::LeftButton, Qt::NoModifier, QPoint(50, 10));
        QVERIFY(title.isMaximized());
        QCOMPARE(dialog.geometry(), dialog.screen()->availableGeometry());
        QCOMPARE(title.maxButton()->toolTip(), QString("Normal"));

        // Dragging the maximised dialog restores it first, then moves it by
        // the mouse offset from where it stood at the press.
        const QPoint pressPos = dialog.pos();
        drag(&title, QPoint(50, 10), QPoint(15, 25));
        QVERIFY(!title.isMaximized());
        QCOMPARE(dialog.size(), QSize(300, 200));
        QCOMPARE(dialog.pos(), pressPos + QPoint(15, 25));

        QSignalSpy closed(&title, &CDialogTitle::closed);
        QTest::mouseClick(title.closeButton(), Qt::LeftButton);
        QCOMPARE(closed.count(), 1);
        QVERIFY(dialog.isHidden());
    }

    // --- frameless box

    void hitZones_data()
    {
        QTest::addColumn<QPoint>("pos");
        QTest::addColumn<int>("zone");
        QTest::addColumn<int>("cursor");
        QTest::newRow("left") << QPoint(1, 50) << 1 << int(Qt::SizeHorCursor);
        QTest::newRow("right") << QPoint(98, 50) << 2 << int(Qt::SizeHorCursor);
        QTest::newRow("top") << QPoint(50, 3) << 3 << int(Qt::SizeVerCursor);
        QTest::newRow("bottom") << QPoint(50, 98) << 4 << int(Qt::SizeVerCursor);
        QTest::newRow("bottom-right") << QPoint(99, 99) << 7 << int(Qt::SizeFDiagCursor);
        QTest::newRow("bottom-left") << QPoint(1, 98) << 6 << int(Qt::SizeBDiagCursor);
        QTest::newRow("top-right") << QPoint(98, 1) << 8 << int(Qt::SizeBDiagCursor);
        QTest::newRow("top-left moves") << QPoint(1, 1) << 0 << int(Qt::SizeAllCursor);
        QTest::newRow("inside") << QPoint(50, 50) << 0 << int(Qt::SizeAllCursor);
    }

    void hitZones()
    {
        QFETCH(QPoint, pos);
        QFETCH(int, zone);
        QFETCH(int, cursor);
        QWidget parent;
        CFramelessWidget box(QRect(0, 0, 400, 300), &parent, false);
        QCOMPARE(box.size(), QSize(100, 100));
        QCOMPARE(int(box.hitTest(pos)), cursor);
        QCOMPARE(box.zone(), zone);
    }

    void dragInsideBounds_data()
    {
        QTest::addColumn<QPoint>("grip");
        QTest::addColumn<QPoint>("delta");
        QTest::addColumn<QRect>("expected");
        // The box starts at (10, 10, 100, 100) in bounds (0, 0, 400, 300).
        QTest::newRow("move") << QPoint(50, 50) << QPoint(5, 7) << QRect(15, 17, 100, 100);
        QTest::newRow("move past left/top") << QPoint(50, 50) << QPoint(-100, -100) << QRect(0, 0, 100, 100);
        QTest::newRow("move past right") << QPoint(50, 50) << QPoint(1000, 0) << QRect(299, 10, 100, 100);
        QTest::newRow("move past bottom") << QPoint(50, 50) << QPoint(0, 1000) << QRect(10, 199, 100, 100);
        QTest::newRow("left edge far right") << QPoint(1, 50) << QPoint(200, 0) << QRect(84, 10, 25, 100);
        QTest::newRow("left edge past bounds") << QPoint(1, 50) << QPoint(-50, 0) << QRect(0, 10, 109, 100);
        QTest::newRow("right edge") << QPoint(98, 50) << QPoint(20, 0) << QRect(10, 10, 120, 100);
        QTest::newRow("right edge past bounds") << QPoint(98, 50) << QPoint(500, 0) << QRect(10, 10, 389, 100);
        QTest::newRow("top edge far down") << QPoint(50, 2) << QPoint(0, 200) << QRect(10, 84, 100, 25);
        QTest::newRow("bottom edge") << QPoint(50, 98) << QPoint(0, 30) << QRect(10, 10, 100, 130);
        QTest::newRow("bottom edge past bounds") << QPoint(50, 98) << QPoint(0, 900) << QRect(10, 10, 100, 289);
        QTest::newRow("bottom-right") << QPoint(99, 99) << QPoint(20, 30) << QRect(10, 10, 120, 130);
        QTest::newRow("top-right") << QPoint(98, 1) << QPoint(20, -5) << QRect(10, 5, 120, 105);
        QTest::newRow("bottom-left") << QPoint(1, 98) << QPoint(-5, 10) << QRect(5, 10, 105, 110);
    }

    void dragInsideBounds()
    {
        QFETCH(QPoint, grip);
        QFETCH(QPoint, delta);
        QFETCH(QRect, expected);
        QWidget parent;
        parent.resize(500, 400);
        CFramelessWidget box(QRect(0, 0, 400, 300), &parent, false);
        box.move(10, 10);
        parent.show();
        const QPoint global = box.mapToGlobal(grip);
        sendMouse(&box, QEvent::MouseMove, grip, global, Qt::NoButton); // hover picks the zone
        sendMouse(&box, QEvent::MouseButtonPress, grip, global);
        sendMouse(&box, QEvent::MouseMove, grip + delta, global + delta);
        sendMouse(&box, QEvent::MouseButtonRelease, grip + delta, global + delta);
        QCOMPARE(box.geometry(), expected);
        QCOMPARE(box.cursor().shape(), Qt::ArrowCursor);
    }

    void pressWithoutHoverDoesNothing()
    {
        QWidget parent;
        CFramelessWidget box(QRect(0, 0, 400, 300), &parent, true);
        parent.show();
        drag(&box, QPoint(50, 50), QPoint(30, 30));
        QCOMPARE(box.geometry(), QRect(0, 0, 100, 100));
        QCOMPARE(box.closeButton()->pos(), QPoint(0, 0));
        QTest::mouseClick(box.closeButton(), Qt::LeftButton);
        QVERIFY(!box.isVisible());
    }

    // --- frameless windows and framed dialogs

    void windowDragsByEmptyArea()
    {
        CWindow window(nullptr);
        window.setGeometry(100, 100, 300, 200);
        auto *label = new QLabel("child", &window);
        label->setGeometry(100, 100, 80, 30);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        drag(&window, QPoint(110, 110), QPoint(40, 40));
        QCOMPARE(window.pos(), QPoint(100, 100));
        drag(&window, QPoint(20, 20), QPoint(40, 30));
        QCOMPARE(window.pos(), QPoint(140, 130));
        QCOMPARE(window.contentsMargins(), QMargins(6, 38, 6, 6));
    }

    void fancyDialogRoundsItsWindow()
    {
        CFancyDialog dialog(nullptr);
        dialog.show();
        CWindow *window = dialog.window();
        QCOMPARE(window->size(), QSize(400, 300));
        QVERIFY(!window->mask().contains(QPoint(0, 0)));
        QVERIFY(window->mask().contains(QPoint(200, 150)));
    }

    void boxDialogFrame_data()
    {
        QTest::addColumn<QByteArray>("config");
        QTest::addColumn<int>("band");
        QTest::addColumn<bool>("rounded");
        QTest::newRow("defaults") << QByteArray() << 35 << true;
        QTest::newRow("tall band") << QByteArray("[GUI]\nBoxDialogTitleHeight=50\n") << 50 << true;
        QTest::newRow("square corners") << QByteArray("[GUI]\nBoxDialogTitleArcR=0\n") << 35 << false;
    }

    void boxDialogFrame()
    {
        QFETCH(QByteArray, config);
        QFETCH(int, band);
        QFETCH(bool, rounded);
        KitTest::writeConfig(m_app, config);
        CBoxDialog dialog("CTest", nullptr);
        dialog.setWindowTitle("Add Group");
        dialog.resize(400, 200);
        QToolButton *close = dialog.addCloseButton();
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.objectName(), QString("BoxDialog_CTest"));
        QCOMPARE(close->objectName(), QString("SysClose"));
        QCOMPARE(close->pos(), QPoint(375, (band - 20) / 2));
        QCOMPARE(dialog.mask().contains(QPoint(0, 0)), !rounded);
        QVERIFY(dialog.mask().contains(QPoint(200, 100)));

        const QImage shot = dialog.grab().toImage();
        // The band shows the gradient start near its top; the strip under
        // it is the accent colour at 60 % over the gradient.
        const QColor top = shot.pixelColor(4, 3);
        const QColor begin = getSkinColor(SkinColor_BoxDialogTitleBackBegin);
        QVERIFY2(qAbs(top.red() - begin.red()) < 12 && qAbs(top.blue() - begin.blue()) < 12,
                 qPrintable(top.name()));
        const QColor strip = shot.pixelColor(4, band + 1);
        const QColor accent = getSkinColor(SkinColor_BoxDialogTitlePartBack);
        QVERIFY2(qAbs(strip.blue() - accent.blue()) < 70 && strip.blue() > strip.red(), qPrintable(strip.name()));

        QTest::mouseClick(close, Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
    }

    void boxDialogDragsAndIsNotRecentred()
    {
        QWidget parent;
        parent.setGeometry(200, 200, 600, 400);
        parent.show();
        CBoxDialog dialog("CDrag", &parent);
        dialog.setGeometry(5, 5, 300, 150);
        auto *field = new QPushButton("child", &dialog);
        field->setGeometry(100, 80, 80, 30);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.pos(), QPoint(5, 5));
        drag(&dialog, QPoint(110, 90), QPoint(50, 50));
        QCOMPARE(dialog.pos(), QPoint(5, 5));
        drag(&dialog, QPoint(150, 10), QPoint(50, 40)); // on the band
        QCOMPARE(dialog.pos(), QPoint(55, 45));
        dialog.setDragEnabled(false);
        drag(&dialog, QPoint(150, 10), QPoint(50, 40));
        QCOMPARE(dialog.pos(), QPoint(55, 45));
    }
};

QTEST_MAIN(TestWidgetsWindows)
#include "TestWidgetsWindows.moc"
