// Renders the live view's cells, grids and panels under the shipped default
// skin to PNG files for review (TAVRIN_GALLERY_DIR; ctest sets build/gallery).
// The grid playing simulated video is rendered by test_liveview_devsim.
#include "CColorControlWidget.h"
#include "CMonitorToolBar.h"
#include "CMonitorWidget.h"
#include "CPointTourDialog.h"
#include "CPtzCtrlPanel.h"
#include "CVRToolWidget.h"
#include "CVideoWnd.h"
#include "KitTestSupport.h"
#include "CVideoFrame.h"
#include "QSubWidget.h"

#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <array>

class LiveViewGallery : public QObject
{
    Q_OBJECT

private:
    TestAppDir m_app;
    QString m_out;
    QTemporaryDir m_pictures;

    void save(QWidget *widget, const QString &name)
    {
        const QString failure = KitTest::saveGalleryPicture(widget, m_out, name);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }

    // A still standing in for a camera picture (cells show it in picture mode).
    QString scenePicture(const QString &name, const QColor &sky)
    {
        QImage image(320, 180, QImage::Format_RGB32);
        QPainter p(&image);
        QLinearGradient back(0, 0, 0, 180);
        back.setColorAt(0, sky);
        back.setColorAt(1, sky.darker(260));
        p.fillRect(image.rect(), back);
        p.fillRect(QRect(0, 120, 320, 60), QColor(70, 74, 70));
        p.fillRect(QRect(40, 70, 80, 60), QColor(150, 120, 90));
        p.fillRect(QRect(200, 50, 70, 80), QColor(110, 120, 140));
        p.setPen(Qt::white);
        p.drawText(QRect(8, 4, 200, 20), Qt::AlignLeft, QStringLiteral("2026-12-17 03:40:12"));
        const QString path = m_pictures.filePath(name + ".png");
        image.save(path);
        return path;
    }

    void showPicture(CVideoWidget *cell, const QString &path, const QString &title)
    {
        cell->setTitleText(title);
        cell->setWndStatus(1);
        cell->setPicturePath(path);
        cell->setWndStatus(3);
    }

private slots:
    void initTestCase()
    {
        m_out = KitTest::galleryFolder();
        QVERIFY(KitTest::loadShippedSkin(m_app));
        QVERIFY(KitTest::applyShippedStyleSheet());
    }

    void cellStates()
    {
        // The cells borrow their backgrounds: these outlive the board.
        std::array<QImage, 4> backgrounds;
        QWidget board;
        board.setObjectName("MainWindow");
        auto *layout = new QGridLayout(&board);
        layout->setSpacing(8);
        const QStringList captions = {"Idle", "Playing, active", "Message", "Full area (tools hidden)"};
        QList<CMonitorWidget *> cells;
        for (int i = 0; i < 4; ++i) {
            auto *caption = new QLabel(captions.at(i), &board);
            auto *cell = new CMonitorWidget(&board, i, 6);
            cell->setFixedSize(320, 220);
            backgrounds[size_t(i)].load(getSkinPath() + "/icons/wnd_backgroud.png");
            cell->surface()->setBackgroundImage(&backgrounds[size_t(i)]);
            layout->addWidget(caption, (i / 2) * 2, i % 2);
            layout->addWidget(cell, (i / 2) * 2 + 1, i % 2);
            cells << cell;
        }
        board.show(); // cells are on screen before their video starts
        showPicture(cells[1], scenePicture("lobby", QColor(90, 140, 200)), "Lobby NVR - CH1");
        cells[1]->OnActive(true, false);
        cells[1]->recordButton()->setChecked(true);
        cells[2]->emitWndMesInfo(WndMes_Message, 0, "Connecting...");
        showPicture(cells[3], scenePicture("gate", QColor(200, 150, 90)), "Gate camera");
        cells[3]->setWndStatus(2);
        cells[3]->surface()->videoFrame()->setPaintFlag(1);
        save(&board, "CMonitorWidget_states");
    }

    void gridLayouts()
    {
        const QString lobby = scenePicture("grid", QColor(90, 140, 200));
        for (int count : {4, 5, 6, 13}) {
            CVideoWnd grid;
            grid.Init(CVideoWnd::ModeLive, 64, 6);
            grid.SetShowWndNum(count);
            grid.SetActiveWnd(0);
            grid.SetVideoProportion(true);
            grid.resize(800, 560);
            for (int i = 0; i < count; i += 3)
                showPicture(grid.cellAt(i), lobby, QString("Lobby NVR - CH%1").arg(i + 1));
            save(&grid, QString("CVideoWnd_%1").arg(count));
        }
    }

    void ptzPanel()
    {
        QWidget host;
        CPtzCtrlPanel panel(&host);
        save(&panel, "CPtzCtrlPanel");
    }

    void colourPanel()
    {
        QWidget host;
        CColorControlWidget panel(&host);
        panel.setColorValue(64, 80, 64, 40);
        save(&panel, "CColorControlWidget");
    }

    void cruiseDialog()
    {
        QWidget host;
        CPointTourDialog dialog(&host);
        dialog.setCruise(3);
        save(&dialog, "CPointTourDialog");
    }

    void fisheyePalette()
    {
        QWidget board;
        board.setObjectName("MainWindow");
        auto *layout = new QVBoxLayout(&board);
        const QString picture = scenePicture("fisheye", QColor(120, 160, 120));
        for (int kind : {1, 3}) {
            auto *cell = new CMonitorWidget(&board, 0, 6);
            cell->setFixedSize(480, 270);
            layout->addWidget(cell);
            showPicture(cell, picture, kind == 1 ? "Ceiling fisheye" : "Wall fisheye");
            QSubWidget *surface = cell->surface();
            surface->onSetVRFishType(kind, kind == 1 ? 0 : 4, kind == 1 ? 7 : 5);
            surface->fisheyeButton()->setChecked(true);
            surface->onBtnVRTool(true);
        }
        save(&board, "CVRToolWidget");
    }

    void toolBar()
    {
        CMonitorToolBar bar;
        bar.resize(760, 25);
        bar.SetShowWndNo(9);
        save(&bar, "CMonitorToolBar");
    }
};

QTEST_MAIN(LiveViewGallery)
#include "LiveViewGallery.moc"
