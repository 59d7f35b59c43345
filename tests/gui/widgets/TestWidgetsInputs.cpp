// IP editor, filter box and views, frozen-column tables and page bases.
#include "CDropWidget.h"
#include "CItemOperationWidget.h"
#include "CLoadingTableView.h"
#include "CLoadingWidget.h"
#include "CMyFilterProxyModel.h"
#include "CMyFilterTreeView.h"
#include "CMyIpAddrEdit.h"
#include "CMyIpPartLineEdit.h"
#include "CMyListView.h"
#include "FancyMessageBox.h"
#include "FilterWidget.h"
#include "FreezeTableWidget.h"
#include "HintLineEdit.h"
#include "IconButton.h"
#include "KitTestSupport.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QMovie>
#include <QProgressBar>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QToolButton>

namespace {

void typeInto(const QString &keys)
{
    for (const QChar c : keys) {
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus);
        QTest::keyClick(focus, c.toLatin1());
    }
}

int focusedPart(const CMyIpAddrEdit &edit)
{
    for (int i = 0; i < 4; ++i)
        if (edit.part(i)->hasFocus())
            return i;
    return -1;
}

// Devices with their channels, as the device trees show them.
QStandardItemModel *deviceModel(QObject *parent)
{
    auto *model = new QStandardItemModel(parent);
    const QList<QPair<QString, QStringList>> devices = {
        {"Camera.Lobby", {"CH1", "CH2"}},
        {"Door 192.168.1.5", {"door channel"}},
        {"Router 192x168", {}},
        {"Parking", {"Gate cam"}},
    };
    for (const auto &device : devices) {
        auto *item = new QStandardItem(device.first);
        for (const QString &channel : device.second)
            item->appendRow(new QStandardItem(channel));
        model->appendRow(item);
    }
    return model;
}

QStringList visibleRows(const QAbstractItemModel *model, const QModelIndex &parent = QModelIndex())
{
    QStringList rows;
    for (int r = 0; r < model->rowCount(parent); ++r) {
        const QModelIndex index = model->index(r, 0, parent);
        rows << index.data().toString();
        for (const QString &child : visibleRows(model, index))
            rows << "  " + child;
    }
    return rows;
}

QMimeData *mimeWith(const QString &format, const QByteArray &data)
{
    auto *mime = new QMimeData;
    if (!format.isEmpty())
        mime->setData(format, data);
    return mime;
}

} // namespace

class TestWidgetsInputs : public QObject
{
    Q_OBJECT

private:
    TestAppDir m_app;

private slots:
    void initTestCase()
    {
        QVERIFY(KitTest::loadShippedSkin(m_app));
    }

    // --- IP address editor

    void ipSetText_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("address") << "192.168.1.10" << "192.168.1.10";
        QTest::newRow("leading zeros kept") << "010.001.002.003" << "010.001.002.003";
        QTest::newRow("edges") << "0.0.0.255" << "0.0.0.255";
        QTest::newRow("above 255") << "256.1.1.1" << "...";
        QTest::newRow("three numbers") << "1.2.3" << "...";
        QTest::newRow("five numbers") << "1.2.3.4.5" << "...";
        QTest::newRow("empty") << "" << "...";
        QTest::newRow("leading blank") << " 1.2.3.4" << "...";
        QTest::newRow("letters") << "a.b.c.d" << "...";
        QTest::newRow("four digits") << "1000.1.1.1" << "...";
    }

    void ipSetText()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        CMyIpAddrEdit edit(nullptr);
        edit.setText("9.9.9.9");
        QSignalSpy changed(&edit, &CMyIpAddrEdit::textchanged);
        QSignalSpy edited(&edit, &CMyIpAddrEdit::textedited);
        edit.setText(input);
        QCOMPARE(edit.text(), expected);
        QCOMPARE(changed.count(), 4); // every field changed
        QCOMPARE(changed.last().at(0).toString(), expected);
        QCOMPARE(edited.count(), 0);
    }

    void ipLayout()
    {
        CMyIpAddrEdit edit(nullptr);
        edit.resize(201, 24);
        edit.show();
        QCOMPARE(edit.part(0)->geometry(), QRect(0, 0, 50, 24));
        QCOMPARE(edit.part(3)->geometry(), QRect(150, 0, 51, 24));
        QCOMPARE(edit.dot(1)->geometry(), QRect(97, 1, 6, 22));
        edit.setEditEnabled(false);
        QVERIFY(!edit.dot(0)->isEnabled() && !edit.part(2)->isEnabled());
    }

    void ipTyping_data()
    {
        QTest::addColumn<int>("startPart");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("focusAfter");
        QTest::addColumn<QString>("text");
        QTest::newRow("19 stays") << 0 << "19" << 0 << "19...";
        QTest::newRow("26 advances") << 0 << "26" << 1 << "26...";
        QTest::newRow("25 waits") << 0 << "25" << 0 << "25...";
        QTest::newRow("192 advances") << 0 << "192" << 1 << "192...";
        QTest::newRow("dot advances") << 0 << "1.2" << 1 << "1.2..";
        QTest::newRow("no dot kept") << 1 << "." << 2 << "...";
        QTest::newRow("whole address") << 0 << "192168110" << 3 << "192.168.110.";
        QTest::newRow("too big refused") << 0 << "256" << 0 << "25...";
        QTest::newRow("last field stays") << 3 << "255" << 3 << "...255";
    }

    void ipTyping()
    {
        QFETCH(int, startPart);
        QFETCH(QString, keys);
        QFETCH(int, focusAfter);
        QFETCH(QString, text);
        CMyIpAddrEdit edit(nullptr);
        edit.resize(200, 24);
        edit.show();
        QApplication::setActiveWindow(&edit);
        QVERIFY(QTest::qWaitForWindowActive(&edit));
        edit.part(startPart)->setFocus();
        QTRY_VERIFY_WITH_TIMEOUT(edit.part(startPart)->hasFocus(), 30000);
        QSignalSpy edited(&edit, &CMyIpAddrEdit::textedited);
        typeInto(keys);
        QCOMPARE(focusedPart(edit), focusAfter);
        QCOMPARE(edit.text(), text);
        if (keys != ".")
            QVERIFY(!edited.isEmpty());
    }

    void ipArrowKeys()
    {
        CMyIpAddrEdit edit(nullptr);
        edit.resize(200, 24);
        edit.setText("10.20.30.40");
        edit.show();
        QApplication::setActiveWindow(&edit);
        QVERIFY(QTest::qWaitForWindowActive(&edit));
        edit.part(0)->setFocus();
        edit.part(0)->setCursorPosition(2);
        QTest::keyClick(edit.part(0), Qt::Key_Right);
        QCOMPARE(focusedPart(edit), 1);
        QCOMPARE(edit.part(1)->cursorPosition(), 0);
        QTest::keyClick(edit.part(1), Qt::Key_Left);
        QCOMPARE(focusedPart(edit), 0);
        QCOMPARE(edit.part(0)->cursorPosition(), 2);
        // At the outer ends the caret only moves inside the field.
        edit.part(0)->setCursorPosition(0);
        QTest::keyClick(edit.part(0), Qt::Key_Left);
        QCOMPARE(focusedPart(edit), 0);
        edit.part(3)->setFocus();
        edit.part(3)->setCursorPosition(2);
        QTest::keyClick(edit.part(3), Qt::Key_Right);
        QCOMPARE(focusedPart(edit), 3);
    }

    // --- filter proxy and views

    void filterRules_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("empty shows all")
            << "" << QStringList{"Camera.Lobby", "  CH1", "  CH2", "Door 192.168.1.5", "  door channel",
                                 "Router 192x168", "Parking", "  Gate cam"};
        QTest::newRow("case-insensitive") << "PARK" << QStringList{"Parking"};
        QTest::newRow("dot is a dot") << "192.168" << QStringList{"Door 192.168.1.5"};
        QTest::newRow("rest is a pattern") << "^(door|parking)" << QStringList{"Door 192.168.1.5", "  door channel", "Parking"};
        QTest::newRow("child hidden with its parent") << "CH1" << QStringList{};
        QTest::newRow("parent and child match")
            << "door" << QStringList{"Door 192.168.1.5", "  door channel"};
        QTest::newRow("invalid pattern matches nothing") << "[" << QStringList{};
    }

    void filterRules()
    {
        QFETCH(QString, pattern);
        QFETCH(QStringList, rows);
        CMyFilterTreeView view(nullptr);
        QStandardItemModel *model = deviceModel(&view);
        QAbstractItemModelTester tester(view.proxy(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        view.setModel(model);
        QCOMPARE(view.model(), view.proxy());
        view.searchActived(pattern);
        QCOMPARE(visibleRows(view.proxy()), rows);
        view.setAllHidden(true);
        QCOMPARE(view.proxy()->rowCount(), 0);
        view.setAllHidden(false);
        QCOMPARE(view.proxy()->rowCount(), 4);
    }

    void filterFollowsModelChanges()
    {
        CMyFilterTreeView view(nullptr);
        QStandardItemModel *model = deviceModel(&view);
        QAbstractItemModelTester tester(view.proxy(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        view.setModel(model);
        view.patternChanged("cam");
        QCOMPARE(visibleRows(view.proxy()), (QStringList{"Camera.Lobby"}));
        model->appendRow(new QStandardItem("Dome cam"));
        model->item(0)->appendRow(new QStandardItem("cam 3"));
        model->removeRow(3);
        QCOMPARE(visibleRows(view.proxy()), (QStringList{"Camera.Lobby", "  cam 3", "Dome cam"}));
        QStandardItemModel other;
        other.appendRow(new QStandardItem("Other cam"));
        view.setModel(&other);
        QCOMPARE(view.model(), view.proxy());
        QCOMPARE(visibleRows(view.proxy()), (QStringList{"Other cam"}));
    }

    void treeFiltersAsTheUserTypes()
    {
        QWidget panel;
        auto *layout = new QVBoxLayout(&panel);
        auto *filter = new FilterWidget(&panel, 1);
        auto *tree = new CMyFilterTreeView(&panel);
        layout->addWidget(filter);
        layout->addWidget(tree);
        tree->setModel(deviceModel(tree));
        connect(filter, &FilterWidget::filterChanged, tree, &CMyFilterTreeView::searchActived);
        panel.show();
        QApplication::setActiveWindow(&panel);
        QVERIFY(QTest::qWaitForWindowActive(&panel));
        filter->lineEdit()->setFocus();
        QTest::keyClicks(filter->lineEdit(), "192.");
        QCOMPARE(visibleRows(tree->proxy()), (QStringList{"Door 192.168.1.5"}));
        QTest::keyClick(filter->lineEdit(), Qt::Key_Backspace);
        QCOMPARE(tree->proxy()->rowCount(), 2); // "192" also matches the router
        QTest::mouseClick(filter->clearButton(), Qt::LeftButton);
        QCOMPARE(tree->proxy()->rowCount(), 4);
    }

    void treeCheckBoxAndClicks()
    {
        CMyFilterTreeView view(nullptr);
        QStandardItemModel model;
        auto *checkable = new QStandardItem("checkable");
        checkable->setCheckable(true);
        checkable->setCheckState(Qt::PartiallyChecked);
        model.appendRow(checkable);
        model.appendRow(new QStandardItem("plain"));
        view.setModel(&model);
        view.resize(300, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QSignalSpy checks(&view, &CMyFilterTreeView::checkChanged);
        QSignalSpy lefts(&view, &CMyFilterTreeView::leftClicked);
        QSignalSpy rights(&view, &CMyFilterTreeView::rightClicked);

        const QRect first = view.visualRect(view.proxy()->index(0, 0));
        const QPoint box(first.left() + 10, first.center().y());
        QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, box);
        QCOMPARE(checkable->checkState(), Qt::Unchecked); // partly checked becomes unchecked
        QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, box);
        QCOMPARE(checkable->checkState(), Qt::Checked);
        QCOMPARE(checks.count(), 2);
        QCOMPARE(lefts.count(), 2);

        QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(first.left() + 60, box.y()));
        QCOMPARE(checkable->checkState(), Qt::Checked); // outside the box area

        const QRect second = view.visualRect(view.proxy()->index(1, 0));
        QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(second.left() + 5, second.center().y()));
        QCOMPARE(checks.count(), 2); // no check-state data

        view.setCurrentIndex(QModelIndex());
        QTest::mouseClick(view.viewport(), Qt::RightButton, Qt::NoModifier, QPoint(100, 180));
        QCOMPARE(rights.count(), 0);
        QTest::mouseClick(view.viewport(), Qt::RightButton, Qt::NoModifier, QPoint(second.left() + 40, second.center().y()));
        QCOMPARE(rights.count(), 1);
        QCOMPARE(rights.last().at(0).value<QModelIndex>().data().toString(), QString("plain"));
    }

    void listViewRightClick()
    {
        CMyListView view(nullptr);
        QStandardItemModel model;
        model.appendRow(new QStandardItem("View 1"));
        view.setModel(&model);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QSignalSpy rights(&view, &CMyListView::rightClicked);
        view.setCurrentIndex(QModelIndex());
        QTest::mouseClick(view.viewport(), Qt::RightButton, Qt::NoModifier, QPoint(200, 150));
        QCOMPARE(rights.count(), 0);
        QTest::mouseClick(view.viewport(), Qt::RightButton, Qt::NoModifier, view.visualRect(model.index(0, 0)).center());
        QCOMPARE(rights.count(), 1);
        QCOMPARE(view.verticalScrollBar()->objectName(), QString("VerticalScrollBar"));
    }

    void filterBoxSignals()
    {
        FilterWidget filter(nullptr, 1);
        QSignalSpy changed(&filter, &FilterWidget::filterChanged);
        filter.show();
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.last().at(0).toString(), QString());
        QVERIFY(!filter.clearButton()->icon().isNull());

        filter.reset();
        QCOMPARE(changed.count(), 1); // nothing to clear

        QApplication::setActiveWindow(&filter);
        QVERIFY(QTest::qWaitForWindowActive(&filter));
        filter.lineEdit()->setFocus();
        QTest::keyClicks(filter.lineEdit(), "Cam");
        QCOMPARE(changed.count(), 4);
        QCOMPARE(changed.last().at(0).toString(), QString("Cam"));
        QTRY_COMPARE_WITH_TIMEOUT(filter.clearButton()->fader(), 1.0f, 30000);

        filter.setFilterText("silent");
        QCOMPARE(changed.count(), 4);

        QTest::mouseClick(filter.clearButton(), Qt::LeftButton);
        QCOMPARE(filter.filterText(), QString());
        QCOMPARE(changed.last().at(0).toString(), QString());
        QTRY_COMPARE_WITH_TIMEOUT(filter.clearButton()->fader(), 0.0f, 30000);
    }

    // --- frozen-column tables

    void frozenColumnFollowsTheTable()
    {
        QStandardItemModel model(40, 6);
        for (int r = 0; r < 40; ++r)
            for (int c = 0; c < 6; ++c)
                model.setItem(r, c, new QStandardItem(QString("%1,%2").arg(r).arg(c)));
        FreezeTableWidget table(nullptr);
        table.setFreezeModel(&model, true);
        table.resize(320, 220);
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        QTableView *frozen = table.frozenView();
        QVERIFY(frozen);
        QCOMPARE(frozen->objectName(), QString("TableFrozen"));
        for (int c = 1; c < 6; ++c)
            QVERIFY(frozen->isColumnHidden(c));
        QCOMPARE(frozen->width(), table.columnWidth(0));
        QCOMPARE(frozen->x(), table.verticalHeader()->width() + table.frameWidth());

        table.setColumnWidth(0, 140);
        QCOMPARE(frozen->columnWidth(0), 140);
        QCOMPARE(frozen->width(), 140);
        table.setColumnWidth(3, 200);
        QCOMPARE(frozen->width(), 140);

        table.setRowHeight(2, 44);
        QCOMPARE(frozen->rowHeight(2), 44);

        table.verticalScrollBar()->setValue(120);
        QCOMPARE(frozen->verticalScrollBar()->value(), 120);
        frozen->verticalScrollBar()->setValue(60);
        QCOMPARE(table.verticalScrollBar()->value(), 60);

        model.insertRow(0, new QStandardItem("new"));
        QCOMPARE(frozen->rowHeight(0), table.rowHeight(0));

        // Column 0 never scrolls into view; other columns do.
        table.horizontalScrollBar()->setValue(50);
        table.scrollTo(model.index(5, 0));
        QCOMPARE(table.horizontalScrollBar()->value(), 50);

        // A move to the left onto a cell under the frozen column brings it out.
        table.setColumnWidth(1, 100);
        table.setColumnWidth(2, 100);
        table.horizontalScrollBar()->setValue(table.horizontalScrollBar()->maximum());
        table.setCurrentIndex(model.index(3, 3));
        table.setFocus();
        QTest::keyClick(&table, Qt::Key_Left);
        QTest::keyClick(&table, Qt::Key_Left);
        QCOMPARE(table.currentIndex().column(), 1);
        QVERIFY(table.visualRect(table.currentIndex()).left() >= frozen->columnWidth(0) - 1);
    }

    void frozenColumnWithoutFollowing()
    {
        QStandardItemModel model(40, 3);
        FreezeTableWidget table(nullptr);
        table.setFreezeModel(&model, false);
        table.resize(300, 200);
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        table.verticalScrollBar()->setValue(100);
        QCOMPARE(table.frozenView()->verticalScrollBar()->value(), 0);
    }

    void loadingTableShowsBusyWhileDisabled()
    {
        CLoadingTableView table(nullptr);
        QCOMPARE(table.horizontalScrollBar()->objectName(), QString("HorizontalScrollBar"));
        table.setEnabled(false);
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        QVERIFY(table.overlay()->isVisible());
        QVERIFY(table.busyMovie()->isValid());
        QCOMPARE(table.busyMovie()->state(), QMovie::Running);
        table.setEnabled(true);
        QVERIFY(!table.overlay()->isVisible());
        QCOMPARE(table.busyMovie()->state(), QMovie::NotRunning);
    }

    // --- page bases

    void dropRule_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("main tab") << "Type" << QByteArray("123456") << true;
        QTest::newRow("empty id") << "id" << QByteArray() << true;
        QTest::newRow("map item id") << "id" << QByteArray("12_3") << false;
        QTest::newRow("item view rows") << "application/x-qabstractitemmodeldatalist" << QByteArray("x") << false;
        QTest::newRow("device-tree channel") << "realplayChannel_id" << QByteArray("12_3") << false;
    }

    void dropRule()
    {
        QFETCH(QString, format);
        QFETCH(QByteArray, data);
        QFETCH(bool, accepted);
        CDropWidget page(nullptr);
        QVERIFY(page.acceptDrops());
        std::unique_ptr<QMimeData> mime(mimeWith(format, data));
        QDragEnterEvent enter(QPoint(5, 5), Qt::MoveAction | Qt::CopyAction, mime.get(), Qt::LeftButton,
                              Qt::NoModifier);
        enter.setAccepted(false);
        QCoreApplication::sendEvent(&page, &enter);
        QCOMPARE(enter.isAccepted(), accepted);
        QDropEvent drop(QPointF(5, 5), Qt::MoveAction | Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
        drop.setDropAction(Qt::CopyAction);
        drop.setAccepted(false);
        QCoreApplication::sendEvent(&page, &drop);
        QCOMPARE(drop.isAccepted(), accepted);
        if (accepted)
            QCOMPARE(drop.dropAction(), Qt::MoveAction);
    }

    void dropRuleSource()
    {
        CDropWidget page(nullptr);
        CDropWidget otherPage(nullptr);
        auto *child = new QLabel(&page);
        std::unique_ptr<QMimeData> mime(mimeWith("Type", "123456"));
        QVERIFY(!page.acceptsDrag(&page, mime.get()));
        QVERIFY(page.acceptsDrag(child, mime.get()));
        QVERIFY(page.acceptsDrag(&otherPage, mime.get()));
        QVERIFY(page.acceptsDrag(nullptr, mime.get()));
    }

    void loadingOverlayFaces()
    {
        CLoadingWidget page(nullptr);
        page.resize(400, 300);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // Until the page says otherwise, it is busy.
        QVERIFY(page.overlay()->isVisible());
        QCOMPARE(page.overlay()->size(), page.size());
        QCOMPARE(page.busyLabel()->objectName(), QString("PageDisabledForwordPic"));
        emit page.hideLoading();
        QVERIFY(!page.overlay()->isVisible());

        page.setEnabled(false);
        QVERIFY(page.overlay()->isVisible());
        QCOMPARE(page.busyMovie()->state(), QMovie::Running);
        QVERIFY(page.busyLabel()->isVisible());
        QVERIFY(!page.progressBar()->isVisible());
        page.setEnabled(true);
        QVERIFY(!page.overlay()->isVisible());

        page.showUpgradeStep("10.0.0.5", 40, 3);
        QVERIFY(page.overlay()->isVisible());
        QVERIFY(!page.busyLabel()->isVisible());
        QCOMPARE(page.stepLabel()->text(), QString("Downloading"));
        QCOMPARE(page.progressBar()->value(), 40);

        page.showUpgradeStep("10.0.0.5", 50, 5);
        QCOMPARE(page.stepLabel()->text(), QString("Upgrading"));
        QCOMPARE(page.progressBar()->minimum(), 1);
        QCOMPARE(page.progressBar()->maximum(), 99);

        page.showUpgradeStep("10.0.0.5", 70, 2);
        QCOMPARE(page.progressBar()->value(), 50);
        QCOMPARE(page.stepLabel()->text(), QString("Upgrading"));

        page.showUpgradeStep("10.0.0.5", 0, 0);
        QVERIFY(!page.overlay()->isVisible());
        QVERIFY(!page.busyLabel()->isHidden());
        QCOMPARE(FancyMessageBox::Instance()->text(), QString("Device:10.0.0.5 Upgrade Failed"));
    }

    void itemOperationRow()
    {
        CItemOperationWidget cell(nullptr);
        QCOMPARE(cell.objectName(), QString("ItemOperationWidget"));
        cell.addWidget(nullptr);
        QCOMPARE(cell.layout()->count(), 0);
        auto *button = new QToolButton;
        cell.addWidget(button);
        QCOMPARE(cell.layout()->count(), 1);
        QCOMPARE(button->parentWidget(), &cell);
        QCOMPARE(cell.widgetValue(button), -1);

        // The download list keeps each button's row with it.
        auto *download = new QToolButton;
        auto *goToFile = new QToolButton;
        cell.addWidget(download, 7);
        cell.addWidget(goToFile, 12);
        cell.addWidget(nullptr, 3);
        QCOMPARE(cell.layout()->count(), 3);
        QCOMPARE(download->parentWidget(), &cell);
        QCOMPARE(cell.widgetValue(download), 7);
        QCOMPARE(cell.widgetValue(goToFile), 12);
        QToolButton stranger;
        QCOMPARE(cell.widgetValue(&stranger), -1);
    }
};

QTEST_MAIN(TestWidgetsInputs)
#include "TestWidgetsInputs.moc"
