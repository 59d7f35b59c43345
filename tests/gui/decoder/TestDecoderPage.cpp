#include "CDecCofingPanel.h"
#include "CDigiChannelCfgPanel.h"
#include "CGlobalLogic.h"
#include "CInputDialog.h"
#include "CMessageBox.h"
#include "CXmlDecoderPreProgramManager.h"
#include "DecoderTestSupport.h"
#include "DeviceTestSupport.h"
#include "FileSizeLimit.h"
#include "KitTestSupport.h"
#include "QTVWallScene.h"
#include "TestAppDir.h"

#include <QComboBox>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsView>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

using namespace DecoderTest;

namespace {

// Which scheme buttons show, New, Modify, Delete, save.
QString buttons(CDecCofingPanel *page)
{
    QString shown;
    for (QToolButton *button : {page->newButton(), page->modifyButton(), page->deleteButton(), page->saveButton()})
        shown += button->isHidden() ? QString() : button->text() + " ";
    return shown.trimmed();
}

QString xpath(const QString &file, const QString &expression)
{
    QProcess process;
    process.start(QStringLiteral("xmllint"), {"--xpath", expression, file});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

void dropDecoder(QTVWallScene *scene, qlonglong id, const QString &name, const QPointF &at)
{
    QGraphicsSceneDragDropEvent event(QEvent::GraphicsSceneDrop);
    event.setScenePos(at);
    std::unique_ptr<QMimeData> mime(modelDrag({decoderItem(id, name)}));
    event.setMimeData(mime.get());
    QCoreApplication::sendEvent(scene, &event);
}

} // namespace

// The Decoder page's states with the real gateway logged in: the scheme
// buttons, the schemes file they write, the unsaved question, and the name
// dialog's refusals.
class TestDecoderPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void schemeLifecycle();
    void failedSaveKeepsEditing();
    void unsavedSchemeQuestion_data();
    void unsavedSchemeQuestion();
    void proposedNamesFillGaps();
    void nameDialogRefusals_data();
    void nameDialogRefusals();
    void unreadableFileIsKept();
    void galleryDialogs();

private:
    void newScheme(const QString &typed = QString());
    QString file() const { return CDecCofingPanel::schemesFilePath(); }

    TestAppDir m_appDir;
    CDecCofingPanel *m_page = nullptr;
    QStringList m_questions;
    int m_answer = 0;
};

void TestDecoderPage::initTestCase()
{
    QVERIFY(KitTest::loadShippedSkin(m_appDir));
    QVERIFY(KitTest::applyShippedStyleSheet());
    QVERIFY(DeviceTest::loginAdmin());
    CMessageBox::setAnswerHook([this](const QString &, const QString &text, const QStringList &) {
        m_questions.append(text);
        return m_answer;
    });
}

void TestDecoderPage::cleanupTestCase()
{
    CMessageBox::setAnswerHook({});
    CModelManager::UnInstance();
    CGlobalLogic::UnInstance();
}

void TestDecoderPage::init()
{
    QFile::remove(file());
    QFile::remove(file() + ".bak");
    m_questions.clear();
    m_answer = 0;
    m_page = new CDecCofingPanel;
    m_page->resize(1000, 600);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page));
}

void TestDecoderPage::cleanup()
{
    delete m_page;
    m_page = nullptr;
}

// New, with the proposed name accepted or a typed one.
void TestDecoderPage::newScheme(const QString &typed)
{
    DeviceTest::whenModal<CInputDialog>([typed](CInputDialog *dialog) {
        if (!typed.isEmpty())
            dialog->textEdit()->setText(typed);
        dialog->okButton()->click();
    });
    QTest::mouseClick(m_page->newButton(), Qt::LeftButton);
}

void TestDecoderPage::schemeLifecycle()
{
    QCOMPARE(buttons(m_page), QString("New"));
    QVERIFY(m_page->scene()->items().isEmpty());

    newScheme();
    QCOMPARE(m_page->schemeCombo()->currentText(), QString("New Scheme 1"));
    QCOMPARE(buttons(m_page), QString("save"));
    QVERIFY(m_page->scene()->editStatus());
    dropDecoder(m_page->scene(), 41, "Hall decoder", QPointF(120, 80));
    QVERIFY(!QFile::exists(file()));

    QTest::mouseClick(m_page->saveButton(), Qt::LeftButton);
    QCOMPARE(buttons(m_page), QString("New Modify Delete"));
    QVERIFY(!m_page->scene()->editStatus());
    QCOMPARE(xpath(file(), "string(/PPRPROGRAM/PROGRAM[@name='New Scheme 1']/@used)"), QString("1"));
    QCOMPARE(xpath(file(), "string(/PPRPROGRAM/PROGRAM/WND/@name)"), QString("Hall decoder"));
    QCOMPARE(xpath(file(), "string(/PPRPROGRAM/PROGRAM/WND/@bottom)"), QString("159"));

    QTest::mouseClick(m_page->modifyButton(), Qt::LeftButton);
    QCOMPARE(buttons(m_page), QString("save"));
    QVERIFY(m_page->scene()->removeWindow(41));
    QTest::mouseClick(m_page->saveButton(), Qt::LeftButton);
    QCOMPARE(xpath(file(), "count(/PPRPROGRAM/PROGRAM/WND)"), QString("0"));

    // A second page, as after a restart, shows the scheme marked used.
    newScheme(QStringLiteral("Night"));
    QTest::mouseClick(m_page->saveButton(), Qt::LeftButton);
    delete m_page;
    m_page = new CDecCofingPanel;
    QCOMPARE(m_page->schemeCombo()->count(), 2);
    QCOMPARE(m_page->schemeCombo()->currentText(), QString("Night"));
    QCOMPARE(buttons(m_page), QString("New Modify Delete"));

    QTest::mouseClick(m_page->deleteButton(), Qt::LeftButton);
    QCOMPARE(m_page->schemeCombo()->currentText(), QString("New Scheme 1"));
    QCOMPARE(xpath(file(), "count(/PPRPROGRAM/PROGRAM)"), QString("1"));
    QTest::mouseClick(m_page->deleteButton(), Qt::LeftButton);
    QCOMPARE(buttons(m_page), QString("New"));
    QCOMPARE(m_page->schemeCombo()->count(), 0);
    QCOMPARE(xpath(file(), "count(/PPRPROGRAM/PROGRAM)"), QString("0"));
    QCOMPARE(xpath(file(), "string(/PPRPROGRAM/GLOBAL/@index)"), QString("3"));
    QVERIFY(m_questions.isEmpty());
}

// A save the disk refuses is told, leaves the file as it was and keeps the
// page editing; the next save stores the scheme.
void TestDecoderPage::failedSaveKeepsEditing()
{
    newScheme();
    QTest::mouseClick(m_page->saveButton(), Qt::LeftButton);
    QFile stored(file());
    QVERIFY(stored.open(QIODevice::ReadOnly));
    const QByteArray before = stored.readAll();
    stored.close();
    QTest::mouseClick(m_page->modifyButton(), Qt::LeftButton);
    dropDecoder(m_page->scene(), 41, "Hall decoder", QPointF(120, 80));
    FancyMessageBox::Instance()->setText(QString());
    {
        FileSizeLimit fullDisk(64);
        QTest::mouseClick(m_page->saveButton(), Qt::LeftButton);
    }
    QCOMPARE(DeviceTest::toast(), QString("Saving the schemes failed"));
    QCOMPARE(buttons(m_page), QString("save"));
    QVERIFY(m_page->scene()->editStatus());
    QVERIFY(stored.open(QIODevice::ReadOnly));
    QCOMPARE(stored.readAll(), before);
    stored.close();
    QTest::mouseClick(m_page->saveButton(), Qt::LeftButton);
    QCOMPARE(buttons(m_page), QString("New Modify Delete"));
    QCOMPARE(xpath(file(), "string(/PPRPROGRAM/PROGRAM/WND/@name)"), QString("Hall decoder"));
}

void TestDecoderPage::unsavedSchemeQuestion_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("schemesInFile");
    QTest::newRow("OK saves") << 0 << 2;
    QTest::newRow("Cancel keeps it in memory only") << 1 << 1;
}

void TestDecoderPage::unsavedSchemeQuestion()
{
    QFETCH(int, answer);
    QFETCH(int, schemesInFile);
    newScheme();
    QTest::mouseClick(m_page->saveButton(), Qt::LeftButton);
    newScheme();
    QCOMPARE(m_page->schemeCombo()->currentText(), QString("New Scheme 2"));
    m_answer = answer;
    m_page->schemeCombo()->setCurrentIndex(0);
    QCOMPARE(m_questions, QStringList{"Current Scheme has not been saved, do you want to save it or not?"});
    QCOMPARE(buttons(m_page), QString("New Modify Delete"));
    QCOMPARE(xpath(file(), "count(/PPRPROGRAM/PROGRAM)"), QString::number(schemesInFile));
    QCOMPARE(xpath(file(), "string(/PPRPROGRAM/PROGRAM[@used='1']/@name)"), QString(answer == 0 ? "New Scheme 2" : "New Scheme 1"));
    // The next save writes every scheme in memory, the shown one marked.
    QTest::mouseClick(m_page->modifyButton(), Qt::LeftButton);
    QTest::mouseClick(m_page->saveButton(), Qt::LeftButton);
    QCOMPARE(xpath(file(), "count(/PPRPROGRAM/PROGRAM)"), QString("2"));
    QCOMPARE(xpath(file(), "string(/PPRPROGRAM/PROGRAM[@used='1']/@name)"), QString("New Scheme 1"));
}

void TestDecoderPage::proposedNamesFillGaps()
{
    newScheme(QStringLiteral("New Scheme 2"));
    QTest::mouseClick(m_page->saveButton(), Qt::LeftButton);
    QString proposed;
    DeviceTest::whenModal<CInputDialog>([&proposed](CInputDialog *dialog) {
        proposed = dialog->textEdit()->text();
        dialog->reject();
    });
    QTest::mouseClick(m_page->newButton(), Qt::LeftButton);
    QCOMPARE(proposed, QString("New Scheme 1"));
    QCOMPARE(m_page->schemeCombo()->count(), 1);
}

void TestDecoderPage::nameDialogRefusals_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("warning");
    QTest::newRow("empty") << "" << "" << "Scheme name can't be empty";
    QTest::newRow("existing") << "Hall" << "Hall" << "Scheme name has existing";
    QTest::newRow("other case") << "hall" << "hall" << "";
    QTest::newRow("trailing blank") << "Hall " << "Hall " << "";
    QTest::newRow("file-name characters are kept out") << "a/b:c*?<>|\"\\d" << "abcd" << "";
}

void TestDecoderPage::nameDialogRefusals()
{
    QFETCH(QString, typed);
    QFETCH(QString, field);
    QFETCH(QString, warning);
    m_page->manager()->createProgram(QStringLiteral("Hall"));
    CInputDialog dialog(m_page);
    dialog.setSchemeOwner(m_page);
    dialog.show();
    QTest::keyClicks(dialog.textEdit(), typed);
    QCOMPARE(dialog.textEdit()->text(), field);
    dialog.okButton()->click();
    QCOMPARE(m_questions.join(""), warning);
    QCOMPARE(dialog.result() == QDialog::Accepted, warning.isEmpty());
}

void TestDecoderPage::unreadableFileIsKept()
{
    delete m_page;
    QDir().mkpath(QFileInfo(file()).path());
    const QByteArray broken = "<PPRPROGRAM><PROGRAM id=\"1\" name=\"Lost\" used=\"1\"><WND devID=";
    QFile out(file());
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(broken);
    out.close();
    m_page = new CDecCofingPanel;
    QCOMPARE(buttons(m_page), QString("New"));
    newScheme();
    QTest::mouseClick(m_page->saveButton(), Qt::LeftButton);
    QFile kept(file() + ".bak");
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), broken);
    QCOMPARE(xpath(file(), "string(/PPRPROGRAM/PROGRAM/@name)"), QString("New Scheme 1"));
}

void TestDecoderPage::galleryDialogs()
{
    const QString folder = KitTest::galleryFolder();
    CInputDialog dialog(m_page);
    dialog.setWindowTitle(QStringLiteral("New Scheme"));
    dialog.promptLabel()->setText(QStringLiteral("Scheme Name:"));
    dialog.textEdit()->setText(QStringLiteral("New Scheme 1"));
    QCOMPARE(KitTest::saveGalleryPicture(&dialog, folder, "CInputDialog"), QString());

    CDigiChannelCfgPanel panel(m_page);
    QCOMPARE(panel.stayTime()->minimum(), 10);
    QCOMPARE(panel.stayTime()->maximum(), 600);
    QCOMPARE(panel.channelList()->headerItem()->text(2), QString("RemoteChannel"));
    QCOMPARE(KitTest::saveGalleryPicture(&panel, folder, "CDigiChannelCfgPanel"), QString());
    panel.closeButton()->click();
    QVERIFY(panel.isHidden());
}

QTEST_MAIN(TestDecoderPage)
#include "TestDecoderPage.moc"
