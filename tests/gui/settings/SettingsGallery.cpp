#include "CAlarmPromptConfig.h"
#include "CBackupWidget.h"
#include "CSystemConfigWidget.h"
#include "CUserAuthorityWidget.h"
#include "CUserInfoWidget.h"
#include "CUserManageWidget.h"
#include "SettingsTestSupport.h"

#include <QLineEdit>

using namespace SettingsTest;

// Review pictures of the local settings pages and the rights dialog, to
// gallery/<Class>.png.
class SettingsGallery : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void systemConfigWidget();
    void userManageWidget();
    void userAuthorityWidget();
    void backupWidget();
    void alarmPromptConfig();

private:
    void save(QWidget *widget, const QString &name);
    TestAppDir m_app;
};

void SettingsGallery::initTestCase()
{
    QVERIFY(KitTest::loadShippedSkin(m_app));
    QVERIFY(KitTest::applyShippedStyleSheet());
    QVERIFY(login(QStringLiteral("admin"), QString()));
    QVERIFY(CGlobalLogic::Instance()->addUser("operator", "pw", 0xffff) > 0);
    QVERIFY(CGlobalLogic::Instance()->addUser("clerk", "pw", 515) > 0);
}

void SettingsGallery::cleanupTestCase()
{
    CGlobalLogic::UnInstance();
}

void SettingsGallery::save(QWidget *widget, const QString &name)
{
    QCOMPARE(KitTest::saveGalleryPicture(widget, KitTest::galleryFolder(), name), QString());
}

void SettingsGallery::systemConfigWidget()
{
    CSystemConfigWidget page(nullptr);
    page.resize(900, 760);
    save(&page, QStringLiteral("CSystemConfigWidget"));
}

void SettingsGallery::userManageWidget()
{
    CUserManageWidget page(nullptr);
    page.resize(1100, 470);
    save(&page, QStringLiteral("CUserManageWidget"));
}

void SettingsGallery::userAuthorityWidget()
{
    CUserAuthorityWidget dialog(nullptr);
    Tavrin_UserInfo user;
    user.ID = 3;
    setField(user.Name, QByteArray("clerk"));
    user.Type = 1;
    user.Right = 515;
    dialog.onShowUserAuthority(user);
    save(&dialog, QStringLiteral("CUserAuthorityWidget"));
}

void SettingsGallery::backupWidget()
{
    CBackupWidget page(nullptr);
    page.resize(900, 460);
    page.backupPathEdit()->setText(QStringLiteral("/media/backup"));
    page.sourceFileEdit()->setText(QStringLiteral("/home/operator/records/ch1.h264"));
    page.aviPathEdit()->setText(QStringLiteral("/home/operator/avi"));
    save(&page, QStringLiteral("CBackupWidget"));
}

void SettingsGallery::alarmPromptConfig()
{
    CAlarmPromptConfig page(nullptr);
    page.resize(760, 520);
    page.pathField(1)->setText(QStringLiteral("/usr/share/sounds/motion.wav"));
    page.pathField(2)->setText(QStringLiteral("/usr/share/sounds/videoloss.wav"));
    save(&page, QStringLiteral("CAlarmPromptConfig"));
}

QTEST_MAIN(SettingsGallery)
#include "SettingsGallery.moc"
