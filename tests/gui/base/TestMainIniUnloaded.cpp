#include "CIniFile.h"
#include "CMainIni.h"
#include "TestAppDir.h"

#include <QtTest>

class TestMainIniUnloaded : public QObject
{
    Q_OBJECT

private slots:
    void saveBeforeAnyLoadKeepsTheFile();

private:
    TestAppDir m_app;
};

void TestMainIniUnloaded::saveBeforeAnyLoadKeepsTheFile()
{
    {
        QFile file(CMainIni::globalFilePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[GUI]\ntheme=night\nwidth=1400\n[AlarmGlobal]\nSoundMD=true\n");
    }
    CMainIni::saveData();
    const CIniFile ini(CMainIni::globalFilePath());
    QCOMPARE(ini.value("GUI/theme"), QString("night"));
    QCOMPARE(ini.value("GUI/width"), QString("1400"));
    QCOMPARE(ini.value("AlarmGlobal/SoundMD"), QString("true"));
    QCOMPARE(ini.value("GUI/height"), QString("720"));
}

QTEST_MAIN(TestMainIniUnloaded)
#include "TestMainIniUnloaded.moc"
