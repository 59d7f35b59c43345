#include <QTest>
class XTestWidgetsInputs : public QObject { Q_OBJECT };
QTEST_MAIN(XTestWidgetsInputs)
#include "TestWidgetsInputs.moc"
