#include "CAutoStart.h"
#include "CChronotabStartup.h"
#include "CGlobalLogic.h"
#include "CMessageBox.h"
#include "CSingleInstance.h"
#include "Chronotab.h"
#include "ChronotabTestSupport.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTimer>
#include <memory>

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
    void gallery();

private:
    // The event-loop code the OK button ends with; -1 when it ends none.
    int pressOk();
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

void TestChronotabWindow::cleanup() { m_window.reset(); }

// Runs the application's own event loop, as main does: the window ends it
// through QCoreApplication::exit.
int TestChronotabWindow::pressOk()
{
    QTimer giveUp;
    giveUp.setSingleShot(true);
    connect(&giveUp, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
    giveUp.start(500);
    QTimer::singleShot(0, m_window.get(), [this] { m_window->onBtnOk(); });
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

void TestChronotabWindow::gallery()
{
    m_window->show();
    m_window->setLoginFields(kRecordUser, kRecordPassword);
    const QString out = qEnvironmentVariable("TAVRIN_GALLERY_DIR", QDir::currentPath() + "/gallery");
    QDir().mkpath(out);
    const QString path = out + "/Chronotab.png";
    QVERIFY2(m_window->grab().save(path), qPrintable(path));
}

QTEST_MAIN(TestChronotabWindow)
#include "TestChronotabWindow.moc"
