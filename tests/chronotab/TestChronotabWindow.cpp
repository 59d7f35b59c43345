#include "CAutoStart.h"
#include "CChronotabStartup.h"
#include "CGlobalLogic.h"
#include "CMessageBox.h"
#include "CSingleInstance.h"
#include "Chronotab.h"
#include "CurrentProgram.h"
#include "FancyMessageBox.h"
#include "ChronotabTestSupport.h"
#include "GalleryFolder.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSystemTrayIcon>
#include <QTimer>
#include <memory>
#include <unistd.h>

using namespace ChronotabTest;

// The login window in this process, with the library as the
// scheduled-recording client: tray tooltips, the OK rules and the automatic
// start entry.
class TestChronotabWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void tooltipShowsLoginResult_data();
    void tooltipShowsLoginResult();
    void okWithSameCredentialsOnlyHides();
    void okWithOtherCredentials_data();
    void okWithOtherCredentials();
    void okWithoutRecordRightLogsInDirectly();
    void autoStartEntryFollowsCheckBox();
    void typedPasswordIsSavedWhole();
    void secondStartAnswers_data();
    void secondStartAnswers();
    void passwordLineOnStandardInput_data();
    void passwordLineOnStandardInput();
    void missingPasswordTriesTheSavedOne_data();
    void missingPasswordTriesTheSavedOne();
    void withoutTrayTheWindowStaysAndClosingEnds();
    void titleIsCentredOnTheBand_data();
    void titleIsCentredOnTheBand();
    void gallery();

private:
    // The event-loop code the OK button ends with; -1 when it ends none.
    int pressOk();
    // The code the application's event loop ends with once action ran; -1
    // when nothing ends it.
    int runEventLoop(const std::function<void()> &action, int giveUpMs);
    QString config(const QString &key) const { return CIniFile(m_app.file("config.ini")).value(key); }

    TestAppDir m_app;
    QTemporaryDir m_xdg;
    std::unique_ptr<Chronotab> m_window;
    QStringList m_questions;
    int m_answer = 1;
};

void TestChronotabWindow::initTestCase()
{
    qputenv("XDG_CONFIG_HOME", m_xdg.path().toUtf8());
    qputenv("XDG_RUNTIME_DIR", m_xdg.path().toUtf8());
    // The window's title is the program's name, as the real program shows it.
    QCoreApplication::setApplicationName(QStringLiteral("Chronotab"));
    QVERIFY(KitTest::loadShippedSkin(m_app));
    QVERIFY(KitTest::applyShippedStyleSheet());
    CGlobalLogic::Instance();
    QVERIFY(addUsers());
    // These cases meet the window as a desktop with a tray shows it; the
    // case without one gives the question back to the platform.
    Chronotab::setTrayCheck([] { return true; });
    CMessageBox::setAnswerHook([this](const QString &, const QString &text, const QStringList &) {
        m_questions << text;
        return m_answer;
    });
}

void TestChronotabWindow::cleanupTestCase()
{
    CMessageBox::setAnswerHook({});
    CGlobalLogic::UnInstance();
}

void TestChronotabWindow::init()
{
    m_questions.clear();
    m_window = std::make_unique<Chronotab>();
}

void TestChronotabWindow::cleanup()
{
    m_window.reset();
    Chronotab::setTrayCheck([] { return true; });
}

// Runs the application's own event loop, as main does: the window ends it
// through QCoreApplication::exit.
int TestChronotabWindow::pressOk()
{
    return runEventLoop([this] { m_window->onBtnOk(); }, 500);
}

int TestChronotabWindow::runEventLoop(const std::function<void()> &action, int giveUpMs)
{
    QTimer giveUp;
    giveUp.setSingleShot(true);
    connect(&giveUp, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
    giveUp.start(giveUpMs);
    QTimer::singleShot(0, qApp, action);
    return QApplication::exec();
}

void TestChronotabWindow::tooltipShowsLoginResult_data()
{
    QTest::addColumn<QByteArray>("user");
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<QString>("tooltip");
    QTest::addColumn<int>("status");
    QTest::newRow("Record right") << kRecordUser << kRecordPassword << "Bastrel-Chronotab:Login Success" << 5;
    QTest::newRow("no Record right") << kPlainUser << kPlainPassword << "Bastrel-Chronotab:Login Success(No Power)"
                                     << 4;
    QTest::newRow("wrong password") << kRecordUser << QByteArray("guess") << "Bastrel-Chronotab:Login Failed" << 3;
}

void TestChronotabWindow::tooltipShowsLoginResult()
{
    QFETCH(QByteArray, user);
    QFETCH(QByteArray, password);
    QFETCH(QString, tooltip);
    QFETCH(int, status);
    QCOMPARE(m_window->trayToolTip(), QString("Bastrel-Chronotab"));
    m_window->setLoginFields(user, password);
    m_window->login();
    QCOMPARE(m_window->trayToolTip(), tooltip);
    QCOMPARE(runStatus(m_app), status);
    // The window opens with the login last tried, failed or not.
    m_window->setLoginFields(QString(), QString());
    m_window->loadSavedLogin();
    const QList<QLineEdit *> fields = m_window->findChildren<QLineEdit *>();
    QCOMPARE(fields.value(0)->text(), QString::fromUtf8(user));
    QCOMPARE(fields.value(1)->text(), QString::fromUtf8(password));
}

void TestChronotabWindow::okWithSameCredentialsOnlyHides()
{
    m_window->setLoginFields(kRecordUser, kRecordPassword);
    QCOMPARE(m_window->login(), 1);
    m_window->show();
    m_window->setLoginFields(kRecordUser, kRecordPassword);
    QCOMPARE(pressOk(), -1);
    QVERIFY(!m_window->isVisible());
    QVERIFY(m_questions.isEmpty());
}

void TestChronotabWindow::okWithOtherCredentials_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("Yes restarts") << 0 << 799;
    QTest::newRow("No keeps the user") << 1 << -1;
}

void TestChronotabWindow::okWithOtherCredentials()
{
    QFETCH(int, answer);
    QFETCH(int, exitCode);
    m_window->setLoginFields(kRecordUser, kRecordPassword);
    QCOMPARE(m_window->login(), 1);
    m_window->show();
    m_window->setLoginFields(kPlainUser, kPlainPassword);
    m_answer = answer;
    QCOMPARE(pressOk(), exitCode);
    QCOMPARE(m_questions,
             QStringList{"Switch account need to restart the software, do you want to restart?"});
    if (answer != 0)
        QVERIFY(!m_window->isVisible());
    const QByteArray savedUser = answer == 0 ? kPlainUser : kRecordUser;
    QCOMPARE(config("Chronotab/UserName"), QString::fromUtf8(savedUser));
    QCOMPARE(m_window->loginState(), 1);
}

void TestChronotabWindow::okWithoutRecordRightLogsInDirectly()
{
    m_window->setLoginFields(kPlainUser, kPlainPassword);
    m_window->login();
    QCOMPARE(m_window->loginState(), -15);
    m_window->show();
    m_window->setLoginFields(kRecordUser, kRecordPassword);
    QCOMPARE(pressOk(), -1);
    QVERIFY(m_questions.isEmpty());
    QCOMPARE(m_window->loginState(), 1);
    QCOMPARE(runStatus(m_app), 5);
    QVERIFY(!m_window->isVisible());
}

void TestChronotabWindow::autoStartEntryFollowsCheckBox()
{
    const CAutoStart autoStart(QCoreApplication::applicationFilePath());
    QVERIFY(autoStart.entryPath().startsWith(m_xdg.path() + "/autostart/"));
    m_window->show();
    auto *box = m_window->findChild<QCheckBox *>();
    QVERIFY(!box->isChecked());
    box->setChecked(true);
    pressOk();
    QVERIFY(autoStart.isEnabled());
    QFile entry(autoStart.entryPath());
    QVERIFY(entry.open(QIODevice::ReadOnly));
    QVERIFY(entry.readAll().contains("Exec=\"" + QCoreApplication::applicationFilePath().toUtf8() + "\""));
    m_window->hide();
    m_window->show();
    QVERIFY(box->isChecked());
    box->setChecked(false);
    pressOk();
    QVERIFY(!QFile::exists(autoStart.entryPath()));
}

// The field takes no more than the saved key can hold, so what the login
// saves deciphers to what the field shows.
void TestChronotabWindow::typedPasswordIsSavedWhole()
{
    m_window->show();
    auto *password = m_window->findChildren<QLineEdit *>().value(1);
    QTest::keyClicks(password, QString(100, QLatin1Char('x')));
    QCOMPARE(password->text().size(), 32);
    m_window->login();
    QCOMPARE(Chronotab::decipheredPassword(config("Chronotab/Password")), password->text());
}

void TestChronotabWindow::secondStartAnswers_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QStringList>("boxes");
    QTest::newRow("user name given: nothing shows") << "rec" << QStringList();
    QTest::newRow("no user name: the box") << "" << QStringList{"Chronotab is running"};
}

// Another instance holds the lock: the start is refused, and only a start
// without a user name says so.
void TestChronotabWindow::secondStartAnswers()
{
    QFETCH(QString, user);
    QFETCH(QStringList, boxes);
    CSingleInstance running(QStringLiteral("Chronotab"));
    QVERIFY(running.acquire());
    CChronotabStartup startup(*qApp);
    QVERIFY(!startup.takeSingleInstance({user, QString()}));
    QCOMPARE(m_questions, boxes);
}

void TestChronotabWindow::passwordLineOnStandardInput_data()
{
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<bool>("inputEnds");
    QTest::addColumn<QString>("passwordHex");
    QTest::addColumn<bool>("missing");
    QTest::newRow("a line") << QByteArray("0A1B2C\n") << false << "0A1B2C" << false;
    QTest::newRow("a last line without its break") << QByteArray("0A1B2C") << true << "0A1B2C" << false;
    QTest::newRow("nothing, the starter keeps its end open") << QByteArray() << false << "" << true;
    QTest::newRow("nothing, the input ends") << QByteArray() << true << "" << true;
}

// Bastrel hands the password over on standard input; a starter that never
// writes it holds Chronotab up only for the wait, and the log says why.
void TestChronotabWindow::passwordLineOnStandardInput()
{
    QFETCH(QByteArray, written);
    QFETCH(bool, inputEnds);
    QFETCH(QString, passwordHex);
    QFETCH(bool, missing);
    int pipeEnds[2];
    QCOMPARE(::pipe(pipeEnds), 0);
    QCOMPARE(::write(pipeEnds[1], written.constData(), size_t(written.size())), ssize_t(written.size()));
    if (inputEnds)
        ::close(pipeEnds[1]);
    if (missing)
        QTest::ignoreMessage(QtWarningMsg, "no password on standard input");
    char program[] = "Chronotab";
    char user[] = "rec";
    char *argv[] = {program, user, nullptr};
    const CChronotabStartup::LoginData login = CChronotabStartup::startParameters(2, argv, pipeEnds[0], 200);
    ::close(pipeEnds[0]);
    if (!inputEnds)
        ::close(pipeEnds[1]);
    QCOMPARE(login.user, QStringLiteral("rec"));
    QCOMPARE(login.passwordHex, passwordHex);
    QCOMPARE(login.passwordMissing, missing);
}

void TestChronotabWindow::missingPasswordTriesTheSavedOne_data()
{
    QTest::addColumn<QByteArray>("savedUser");
    QTest::addColumn<QByteArray>("savedPassword");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("windowShown");
    QTest::newRow("saved for this user: logged in") << kRecordUser << kRecordPassword << 5 << false;
    QTest::newRow("saved for another user: the window asks") << kPlainUser << kPlainPassword << 3 << true;
}

// A user came without a password: the one saved for that user is tried, and
// when the login fails the window opens for the operator to type it.
void TestChronotabWindow::missingPasswordTriesTheSavedOne()
{
    QFETCH(QByteArray, savedUser);
    QFETCH(QByteArray, savedPassword);
    QFETCH(int, status);
    QFETCH(bool, windowShown);
    m_window.reset();
    CIniFile ini(m_app.file("config.ini"));
    ini.setValue("Chronotab/UserName", QString::fromUtf8(savedUser));
    ini.setValue("Chronotab/Password", QString::fromLatin1(enciphered(savedPassword)));
    QVERIFY(ini.sync());
    CChronotabStartup startup(*qApp);
    startup.start({QString::fromUtf8(kRecordUser), QString(), true});
    QCOMPARE(runStatus(m_app), status);
    QCOMPARE(startup.window()->isVisible(), windowShown);
}

// Offscreen has no tray, as Debian's GNOME as shipped: after the start's
// login the window stays, its title tells the result, OK and Cancel keep it,
// and closing it ends the event loop with 0, as the tray's "Exit" does.
void TestChronotabWindow::withoutTrayTheWindowStaysAndClosingEnds()
{
    m_window.reset();
    Chronotab::setTrayCheck({});
    QVERIFY(!QSystemTrayIcon::isSystemTrayAvailable());
    CChronotabStartup startup(*qApp);
    startup.start({QString::fromUtf8(kRecordUser), QString::fromLatin1(enciphered(kRecordPassword))});
    Chronotab *window = startup.window();
    QVERIFY(window->isVisible());
    QCOMPARE(runStatus(m_app), 5);
    QCOMPARE(window->windowTitle(), QStringLiteral("Bastrel-Chronotab:Login Success"));
    QVERIFY(!(window->windowFlags() & Qt::FramelessWindowHint));
    QCOMPARE(runEventLoop([window] { window->onBtnOk(); }, 500), -1);
    QVERIFY(window->isVisible());
    window->findChildren<QLineEdit *>().value(0)->setText(QStringLiteral("typed"));
    window->onBtnCancel();
    QVERIFY(window->isVisible());
    QCOMPARE(window->findChildren<QLineEdit *>().value(0)->text(), QString::fromUtf8(kRecordUser));
    const QString out = galleryFolder();
    QVERIFY(window->grab().save(out + "/Chronotab_withoutTray.png"));

    QCOMPARE(runEventLoop([window] { window->close(); }, 10000), 0);
    QVERIFY(!window->isVisible());
}

void TestChronotabWindow::titleIsCentredOnTheBand_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("besideTheLogo");
    QTest::newRow("the program's name") << "Chronotab" << false;
    QTest::newRow("the tray tip") << "Bastrel-Chronotab" << false;
    QTest::newRow("a login result, too long for the middle") << "Bastrel-Chronotab:Login Success(No Power)" << true;
}

// Where the title's pixels lie on the band: centred on the window, or, when
// that would run over the logo, centred in the room beside it.
void TestChronotabWindow::titleIsCentredOnTheBand()
{
    QFETCH(QString, title);
    QFETCH(bool, besideTheLogo);
    // The logo's drawn part ends at its right-most pixel that is not clear.
    const QImage logo(m_app.file("skin/default/logos/logo_top_login.png"));
    QVERIFY(!logo.isNull());
    int logoRight = 0;
    for (int x = 0; x < logo.width(); ++x)
        for (int y = 0; y < logo.height(); ++y)
            if (logo.pixelColor(x, y).alpha() > 0)
                logoRight = x + 1;
    m_window->setWindowTitle(title);
    m_window->show();
    const QImage picture = m_window->grab().toImage();
    const int width = picture.width();
    QCOMPARE(width, m_window->width());
    // The band's gradient runs top to bottom: a pixel right of the logo and
    // unlike the right end of its row is the title's.
    int left = width;
    int right = -1;
    for (int y = 2; y < 53; ++y) {
        const QColor band = picture.pixelColor(width - 1, y);
        for (int x = logoRight; x < width; ++x) {
            const QColor here = picture.pixelColor(x, y);
            const int difference = qAbs(here.red() - band.red()) + qAbs(here.green() - band.green()) +
                                   qAbs(here.blue() - band.blue());
            if (difference > 90) {
                left = qMin(left, x);
                right = qMax(right, x);
            }
        }
    }
    QVERIFY2(right > left, "no title on the band");
    QVERIFY2(left > logoRight, qPrintable(QString("title starts at %1, logo ends at %2").arg(left).arg(logoRight)));
    const int centre = besideTheLogo ? (logoRight + width) / 2 : width / 2;
    QVERIFY2(qAbs((left + right) / 2 - centre) <= 3,
             qPrintable(QString("title spans %1..%2, expected centre %3").arg(left).arg(right).arg(centre)));
}

void TestChronotabWindow::gallery()
{
    m_window->show();
    m_window->setLoginFields(kRecordUser, kRecordPassword);
    const QString out = galleryFolder();
    const QString path = out + "/Chronotab.png";
    QVERIFY2(m_window->grab().save(path), qPrintable(path));

    // Chronotab's toast, fully faded in.
    CurrentProgram::set(CurrentProgram::Program::Chronotab);
    FancyMessageBox::showMessage(QStringLiteral("Database is locked"));
    FancyMessageBox *toast = FancyMessageBox::Instance();
    toast->animation()->stop();
    toast->setOpacity(1.0);
    const QString toastPath = out + "/FancyMessageBox_Chronotab.png";
    QVERIFY2(toast->grab().save(toastPath), qPrintable(toastPath));
    toast->hide();
    CurrentProgram::set(CurrentProgram::Program::Bastrel);
}

QTEST_MAIN(TestChronotabWindow)
#include "TestChronotabWindow.moc"
