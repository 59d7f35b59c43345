// Skin colours, the style-sheet substitution and the shipped default skin.
#include "CIniFile.h"
#include "KitTestSupport.h"
#include "CurrentProgram.h"
#include "SkinColor.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMovie>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

QStringList g_warnings;
QtMessageHandler g_previousHandler = nullptr;

void collectWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg)
        g_warnings.append(message);
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

const QColor kDefault(0, 0, 128);

// Every picture file the kit and the main window name under the skin folder.
QStringList namedPictures()
{
    QStringList files = {"buttons/sys_min.png", "buttons/sys_max.png", "buttons/sys_normal.png",
                         "buttons/sys_cls.png", "buttons/sys_help.png", "buttons/skin.png",
                         "buttons/update.png", "buttons/arrowdown.png", "logos/logo_top_main.png"};
    const QStringList tabIcons = {"Home", "Monitor", "DeviceManager", "PlayBack", "RecordSettings", "Log",
                                  "AlarmInfo", "DeviceConfig", "AlarmConfig", "TourConfig", "UserManager",
                                  "SystemConfig", "Map", "decoder", "Backup", "BatchUpgrade", "Chronotab"};
    for (const QString &name : tabIcons)
        files << "buttons/" + name + ".png";
    const QStringList homePictures = {"Monitor", "DeviceManager", "PlayBack", "RecordSettings", "Log",
                                      "AlarmInfo", "DeviceConfig", "AlarmConfig", "TourConfig", "UserManager",
                                      "SystemConfig", "Map", "Decoder", "Backup", "BatchUpgrade", "Chronotab"};
    for (const QString &name : homePictures)
        files << "buttons/" + name + "_normal.png" << "buttons/" + name + "_press.png"
              << "buttons/" + name + "_dis.png";
    return files;
}

} // namespace

class TestWidgetsSkin : public QObject
{
    Q_OBJECT

private:
    TestAppDir m_app;

    void writeSkin(const QByteArray &xml)
    {
        QDir().mkpath(m_app.file("skin/default"));
        QFile file(m_app.file("skin/default/skin.xml"));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(xml);
    }

    void loadFresh(const QByteArray &xml)
    {
        resetSkin();
        writeSkin(xml);
        loadSkin();
    }

private slots:
    void init()
    {
        KitTest::writeConfig(m_app, "");
    }

    void parseColour_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QColor>("before");
        QTest::addColumn<QColor>("expected");
        const QColor grey(9, 9, 9);
        QTest::newRow("hex") << "#FF8000" << grey << QColor(255, 128, 0);
        QTest::newRow("hex lower") << "#0a0b0c" << grey << QColor(10, 11, 12);
        QTest::newRow("bad pair gives 0") << "#12345G" << grey << QColor(0x12, 0x34, 0);
        QTest::newRow("three digits") << "#fff" << grey << grey;
        QTest::newRow("rgb") << "rgb(1,2,3)" << grey << QColor(1, 2, 3);
        QTest::newRow("RGB") << "RGB(1,2,3)" << grey << QColor(1, 2, 3);
        QTest::newRow("spaces") << "  rgb( 1, 2, 3 )  " << grey << QColor(1, 2, 3);
        QTest::newRow("two parts") << "rgb(1,2)" << grey << grey;
        QTest::newRow("rgba") << "rgba(1,2,3,4)" << grey << grey;
        QTest::newRow("out of range") << "rgb(300,0,0)" << grey << QColor();
        QTest::newRow("negative") << "rgb(-1,0,0)" << grey << QColor();
        QTest::newRow("not a number gives 0") << "rgb(x,2,3)" << grey << QColor(0, 2, 3);
        QTest::newRow("empty") << "" << grey << grey;
        QTest::newRow("name") << "red" << grey << grey;
    }

    void parseColour()
    {
        QFETCH(QString, value);
        QFETCH(QColor, before);
        QFETCH(QColor, expected);
        QColor colour = before;
        parseSkinColor(value, colour);
        QCOMPARE(colour.isValid(), expected.isValid());
        if (expected.isValid())
            QCOMPARE(colour, expected);
    }

    void loadFillsColoursAndPath()
    {
        loadFresh("<Skin><Color><c name=\"#Border\" value=\"#FF8000\"/></Color></Skin>");
        QCOMPARE(getSkinColor(SkinColor_Border), QColor(255, 128, 0));
        QCOMPARE(getSkinPath(), QDir::fromNativeSeparators(m_app.path()) + "/skin/default");
        for (SkinColor_Type unnamed : {SkinColor_Unused1, SkinColor_Unused6, SkinColor_Unused7, SkinColor_Unused8})
            QCOMPARE(getSkinColor(unnamed), kDefault);
    }

    void missingEntriesInheritInFillOrder()
    {
        // Fill order starts 0, 2, 9, 10 ...: 2 is unusable and 9 is missing,
        // so both take the colour of 0; 10 is out of range and becomes
        // invalid, and 11, missing, inherits the invalid colour.
        loadFresh("<Skin><Color>"
                  "<c name=\"#StaticText\" value=\"rgb(10,20,30)\"/>"
                  "<c name=\"#ButtonText\" value=\"#fff\"/>"
                  "<c name=\"#TitleBackEnd\" value=\"rgb(300,0,0)\"/>"
                  "</Color></Skin>");
        QCOMPARE(getSkinColor(SkinColor_StaticText), QColor(10, 20, 30));
        QCOMPARE(getSkinColor(SkinColor_ButtonText), QColor(10, 20, 30));
        QCOMPARE(getSkinColor(SkinColor_TitleBackBegin), QColor(10, 20, 30));
        QCOMPARE(getSkinColor(SkinColor_TitleBackEnd), kDefault);
        QCOMPARE(getSkinColor(SkinColor_MainTitleBackBegin), kDefault);
    }

    void chronotabLeavesTheTwoRecordColoursOut_data()
    {
        QTest::addColumn<bool>("chronotab");
        QTest::addColumn<QColor>("recordKey");
        QTest::addColumn<QColor>("recordRegular");
        // Only #StaticText and #RecordMannal are given: the others carry the
        // colour filled before them, #RecordRegular from #RecordCustom in
        // Bastrel's order and from #RecordMannal in Chronotab's.
        QTest::newRow("Bastrel") << false << QColor(40, 50, 60) << QColor(40, 50, 60);
        QTest::newRow("Chronotab") << true << kDefault << QColor(40, 50, 60);
    }

    void chronotabLeavesTheTwoRecordColoursOut()
    {
        QFETCH(bool, chronotab);
        QFETCH(QColor, recordKey);
        QFETCH(QColor, recordRegular);
        CurrentProgram::set(chronotab ? CurrentProgram::Program::Chronotab : CurrentProgram::Program::Bastrel);
        loadFresh("<Skin><Color>"
                  "<c name=\"#StaticText\" value=\"#102030\"/>"
                  "<c name=\"#RecordMannal\" value=\"rgb(40,50,60)\"/>"
                  "</Color></Skin>");
        CurrentProgram::set(CurrentProgram::Program::Bastrel);
        QCOMPARE(getSkinColor(SkinColor_RecordKey), recordKey);
        QCOMPARE(getSkinColor(SkinColor_RecordCustom), recordKey);
        QCOMPARE(getSkinColor(SkinColor_RecordRegular), recordRegular);
        QCOMPARE(getSkinColor(SkinColor_ButtonText), QColor(16, 32, 48));
    }

    void firstMissingIsDefault()
    {
        loadFresh("<Skin><Color><c name=\"#ButtonText\" value=\"#010203\"/></Color></Skin>");
        QCOMPARE(getSkinColor(SkinColor_StaticText), kDefault);
        QCOMPARE(getSkinColor(SkinColor_ButtonText), QColor(1, 2, 3));
        QCOMPARE(getSkinColor(SkinColor_TitleBackBegin), QColor(1, 2, 3));
    }

    void entryRules()
    {
        loadFresh("<Skin><Other/><Color>"
                  "<a name=\"#Border\"/>"
                  "<b value=\"#111111\"/>"
                  "<Item name=\"#Border\" value=\"#222222\"/>"
                  "<Whatever name=\"#Border\" value=\"#333333\"/>"
                  "<Item name=\"Plain\" value=\"x y\"/>"
                  "</Color></Skin>");
        QCOMPARE(getSkinColor(SkinColor_Border), QColor(0x33, 0x33, 0x33));
        const QMap<QString, QString> names = skinNameTable();
        QCOMPARE(names.value("#Border"), QString("#333333"));
        QCOMPARE(names.value("Plain"), QString("x y"));
        QCOMPARE(names.size(), 2);
    }

    void colourListAfterRoot()
    {
        loadFresh("<Skin/><Color><c name=\"#Border\" value=\"#0000FF\"/></Color>");
        QCOMPARE(getSkinColor(SkinColor_Border), QColor(0, 0, 255));
    }

    void brokenFilesKeepTables_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::newRow("no Color") << QByteArray("<Skin><Colour/></Skin>");
        QTest::newRow("not well formed") << QByteArray("<Skin><Color><c name=\"#Border\" value=\"#000000\">");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("binary") << QByteArray("\x00\x01\xff\xfe", 4);
    }

    void brokenFilesKeepTables()
    {
        QFETCH(QByteArray, xml);
        loadFresh("<Skin><Color><c name=\"#Border\" value=\"#FF8000\"/></Color></Skin>");
        writeSkin(xml);
        loadSkin();
        QCOMPARE(getSkinColor(SkinColor_Border), QColor(255, 128, 0));
        QCOMPARE(getSkinPath(), QDir::fromNativeSeparators(m_app.path()) + "/skin/default");
    }

    void missingFileAtStartGivesDefaults()
    {
        resetSkin();
        KitTest::writeConfig(m_app, "[GUI]\ntheme=absent\n");
        loadSkin();
        QVERIFY(getSkinPath().endsWith("/skin/absent"));
        QCOMPARE(getSkinColor(SkinColor_Border), kDefault);
        QString text = "url(@skinpath/a.png) #Border";
        applySkinStyleSheet(text);
        QCOMPARE(text, "url(" + getSkinPath() + "/a.png) #Border");
    }

    // The kit reads the theme from the settings store, so a theme chosen during
    // the run is the one the next load reads.
    void themeSetDuringTheRunReachesTheNextLoad()
    {
        loadFresh("<Skin><Color><c name=\"#Border\" value=\"#FF8000\"/></Color></Skin>");
        QDir().mkpath(m_app.file("skin/night"));
        QFile night(m_app.file("skin/night/skin.xml"));
        QVERIFY(night.open(QIODevice::WriteOnly));
        night.write("<Skin><Color><c name=\"#Border\" value=\"rgb(1,2,3)\"/></Color></Skin>");
        night.close();
        QCOMPARE(getSkinColor(SkinColor_Border), QColor(255, 128, 0));

        CMainIni::setTheme("night");
        loadSkin();
        QVERIFY(getSkinFolder().endsWith("/skin/night"));
        QCOMPARE(getSkinFolder(), getSkinPath());
        QCOMPARE(getSkinColor(SkinColor_Border), QColor(1, 2, 3));
        QCOMPARE(CIniFile(m_app.file("config.ini")).value("GUI/theme"), QString("night"));
    }

    void themeThatIsNoFolderNameFallsBack()
    {
        resetSkin();
        KitTest::writeConfig(m_app, "[gui]\nTHEME=../../etc\n");
        loadSkin();
        QVERIFY(getSkinPath().endsWith("/skin/default"));
    }

    void substitution()
    {
        loadFresh("<Skin><Color>"
                  "<c name=\"#Text\" value=\"red\"/>"
                  "<c name=\"#TextHover\" value=\"blue\"/>"
                  "<c name=\"#Pic\" value=\"@skinpath/x.png\"/>"
                  "<c name=\"\" value=\"never\"/>"
                  "</Color></Skin>");
        QString text = "a{color:#TextHover} b{color:#Text} c{image:url(#Pic)} d{image:url(@skinpath/y.png)}";
        applySkinStyleSheet(text);
        const QString path = getSkinPath();
        QCOMPARE(text, "a{color:redHover} b{color:red} c{image:url(" + path + "/x.png)} d{image:url(" + path
                           + "/y.png)}");
    }

    void shippedSkinIsValidXml()
    {
        QProcess xmllint;
        xmllint.start("xmllint", {"--noout", KitTest::shippedSkinDir() + "/skin.xml"});
        QVERIFY(xmllint.waitForFinished(30000));
        QCOMPARE(xmllint.exitCode(), 0);
    }

    void shippedSkinNamesEveryColour()
    {
        resetSkin();
        QVERIFY(KitTest::loadShippedSkin(m_app));
        const QMap<QString, QString> names = skinNameTable();
        for (int i = 0; i < SkinColor_Count; ++i) {
            const QString name = skinColorName(SkinColor_Type(i));
            if (name.isEmpty())
                continue;
            QVERIFY2(names.contains(name), qPrintable(name));
            QColor colour;
            parseSkinColor(names.value(name), colour);
            QVERIFY2(colour.isValid(), qPrintable(name));
            QCOMPARE(getSkinColor(SkinColor_Type(i)), colour);
        }
        // A name must not be the start of another, or the longer one would
        // never be found in the style sheet.
        for (const QString &a : names.keys())
            for (const QString &b : names.keys())
                QVERIFY2(a == b || !b.startsWith(a), qPrintable(a + " / " + b));
    }

    void shippedStyleSheetResolvesAndParses()
    {
        resetSkin();
        QVERIFY(KitTest::loadShippedSkin(m_app));
        QFile file(getSkinPath() + "/style.ss");
        QVERIFY(file.open(QIODevice::ReadOnly));
        QString sheet = QString::fromLatin1(file.readAll());
        applySkinStyleSheet(sheet);

        QRegularExpression unresolved("(?<!\\w)#(?![0-9A-Fa-f]{6}\\b)[A-Za-z_]\\w*");
        const QRegularExpressionMatch leftover = unresolved.match(sheet);
        QVERIFY2(!leftover.hasMatch(), qPrintable(leftover.captured()));
        QVERIFY(!sheet.contains("@skinpath"));

        QRegularExpression url("url\\(([^)]*)\\)");
        for (auto it = url.globalMatch(sheet); it.hasNext();) {
            const QString picture = it.next().captured(1);
            QVERIFY2(QImage(picture).width() > 0, qPrintable(picture));
        }

        g_warnings.clear();
        g_previousHandler = qInstallMessageHandler(collectWarnings);
        qApp->setStyleSheet(sheet);
        QWidget page;
        page.setObjectName("MainWindow");
        auto *layout = new QVBoxLayout(&page);
        const char *names[] = {"SysMin", "SysMax", "SysClose", "MainTapButton", "CommonToolButton",
                               "BtnSkin", "DeviceTreeTitleButton", "DrawerBoxItem", "TabCloseButton"};
        for (const char *name : names) {
            auto *button = new QToolButton(&page);
            button->setObjectName(name);
            layout->addWidget(button);
        }
        layout->addWidget(new QPushButton("OK", &page));
        layout->addWidget(new QLineEdit(&page));
        layout->addWidget(new QComboBox(&page));
        layout->addWidget(new QCheckBox("x", &page));
        layout->addWidget(new QProgressBar(&page));
        layout->addWidget(new QGroupBox("g", &page));
        auto *tree = new QTreeView(&page);
        tree->verticalScrollBar()->setObjectName("VerticalScrollBar");
        layout->addWidget(tree);
        layout->addWidget(new QTableView(&page));
        auto *label = new QLabel(&page);
        label->setObjectName("PageDisabledForwordPic");
        layout->addWidget(label);
        QMenu menu;
        menu.addAction("a");
        page.show();
        menu.ensurePolished();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        qInstallMessageHandler(g_previousHandler);
        qApp->setStyleSheet(QString());
        for (const QString &warning : g_warnings)
            QVERIFY2(!warning.contains("stylesheet", Qt::CaseInsensitive), qPrintable(warning));
    }

    void shippedPicturesExistAndAreDrawn()
    {
        const QString skin = KitTest::shippedSkinDir();
        for (const QString &relative : namedPictures()) {
            const QImage image(skin + "/" + relative);
            QVERIFY2(!image.isNull(), qPrintable(relative));
            // Not blank: some pixels are opaque and they differ.
            QSet<QRgb> seen;
            for (int y = 0; y < image.height(); y += 2)
                for (int x = 0; x < image.width(); x += 2)
                    if (qAlpha(image.pixel(x, y)) > 0)
                        seen.insert(image.pixel(x, y));
            QVERIFY2(seen.size() > 1, qPrintable(relative));
        }
        for (const char *gif : {"image/loading_124_124.gif", "image/loading_64_64.gif"}) {
            QMovie movie(skin + "/" + gif);
            QVERIFY2(movie.isValid(), gif);
            QVERIFY2(movie.frameCount() > 1, gif);
        }
    }
};

QTEST_MAIN(TestWidgetsSkin)
#include "TestWidgetsSkin.moc"
