// Renders every widget of the kit under the shipped default skin to PNG
// files, for a reviewer to look at. The files go to TAVRIN_GALLERY_DIR
// (ctest sets build/gallery).
#include "CBoxDialog.h"
#include "CDialogTitle.h"
#include "CDrawerBox.h"
#include "CDrawerBoxItem.h"
#include "CFramelessWidget.h"
#include "CItemOperationWidget.h"
#include "CLoadingTableView.h"
#include "CLoadingWidget.h"
#include "CMessageBox.h"
#include "CMyFilterTreeView.h"
#include "CMyIpAddrEdit.h"
#include "CMyListView.h"
#include "CSystemState.h"
#include "CWindow.h"
#include "FancyActionBar.h"
#include "FancyMessageBox.h"
#include "FilterWidget.h"
#include "FlowLayout.h"
#include "KitTestSupport.h"

#include <QAction>
#include <QBoxLayout>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QStandardItemModel>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

class WidgetGallery : public QObject
{
    Q_OBJECT

private:
    TestAppDir m_app;
    QString m_out;
    QStringList m_written;

    void save(QWidget *widget, const QString &name)
    {
        const QString failure = KitTest::saveGalleryPicture(widget, m_out, name);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        m_written << m_out + "/" + name + ".png";
    }

    static QStandardItemModel *devices(QObject *parent)
    {
        auto *model = new QStandardItemModel(parent);
        const QIcon camera(getSkinPath() + "/buttons/Monitor.png");
        const QStringList names = {"Lobby NVR 10.0.0.21", "Parking DVR 10.0.0.22", "Gate camera 10.0.0.40"};
        for (const QString &name : names) {
            auto *device = new QStandardItem(QIcon(getSkinPath() + "/buttons/DeviceManager.png"), name);
            device->setCheckable(true);
            for (int ch = 1; ch <= 3; ++ch) {
                auto *channel = new QStandardItem(camera, QString("CH%1").arg(ch));
                channel->setCheckable(true);
                channel->setCheckState(ch == 2 ? Qt::Checked : Qt::Unchecked);
                device->appendRow(channel);
            }
            model->appendRow(device);
        }
        return model;
    }

private slots:
    void initTestCase()
    {
        m_out = KitTest::galleryFolder();
        QVERIFY(KitTest::loadShippedSkin(m_app));
        QVERIFY(KitTest::applyShippedStyleSheet());
    }

    void titleBar()
    {
        QWidget window;
        window.setObjectName("MainWindow");
        window.resize(420, 120);
        auto *title = new CDialogTitle(&window);
        title->setTitle("PTZ Control");
        title->setTitleColor(getTitleTextColor());
        title->setSkinPath(getSkinPath());
        title->setGeometry(0, 0, 420, 30);
        save(&window, "title_bar");
    }

    void window()
    {
        CWindow window(nullptr);
        window.setWindowTitle("Login");
        window.resize(400, 260);
        auto *form = new QFormLayout(&window);
        form->addRow("User", new QLineEdit("admin"));
        auto *password = new QLineEdit("secret");
        password->setEchoMode(QLineEdit::Password);
        form->addRow("Password", password);
        form->addRow(new QPushButton("Login"));
        save(&window, "window");
    }

    void messageBox()
    {
        QWidget parent;
        parent.setObjectName("MainWindow");
        parent.resize(520, 320);
        parent.show();
        CMessageBox box(4, "Prompt", "Do you want to delete the selected devices?", QDialogButtonBox::NoButton,
                        &parent, false);
        box.addButton("Yes", QDialogButtonBox::ActionRole)->setObjectName("PushButtonMessage");
        box.addButton("No", QDialogButtonBox::ActionRole)->setObjectName("PushButtonMessage");
        box.show();
        save(box.panel(), "message_box");
    }

    void toast()
    {
        FancyMessageBox::showMessage("Device added successfully!");
        FancyMessageBox *toast = FancyMessageBox::Instance();
        toast->animation()->stop();
        toast->setOpacity(1.0);
        QWidget back;
        back.resize(toast->width() + 40, 90);
        QLabel copy(&back);
        copy.setPixmap(toast->grab());
        copy.move(20, 20);
        save(&back, "toast");
        toast->hide();
    }

    void framedDialog()
    {
        CBoxDialog dialog("CGallery", nullptr);
        dialog.setWindowTitle("Add Group");
        dialog.resize(360, 200);
        auto *layout = new QVBoxLayout(&dialog);
        layout->setContentsMargins(20, 50, 20, 16);
        auto *form = new QFormLayout;
        form->addRow("Group name", new QLineEdit("Warehouse"));
        auto *parentGroup = new QComboBox;
        parentGroup->addItems({"Default group", "North site"});
        form->addRow("Parent", parentGroup);
        layout->addLayout(form);
        auto *save = new QPushButton("Save");
        save->setDefault(true);
        layout->addWidget(save, 0, Qt::AlignRight);
        dialog.addCloseButton();
        this->save(&dialog, "framed_dialog");
    }

    void framelessBox()
    {
        QWidget area;
        area.resize(360, 220);
        auto *label = new QLabel("Privacy mask area: drag to move, edges to resize", &area);
        label->setGeometry(10, 190, 340, 24);
        CFramelessWidget box(QRect(0, 0, 360, 180), &area, true);
        box.setAttribute(Qt::WA_StyledBackground);
        box.setStyleSheet("CFramelessWidget { background-color: rgba(61, 155, 233, 90); border: 1px solid #3d9be9; }");
        box.setGeometry(60, 40, 160, 100);
        save(&area, "frameless_box");
    }

    void loadingPage()
    {
        CLoadingWidget page(nullptr);
        page.resize(360, 240);
        auto *layout = new QVBoxLayout(&page);
        layout->addWidget(new QLabel("Encoding settings"));
        layout->addWidget(new QLineEdit("1920x1080"));
        page.setEnabled(false);
        save(&page, "loading_page_busy");
        page.setEnabled(true);
        page.showUpgradeStep("10.0.0.21", 42, 3);
        save(&page, "loading_page_upgrade");
    }

    void tables()
    {
        QStandardItemModel model(12, 6);
        model.setHorizontalHeaderLabels({"Device", "Address", "Port", "Type", "Status", "Channels"});
        for (int r = 0; r < 12; ++r) {
            model.setItem(r, 0, new QStandardItem(QString("Camera %1").arg(r + 1)));
            model.setItem(r, 1, new QStandardItem(QString("10.0.0.%1").arg(30 + r)));
            model.setItem(r, 2, new QStandardItem("34567"));
            model.setItem(r, 3, new QStandardItem(r % 3 ? "IPC" : "NVR"));
            model.setItem(r, 4, new QStandardItem(r % 4 ? "Connected" : "Offline"));
            model.setItem(r, 5, new QStandardItem(QString::number(r % 3 ? 1 : 16)));
        }
        CLoadingTableView table(nullptr);
        table.setFreezeModel(&model, true);
        table.resize(460, 260);
        table.setColumnWidth(0, 110);
        table.selectRow(2);
        save(&table, "frozen_table");
        table.horizontalScrollBar()->setValue(120);
        save(&table, "frozen_table_scrolled");
        table.setEnabled(false);
        save(&table, "frozen_table_busy");

        CItemOperationWidget operations(nullptr);
        for (const char *icon : {"DeviceConfig", "PlayBack", "Log"}) {
            auto *button = new QToolButton;
            button->setIcon(QIcon(getSkinPath() + "/buttons/" + icon + ".png"));
            button->setIconSize(QSize(20, 20));
            operations.addWidget(button);
        }
        save(&operations, "item_operations");
    }

    void inputs()
    {
        QWidget panel;
        panel.resize(360, 110);
        auto *layout = new QFormLayout(&panel);
        auto *ip = new CMyIpAddrEdit(nullptr);
        ip->setText("192.168.1.108");
        ip->setFixedSize(180, 26);
        layout->addRow("IP address", ip);
        auto *disabled = new CMyIpAddrEdit(nullptr);
        disabled->setText("255.255.255.0");
        disabled->setFixedSize(180, 26);
        disabled->setEditEnabled(false);
        layout->addRow("Subnet mask", disabled);
        auto *filter = new FilterWidget(nullptr, 1);
        filter->setFilterHeight(25);
        filter->setFilterText("lobby");
        layout->addRow("Filter", filter);
        save(&panel, "inputs");
    }

    void filterViews()
    {
        QWidget panel;
        panel.resize(260, 320);
        auto *layout = new QVBoxLayout(&panel);
        auto *filter = new FilterWidget(nullptr, 1);
        filter->setFilterHeight(25);
        auto *tree = new CMyFilterTreeView(nullptr);
        tree->setModel(devices(tree));
        tree->expand();
        connect(filter, &FilterWidget::filterChanged, tree, &CMyFilterTreeView::searchActived);
        auto *views = new CMyListView(nullptr);
        auto *viewModel = new QStandardItemModel(views);
        for (const char *name : {"Entrance 4x4", "Parking 2x2", "Night tour"})
            viewModel->appendRow(new QStandardItem(QIcon(getSkinPath() + "/buttons/Monitor.png"), name));
        views->setModel(viewModel);
        views->setMaximumHeight(90);
        layout->addWidget(filter);
        layout->addWidget(tree);
        layout->addWidget(views);
        save(&panel, "filter_views");
    }

    void flowAndDrawer()
    {
        QWidget flowHost;
        flowHost.resize(330, 10);
        auto *flow = new FlowLayout(&flowHost);
        for (int i = 1; i <= 9; ++i) {
            auto *button = new QPushButton(QString("Preset %1").arg(i));
            button->setObjectName("CommonToolButton");
            flow->addWidget(button);
        }
        flowHost.resize(330, flow->heightForWidth(330));
        save(&flowHost, "flow_layout");

        CDrawerBox drawer(nullptr);
        drawer.resize(240, 260);
        auto *devicesList = new CMyFilterTreeView(nullptr);
        devicesList->setModel(devices(devicesList));
        devicesList->expand();
        drawer.addItem("Devices", devicesList);
        drawer.addItem("TV wall scenes", new QLabel("No scene"));
        drawer.addItem("Decoders", new QLabel("No decoder"));
        drawer.setCurrentItem(0);
        save(&drawer, "drawer_box");
    }

    void actionBar()
    {
        FancyActionBar bar(nullptr);
        QList<QAction *> actions;
        for (const char *name : {"Monitor", "PlayBack", "Map"}) {
            auto *action = new QAction(QIcon(getSkinPath() + "/buttons/" + name + ".png"), name, &bar);
            action->setProperty("titledAction", true);
            action->setProperty("heading", name);
            action->setProperty("subtitle", "ready");
            bar.appendButton(action);
        }
        for (int i = 0; i < bar.buttonRow()->count(); ++i)
            static_cast<QToolButton *>(bar.buttonRow()->itemAt(i)->widget())->setIconSize(QSize(62, 62));
        bar.resize(bar.sizeHint());
        save(&bar, "action_bar");
    }

    void processPanel()
    {
        QWidget host;
        host.setStyleSheet("background-color: #22272e;");
        host.resize(230, 80);
        CSystemState panel(&host);
        panel.move(10, 8);
        QTRY_VERIFY_WITH_TIMEOUT(panel.memoryValueLabel()->text().endsWith("MB"), 30000);
        save(&host, "process_panel");
    }

    void skinPictures()
    {
        // A contact sheet of the skin's pictures on the main background.
        QStringList files;
        QDir buttons(getSkinPath() + "/buttons");
        for (const QString &name : buttons.entryList({"*.png"}, QDir::Files, QDir::Name))
            files << buttons.filePath(name);
        files << getSkinPath() + "/logos/logo_top_main.png";
        QImage sheet(8 * 150, ((files.size() + 7) / 8) * 120, QImage::Format_ARGB32);
        sheet.fill(getSkinColor(SkinColor_MainBack));
        QPainter painter(&sheet);
        painter.setPen(getSkinColor(SkinColor_StaticText));
        QFont small;
        small.setPixelSize(9);
        painter.setFont(small);
        for (int i = 0; i < files.size(); ++i) {
            const QRect cell((i % 8) * 150, (i / 8) * 120, 150, 120);
            QImage picture(files[i]);
            picture = picture.scaled(140, 100, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            painter.drawImage(cell.x() + (150 - picture.width()) / 2, cell.y() + 2 + (100 - picture.height()) / 2,
                              picture);
            painter.drawText(cell.adjusted(0, 104, 0, 0), Qt::AlignHCenter, QFileInfo(files[i]).fileName());
        }
        painter.end();
        const QString path = m_out + "/skin_pictures.png";
        QVERIFY(sheet.save(path));
        m_written << path;
    }

    void cleanupTestCase()
    {
        qInfo("gallery written to %s (%d files)", qPrintable(m_out), int(m_written.size()));
    }
};

QTEST_MAIN(WidgetGallery)
#include "WidgetGallery.moc"
