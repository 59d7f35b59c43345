// Question boxes on a real X server with a window manager (openbox, as on an
// operator's desktop without a compositor), answered with real X input: the
// box is on top of its dimmed backdrop, it has the keyboard, and the window
// behind it stays readable, dimmed, so the question keeps its context.
#include "CMessageBox.h"
#include "KitTestSupport.h"
#include "ServerInput.h"
#include "SkinColor.h"
#include "TestAppDir.h"

#include <QApplication>
#include <QDialog>
#include <QFrame>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {

const QColor kWindowColour(40, 200, 60);
const QColor kDialogColour(200, 60, 160);

bool near(const QColor &a, const QColor &b)
{
    return qAbs(a.red() - b.red()) <= 8 && qAbs(a.green() - b.green()) <= 8 && qAbs(a.blue() - b.blue()) <= 8;
}

QColor halfway(const QColor &from, const QColor &to)
{
    return QColor((from.red() + to.red()) / 2, (from.green() + to.green()) / 2, (from.blue() + to.blue()) / 2);
}

QColor shownAt(const QPoint &global)
{
    const QImage shot = ServerInput::shownIn(QRect(global, QSize(1, 1)));
    return shot.isNull() ? QColor() : shot.pixelColor(0, 0);
}

// Share of the pixels inside the mask that differ between two pictures of
// one size (a pixel differs when one channel is off by more than 8).
double differingShare(const QImage &a, const QImage &b, const QRegion &mask)
{
    if (a.size() != b.size())
        return 1.0;
    int differ = 0;
    int total = 0;
    for (int y = 0; y < a.height(); y += 2) {
        for (int x = 0; x < a.width(); x += 2) {
            if (!mask.isEmpty() && !mask.contains(QPoint(x, y)))
                continue;
            ++total;
            differ += !near(a.pixelColor(x, y), b.pixelColor(x, y));
        }
    }
    return total ? double(differ) / total : 1.0;
}

QWidget *colouredWindow(QWidget *window, const QColor &colour, const QRect &geometry)
{
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, colour);
    window->setPalette(palette);
    window->setAutoFillBackground(true);
    window->setGeometry(geometry);
    window->show();
    return window;
}

void showWindowBehind(QWidget *window)
{
    window->setWindowTitle(QStringLiteral("Behind the question"));
    colouredWindow(window, kWindowColour, QRect(100, 100, 700, 500));
}

// A corner of the window, away from the question's panel in its middle.
QPoint awayFromPanel(const QWidget &window)
{
    return window.mapToGlobal(QPoint(20, window.height() - 20));
}

QPushButton *buttonNamed(CMessageBox *box, const QString &text)
{
    for (QPushButton *button : box->panel()->findChildren<QPushButton *>("PushButtonMessage"))
        if (button->text() == text)
            return button;
    return nullptr;
}

// Whether a button lies whole inside the panel, at no less than its
// smallest readable size, and where it is when not.
QString buttonPlaceIn(const QWidget *panel, const QPushButton *button)
{
    if (!button)
        return QStringLiteral("missing");
    const QRect place(button->mapTo(panel, QPoint(0, 0)), button->size());
    const QSize least = button->minimumSizeHint();
    if (button->isVisible() && panel->rect().contains(place) && place.width() >= least.width()
        && place.height() >= least.height())
        return QStringLiteral("whole");
    return QStringLiteral("at %1,%2 %3x%4 in a %5x%6 panel (needs %7x%8)")
        .arg(place.x())
        .arg(place.y())
        .arg(place.width())
        .arg(place.height())
        .arg(panel->width())
        .arg(panel->height())
        .arg(least.width())
        .arg(least.height());
}

// Waits until the screen at the panel's place shows the panel's own
// picture; the share of that place that shows something else.
double panelShownShare(QFrame *panel, QImage *own = nullptr, QRect *onScreen = nullptr)
{
    double differs = 1.0;
    QImage picture;
    QRect place;
    // Not asserted here: the share returned is below 0.02 exactly when the
    // wait saw the panel, and every caller asserts it, with the share.
    (void)QTest::qWaitFor(
        [&] {
            picture = panel->grab().toImage().convertToFormat(QImage::Format_RGB32);
            place = QRect(panel->mapToGlobal(QPoint(0, 0)), panel->size());
            differs = differingShare(ServerInput::shownIn(place), picture, panel->mask());
            return differs < 0.02;
        },
        30000);
    if (own)
        *own = picture;
    if (onScreen)
        *onScreen = place;
    return differs;
}

// Notes a mouse press on the widget it watches.
class PressWatch : public QObject
{
public:
    bool pressed = false;
    bool eventFilter(QObject *, QEvent *event) override
    {
        pressed = pressed || event->type() == QEvent::MouseButtonPress;
        return false;
    }
};

} // namespace

class TestMessageBoxOverWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void questionIsOnTopAndAnswered_data();
    void questionIsOnTopAndAnswered();
    void clickBesideQuestionKeepsItOnTop();
    void windowBehindQuestionStaysVisible();

private:
    TestAppDir m_app;
};

void TestMessageBoxOverWindow::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QVERIFY(KitTest::loadShippedSkin(m_app));
    QVERIFY2(ServerInput().windowManagerRuns(), "openbox (scripts/packages.txt) manages the X server's screen");
    QVERIFY2(ServerInput().usable(), "the X server offers no XTest");
}

void TestMessageBoxOverWindow::questionIsOnTopAndAnswered_data()
{
    QTest::addColumn<QString>("over");
    QTest::addColumn<bool>("centred");
    QTest::addColumn<QString>("answerBy");
    QTest::addColumn<int>("answer");
    QTest::newRow("over the main window, Yes clicked") << "window" << false << "click Yes" << 0;
    QTest::newRow("centred on the main window, Yes clicked") << "window" << true << "click Yes" << 0;
    QTest::newRow("over a dialog, Yes clicked") << "dialog" << false << "click Yes" << 0;
    QTest::newRow("over the main window, Escape pressed") << "window" << false << "Escape" << 1;
    QTest::newRow("over the main window, Enter pressed") << "window" << false << "Enter" << 0;
}

// The screen shows the panel itself, not the backdrop under or over it; the
// panel's window has the focus; a real click on Yes (or Escape on the
// keyboard) answers the question.
void TestMessageBoxOverWindow::questionIsOnTopAndAnswered()
{
    QFETCH(QString, over);
    QFETCH(bool, centred);
    QFETCH(QString, answerBy);
    QFETCH(int, answer);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Main window"));
    colouredWindow(&window, kWindowColour, QRect(100, 100, 800, 600));
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QDialog dialog(&window);
    QWidget *parent = &window;
    if (over == QLatin1String("dialog")) {
        dialog.setWindowTitle(QStringLiteral("A dialog"));
        colouredWindow(&dialog, kDialogColour, QRect(250, 200, 500, 400));
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        parent = &dialog;
    }

    double panelDiffers = 1.0;
    double backdropDiffers = 0.0;
    QString buttonsSeen;
    bool focused = false;
    QTimer::singleShot(0, this, [&] {
        auto *box = qobject_cast<CMessageBox *>(QApplication::activeModalWidget());
        QFrame *panel = box ? box->panel() : nullptr;
        if (!panel || !QTest::qWaitFor([&] { return panel->isVisible(); }, 30000)) {
            if (box)
                box->done(-2);
            return;
        }
        QImage own;
        QRect onScreen;
        panelDiffers = panelShownShare(panel, &own, &onScreen);
        // The panel's picture is what the screen shows; its buttons are in it,
        // whole, or the question cannot be answered by a click.
        for (const QString &label : {QStringLiteral("Yes"), QStringLiteral("No")})
            buttonsSeen += QStringLiteral("%1 %2; ").arg(label, buttonPlaceIn(panel, buttonNamed(box, label)));
        // The backdrop alone at that place would not pass for the panel.
        const QImage backdrop = box->grab(QRect(box->mapFromGlobal(onScreen.topLeft()), onScreen.size()))
                                    .toImage()
                                    .convertToFormat(QImage::Format_RGB32);
        backdropDiffers = differingShare(backdrop, own, panel->mask());
        focused = QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == panel->windowHandle(); }, 30000);
        ServerInput input;
        if (answerBy == QLatin1String("Escape"))
            input.key(ServerInput::Escape);
        else if (answerBy == QLatin1String("Enter"))
            input.key(ServerInput::Return);
        else if (QPushButton *yes = buttonNamed(box, QStringLiteral("Yes")))
            input.click(yes->mapToGlobal(yes->rect().center()));
        // A box that got no answer from the server ends the test's wait.
        QTimer::singleShot(20000, box, [box] { box->done(-1); });
    });
    const int answered = CMessageBox::question(parent, QStringLiteral("Prompt"),
                                               QStringLiteral("Are you sure to remove the devices?"),
                                               QStringLiteral("Yes"), QStringLiteral("No"), QString(), 0, -1, centred);
    QVERIFY2(panelDiffers < 0.02,
             qPrintable(QStringLiteral("%1 % of the panel's place shows something else").arg(panelDiffers * 100)));
    QCOMPARE(buttonsSeen, QStringLiteral("Yes whole; No whole; "));
    QVERIFY2(backdropDiffers > 0.1,
             qPrintable(QStringLiteral("the backdrop looks like the panel (%1 % differ): the picture proves nothing")
                            .arg(backdropDiffers * 100)));
    QVERIFY2(focused, "the question's panel never got the keyboard");
    QCOMPARE(answered, answer);
}

// A click on the dimmed window beside the question lands on the backdrop;
// the window manager raises what is clicked, and the question must come
// back on top of it with the keyboard, still answerable by a click.
void TestMessageBoxOverWindow::clickBesideQuestionKeepsItOnTop()
{
    QWidget window;
    showWindowBehind(&window);
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QPoint beside = awayFromPanel(window);

    bool backdropPressed = false;
    double panelDiffers = 1.0;
    bool focused = false;
    QTimer::singleShot(0, this, [&] {
        auto *box = qobject_cast<CMessageBox *>(QApplication::activeModalWidget());
        QFrame *panel = box ? box->panel() : nullptr;
        if (!panel || !QTest::qWaitFor([&] { return panel->isVisible(); }, 30000)
            || panelShownShare(panel) >= 0.02) {
            if (box)
                box->done(-2);
            return;
        }
        PressWatch watch;
        box->installEventFilter(&watch);
        ServerInput input;
        input.click(beside);
        backdropPressed = QTest::qWaitFor([&] { return watch.pressed; }, 30000);
        box->removeEventFilter(&watch);
        panelDiffers = panelShownShare(panel);
        focused = QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == panel->windowHandle(); }, 30000);
        if (QPushButton *yes = buttonNamed(box, QStringLiteral("Yes")))
            input.click(yes->mapToGlobal(yes->rect().center()));
        QTimer::singleShot(30000, box, [box] { box->done(-1); });
    });
    const int answered = CMessageBox::question(&window, QStringLiteral("Prompt"), QStringLiteral("Remove the devices?"),
                                               QStringLiteral("Yes"), QStringLiteral("No"));
    QVERIFY2(backdropPressed, "the click beside the question never reached its backdrop");
    QVERIFY2(panelDiffers < 0.02,
             qPrintable(QStringLiteral("%1 % of the panel's place shows something else").arg(panelDiffers * 100)));
    QVERIFY2(focused, "the question's panel did not get the keyboard back");
    QCOMPARE(answered, 0);
}

void TestMessageBoxOverWindow::windowBehindQuestionStaysVisible()
{
    QWidget window;
    showWindowBehind(&window);
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QPoint corner = awayFromPanel(window);
    QTRY_VERIFY_WITH_TIMEOUT(near(shownAt(corner), kWindowColour), 30000);

    const QColor dimmed = halfway(kWindowColour, getSkinColor(SkinColor_MessageBoxBack));
    bool readable = false;
    QColor seen;
    QTimer::singleShot(0, this, [&] {
        auto *box = qobject_cast<CMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        QVERIFY(QTest::qWaitForWindowExposed(box));
        readable = QTest::qWaitFor(
            [&] {
                seen = shownAt(corner);
                return near(seen, dimmed);
            },
            30000);
        box->done(1);
    });
    CMessageBox::question(&window, QStringLiteral("Prompt"), QStringLiteral("Remove the devices?"),
                          QStringLiteral("Yes"), QStringLiteral("No"));
    QVERIFY2(readable, qPrintable(QStringLiteral("the window behind shows %1, not %2 (its colour dimmed)")
                                      .arg(seen.name(), dimmed.name())));
}

QTEST_MAIN(TestMessageBoxOverWindow)
#include "TestMessageBoxOverWindow.moc"
