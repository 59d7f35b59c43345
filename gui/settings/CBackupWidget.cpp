#include "CBackupWidget.h"

#include "AppPaths.h"
#include "CAppVersionInfo.h"
#include "CFileChooser.h"
#include "CGlobalLogic.h"
#include "CMainIni.h"
#include "CMessageBox.h"
#include "CUserDataBackup.h"
#include "FancyMessageBox.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const int kKeepSourceFile = 0;
const QString kRecordEnding = QStringLiteral(".h264");

struct FieldRow
{
    int gridRow;
    QString caption;
    QLineEdit *field;
    QToolButton *browse;
    QToolButton *action; // may be null
};

// A group whose rows sit in a container of fixed size at (30, 30).
QGroupBox *fieldGroup(const QString &title, QWidget *parent, QSize containerSize, const QList<FieldRow> &rows)
{
    auto *group = new QGroupBox(title, parent);
    group->setObjectName(QStringLiteral("ButtonPanelGroup"));
    group->setMinimumHeight(containerSize.height() + 40);
    auto *container = new QWidget(group);
    container->setFixedSize(containerSize);
    container->move(30, 30);
    auto *grid = new QGridLayout(container);
    for (const FieldRow &row : rows) {
        grid->addWidget(new QLabel(row.caption, container), row.gridRow, 0);
        grid->addWidget(row.field, row.gridRow, 1);
        grid->addWidget(row.browse, row.gridRow, 2);
        if (row.action)
            grid->addWidget(row.action, row.gridRow, 3);
    }
    return group;
}
} // namespace

CBackupWidget::CBackupWidget(QWidget *parent) : CDropWidget(parent)
{
    setObjectName(QStringLiteral("MainWidget_CBackupWidget"));
    createWidgets();
    connectSignals();
}

QLineEdit *CBackupWidget::makeField()
{
    auto *field = new QLineEdit(this);
    field->setEnabled(false); // only its Browse button fills it
    return field;
}

QToolButton *CBackupWidget::makeButton(const QString &text)
{
    auto *button = new QToolButton(this);
    button->setText(text);
    button->setObjectName(QStringLiteral("CommonToolButton"));
    return button;
}

void CBackupWidget::createWidgets()
{
    m_backupPath = makeField();
    m_recoveryPath = makeField();
    m_sourceFile = makeField();
    m_aviPath = makeField();
    m_aviPath->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_backupBrowse = makeButton(tr("Browse"));
    m_backup = makeButton(tr("Backup"));
    m_recoveryBrowse = makeButton(tr("Browse"));
    m_recovery = makeButton(tr("Recovery"));
    m_sourceBrowse = makeButton(tr("Browse"));
    m_aviBrowse = makeButton(tr("Browse"));
    m_convert = makeButton(tr("H264 to avi Convert"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 4);
    layout->addWidget(createDatabaseGroup());
    layout->addWidget(createRecordGroup());
    layout->addStretch();
}

QWidget *CBackupWidget::createDatabaseGroup()
{
    return fieldGroup(tr("Database Backup"), this, QSize(700, 150),
                      {{0, tr("Backup data path:"), m_backupPath, m_backupBrowse, m_backup},
                       {1, tr("Recovery data path:"), m_recoveryPath, m_recoveryBrowse, m_recovery}});
}

QWidget *CBackupWidget::createRecordGroup()
{
    return fieldGroup(tr("Record Backup"), this, QSize(780, 150),
                      {{3, tr("H264 Record file:"), m_sourceFile, m_sourceBrowse, nullptr},
                       {4, tr("Save avi File path:"), m_aviPath, m_aviBrowse, m_convert}});
}

void CBackupWidget::connectSignals()
{
    connect(m_backupBrowse, &QToolButton::clicked, this, &CBackupWidget::onDevicesExportPathBtnClicked);
    connect(m_backup, &QToolButton::clicked, this, &CBackupWidget::onDevicesExportClicked);
    connect(m_recoveryBrowse, &QToolButton::clicked, this, &CBackupWidget::onDevicesImportPathBtnClicked);
    connect(m_recovery, &QToolButton::clicked, this, &CBackupWidget::onDevicesImportClicked);
    connect(m_sourceBrowse, &QToolButton::clicked, this, &CBackupWidget::onbtnH264BackClicked);
    connect(m_aviBrowse, &QToolButton::clicked, this, &CBackupWidget::onbtnAviBrowseClicked);
    connect(m_convert, &QToolButton::clicked, this, &CBackupWidget::onbtnConvertClicked);
    connect(CGlobalLogic::Instance(), &CGlobalLogic::emitConverSuccess, this, &CBackupWidget::onShowConverFinish);
}

bool CBackupWidget::refuseQuote(const QString &path)
{
    if (!path.contains(QLatin1Char('\'')))
        return false;
    FancyMessageBox::showMessage(tr("path name can't contains American single quotes!"));
    return true;
}

void CBackupWidget::chooseFolder(QLineEdit *field)
{
    const QString folder = CFileChooser::existingFolder(this, tr("browse folder"), QStringLiteral("/"));
    if (!refuseQuote(folder))
        field->setText(folder);
}

void CBackupWidget::onDevicesExportPathBtnClicked() { chooseFolder(m_backupPath); }
void CBackupWidget::onDevicesImportPathBtnClicked() { chooseFolder(m_recoveryPath); }
void CBackupWidget::onbtnAviBrowseClicked() { chooseFolder(m_aviPath); }

void CBackupWidget::onbtnH264BackClicked()
{
    const QString file = CFileChooser::openFile(this, tr("Look up File"), QStringLiteral("/"),
                                                tr("H264 Record File") + QStringLiteral("(*.h264)"));
    if (!refuseQuote(file))
        m_sourceFile->setText(file);
}

void CBackupWidget::onDevicesExportClicked()
{
    const QString target = m_backupPath->text();
    if (refuseQuote(target))
        return;
    if (target.isEmpty() || !QFileInfo::exists(target)) {
        FancyMessageBox::showMessage(tr("please select file path"));
        return;
    }
    const QString userFolder = CMainIni::userFolderPath();
    if (!QFileInfo(userFolder).isDir())
        return;
    CUserDataBackup backup(userFolder, target);
    if (backup.run()) {
        FancyMessageBox::showMessage(tr("Backup data succeed"));
        return;
    }
    QStringList names;
    for (const QString &path : backup.failures())
        names.append(QFileInfo(path).fileName());
    FancyMessageBox::showMessage(tr("Backup data failed: %1").arg(names.join(QStringLiteral(", "))));
}

void CBackupWidget::onDevicesImportClicked()
{
    const QString recovery = m_recoveryPath->text();
    if (refuseQuote(recovery))
        return;
    if (recovery.isEmpty() || !QFileInfo(recovery).isDir()) {
        FancyMessageBox::showMessage(tr("please select file path"));
        return;
    }
    const int answer = CMessageBox::question(
        QApplication::activeWindow(), tr("Prompt"),
        tr("Recovery data need reboot the application, do you reboot application now?"), tr("Yes"), tr("No"));
    if (answer != 0)
        return;
    if (startRestore(recovery))
        QCoreApplication::exit(0);
}

// Ending the program without a restore program to follow would restore
// nothing and leave the operator without a client: say so and stay.
bool CBackupWidget::startRestore(const QString &recoveryFolder)
{
    const QString program = AppPaths::appDir() + QLatin1Char('/') + QLatin1String(kRestoreProgram);
    const QStringList arguments = {recoveryFolder, CMainIni::userFolderPath(),
                                   CAppVersionInfo::Instance()->getVersionInfo().appName};
    if (QProcess::startDetached(program, arguments))
        return true;
    FancyMessageBox::showMessage(tr("The restore program could not be started"));
    return false;
}

QString CBackupWidget::aviTarget(const QString &source, const QString &folder)
{
    const int slash = source.lastIndexOf(QLatin1Char('/'));
    const QString name = slash >= 0 ? source.mid(slash) : source;
    return folder + name.chopped(kRecordEnding.size()) + QStringLiteral(".avi");
}

void CBackupWidget::onbtnConvertClicked()
{
    const QString source = m_sourceFile->text();
    const QString folder = m_aviPath->text();
    if (!source.endsWith(kRecordEnding, Qt::CaseSensitive)) {
        FancyMessageBox::showMessage(tr("Please select record file format in h264"));
        return;
    }
    if (folder.isEmpty()) {
        FancyMessageBox::showMessage(tr("please select file path"));
        return;
    }
    if (!QFileInfo(folder).isDir()) {
        FancyMessageBox::showMessage(tr("Directory does not exist"));
        return;
    }
    CGlobalLogic::Instance()->changedRecordFormatFromH264ToAVI(source, aviTarget(source, folder), kKeepSourceFile);
}

void CBackupWidget::onShowConverFinish()
{
    FancyMessageBox::showMessage(tr("Convert finish"));
}
