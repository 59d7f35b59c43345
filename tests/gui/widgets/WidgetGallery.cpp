#include <QTest>
class XWidgetGallery : public QObject { Q_OBJECT };
QTEST_MAIN(XWidgetGallery)
#include "WidgetGallery.moc"
