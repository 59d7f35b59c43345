// The library's own prompt: shown and answered on the GUI thread, never
// shown from another thread (the prompt goes to the error log there).
#include "ErrorLogText.h"
#include "CMessageBox.h"
#include "TestAppDir.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <atomic>

using namespace tavrin;

namespace {

QDialogButtonBox *shownButtons()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            if (auto *box = w->findChild<QDialogButtonBox *>("msgbox_buttonbox"))
                return box;
    return nullptr;
}

// Once the box shows, runs action on it.
void whenShown(std::function<void(QDialogButtonBox *)> action)
{
    auto *timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        if (QDialogButtonBox *box = shownButtons()) {
            timer->stop();
            timer->deleteLater();
            action(box);
        }
    });
    timer->start(10);
}

} // namespace

class TestAlarmMessageBox : public QObject
{
    Q_OBJECT

private slots:
    void answersTheClickedButton();
    void escapeAnswersNo();
    void otherThreadsGetNoDialog();

private:
    TestAppDir m_app;
};

void TestAlarmMessageBox::answersTheClickedButton()
{
    QWidget parent;
    parent.resize(400, 300);
    parent.show();
    QString text;
    whenShown([&](QDialogButtonBox *box) {
        text = box->parentWidget()->findChild<QLabel *>("qt_msgbox_label")->text();
        QCOMPARE(box->buttons().size(), 2);
        for (QAbstractButton *b : box->buttons())
            if (b->text() == "No")
                b->click();
    });
    QCOMPARE(CMessageBox::warning(&parent, "Prompt", "Upload failed", "Yes", "No"), 1);
    QCOMPARE(text, QString("Upload failed"));
    QVERIFY(!shownButtons()); // the panel went with the box
}

void TestAlarmMessageBox::escapeAnswersNo()
{
    whenShown([](QDialogButtonBox *) {
        QWidget *modal = QApplication::activeModalWidget();
        QVERIFY(modal);
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(modal, &escape);
    });
    QCOMPARE(CMessageBox::warning(nullptr, "Prompt", "Connect failed", "Yes", "No"), 1);
}

void TestAlarmMessageBox::otherThreadsGetNoDialog()
{
    std::atomic<int> answer = 0;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        answer = CMessageBox::warning(nullptr, "Prompt", "Connect failed", "Yes", "No");
    }));
    worker->start();
    QVERIFY(worker->wait(10000)); // returns without anyone answering
    QCOMPARE(answer.load(), -1);
    QVERIFY(!shownButtons());
    QVERIFY(errorLogText().contains("Prompt: Connect failed"));
}

QTEST_MAIN(TestAlarmMessageBox)
#include "TestAlarmMessageBox.moc"
