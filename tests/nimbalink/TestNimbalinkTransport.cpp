#include <QtTest>
class TestNimbalinkTransport : public QObject
{
    Q_OBJECT
private slots:
    void placeholder() {}
};
QTEST_GUILESS_MAIN(TestNimbalinkTransport)
#include "TestNimbalinkTransport.moc"
