// Renders the playback page's panels and dialogs under the shipped default
// skin to PNG files for review (TAVRIN_GALLERY_DIR; ctest sets build/gallery).
// The whole page with simulated recordings is rendered by test_playback_page.
#include "CDownloadByTimeDialog.h"
#include "CDownloadByTimeFinishedDialog.h"
#include "CGlobalLogic.h"
#include "CModelManager.h"
#include "CPlaybackRecordList.h"
#include "CPlaybackSearchDevice.h"
#include "CPlaybackSearchLocal.h"
#include "CPlaybackToolBtnPanel.h"
#include "CPlaybacktoolDate.h"
#include "CTimePanel.h"
#include "CTimePanelGridDelegate.h"
#include "KitTestSupport.h"
#include "TextField.h"

#include <QComboBox>
#include <QDateEdit>
#include <QStandardItemModel>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

namespace {
QDateTime at(int hour, int minute = 0)
{
    return QDateTime(QDate::currentDate(), QTime(hour, minute));
}

Tavrin_RecordInfo record(int channel, int hour, int minutes, int type, int kilobytes)
{
    Tavrin_RecordInfo r;
    r.DeviceID = 3;
    r.Channel = channel;
    r.Source = 1;
    r.RecordType = type;
    r.FileSize = kilobytes;
    r.Begin = at(hour).toSecsSinceEpoch();
    r.End = at(hour, minutes).toSecsSinceEpoch();
    setField(r.FileName, QStringLiteral("/idea0/%1/%2.h264").arg(channel).arg(hour));
    return r;
}
}

class PlaybackGallery : public QObject
{
    Q_OBJECT

private:
    TestAppDir m_app;
    QString m_out;

    void save(QWidget *widget, const QString &name)
    {
        const QString failure = KitTest::saveGalleryPicture(widget, m_out, name);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }

private slots:
    void initTestCase()
    {
        m_out = KitTest::galleryFolder();
        QVERIFY(KitTest::loadShippedSkin(m_app));
        QVERIFY(KitTest::applyShippedStyleSheet());
        CGlobalLogic::Instance();
        CModelManager::Instance();
    }

    void cleanupTestCase()
    {
        CModelManager::UnInstance();
        CGlobalLogic::UnInstance();
    }

    void toolPanel()
    {
        CPlaybackToolBtnPanel panel(nullptr);
        panel.resize(1000, 52);
        panel.recordTypeCombo()->setCurrentIndex(1);
        panel.onPlaySourceChanged(1);
        save(&panel, "CPlaybackToolBtnPanel");
    }

    void searchPanels()
    {
        CPlaybackSearchDevice device(nullptr);
        device.resize(220, 520);
        save(&device, "CPlaybackSearchDevice");
        CPlaybackSearchLocal local(nullptr);
        local.resize(220, 520);
        save(&local, "CPlaybackSearchLocal");
    }

    // Rows in every download state: idle, running, complete and failed.
    void recordList()
    {
        CPlaybackRecordList list(256, nullptr);
        list.resize(1400, 200);
        const QList<Tavrin_RecordInfo> records = {record(0, 8, 10, 3, 52000), record(0, 9, 10, 3, 51000),
                                                  record(1, 9, 2, 2, 9000), record(1, 12, 1, 1, 4100),
                                                  record(0, 13, 10, 3, 0)};
        for (const Tavrin_RecordInfo &r : records)
            list.onRecordSearched(3, r.Channel, r, 0);
        QStandardItemModel *model = list.model();
        for (int row = 0; row < model->rowCount(); ++row)
            model->item(row, CPlaybackRecordList::DeviceColumn)->setText(QStringLiteral("Gate NVR"));
        const QList<QPair<int, int>> progress = {{1, 420}, {2, 1000}, {3, -1000}};
        for (const auto &[row, pos] : progress) {
            model->item(row, CPlaybackRecordList::LengthColumn)->setData(pos, Qt::UserRole);
            model->item(row)->setData(pos, Qt::UserRole);
        }
        save(&list, "CPlaybackRecordList");
    }

    void timeLine()
    {
        CTimePanel line(nullptr);
        line.resize(1100, 160);
        line.setRowText(0, QStringLiteral("Gate NVR-1"));
        line.setRowText(1, QStringLiteral("Gate NVR-2"));
        for (int hour = 0; hour < 24; hour += 2) {
            line.addTime(0, at(hour), at(hour, 50), QColor(0x3d, 0x9b, 0xe9));
            line.addTime(1, at(hour, 30), at(hour + 1, 10), QColor(0xe0, 0x8a, 0x3c));
        }
        line.setCurrentTime(0, at(9, 20));
        line.setCurrentTime(1, at(9, 20));
        save(&line, "CTimePanel");
    }

    // The day picker and the grid delegate that the playback tools carry
    // beside the page, which shows neither.
    void unshownTools()
    {
        CPlaybacktoolDate date(nullptr);
        date.dateEdit()->setDate(QDate(2026, 12, 29));
        date.resize(160, 40);
        save(&date, "CPlaybacktoolDate");

        QTreeWidget tree;
        tree.setHeaderHidden(true);
        tree.setColumnCount(2);
        tree.setItemDelegate(new CTimePanelGridDelegate(&tree));
        for (const char *name : {"Gate NVR-1", "Gate NVR-2", "Yard IPC"})
            new QTreeWidgetItem(&tree, {QString::fromLatin1(name), QStringLiteral("Ch1")});
        tree.setColumnWidth(0, 150);
        tree.resize(260, 100);
        save(&tree, "CTimePanelGridDelegate");
    }

    void dialogs()
    {
        Tavrin_RecordInfo r = record(0, 9, 10, 3, 51000);
        CDownloadByTimeDialog span(&r, nullptr);
        save(&span, "CDownloadByTimeDialog");
        // Each button is at least as large as its text needs under the skin's padding.
        const QList<QToolButton *> buttons = span.findChildren<QToolButton *>();
        QCOMPARE(buttons.size(), 2);
        for (const QToolButton *button : buttons) {
            QVERIFY2(button->width() >= button->sizeHint().width() && button->height() >= button->sizeHint().height(),
                     qPrintable(QStringLiteral("%1: %2x%3 shown, %4x%5 needed")
                                    .arg(button->text())
                                    .arg(button->width())
                                    .arg(button->height())
                                    .arg(button->sizeHint().width())
                                    .arg(button->sizeHint().height())));
            QVERIFY(button->width() >= 85 && button->height() >= 25);
        }
        CDownloadByTimeFinishedDialog finished(nullptr);
        save(&finished, "CDownloadByTimeFinishedDialog");
    }
};

QTEST_MAIN(PlaybackGallery)
#include "PlaybackGallery.moc"
