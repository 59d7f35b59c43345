#include <QTest>
class XTestWidgetsWindows : public QObject { Q_OBJECT };
QTEST_MAIN(XTestWidgetsWindows)
#include "TestWidgetsWindows.moc"
