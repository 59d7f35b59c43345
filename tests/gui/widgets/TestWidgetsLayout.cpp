#include <QTest>
class XTestWidgetsLayout : public QObject { Q_OBJECT };
QTEST_MAIN(XTestWidgetsLayout)
#include "TestWidgetsLayout.moc"
