#include "CLPRBlackWhiteListImportOrExportWidget.h"

#include "AppPaths.h"
#include "CFileChooser.h"
#include "CGlobalLogic.h"
#include "FancyMessageBox.h"
#include "LprForm.h"

#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

// Translated in the tab's context.
const char *listName(LprList list)
{
    return list == LprList::White ? QT_TRANSLATE_NOOP("CLPRBlackWhiteListImportOrExportWidget", "White List")
                                  : QT_TRANSLATE_NOOP("CLPRBlackWhiteListImportOrExportWidget", "Black List");
}

// The file an export writes and a template copy makes in the chosen folder.
QString listFileName(LprList list)
{
    return list == LprList::White ? QStringLiteral("WhiteList.csv") : QStringLiteral("BlackList.csv");
}

QLineEdit *pathEdit(const QString &name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setEnabled(false); // a path comes only from the choosers
    return edit;
}

QLabel *label(const QString &name, const QString &text, QWidget *parent)
{
    auto *shown = new QLabel(text, parent);
    shown->setObjectName(name);
    return shown;
}

} // namespace

CLPRBlackWhiteListImportOrExportWidget::CLPRBlackWhiteListImportOrExportWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CLPRBlackWhiteListImportOrExportWidget"));
    resize(764, 481);
    createRow(m_white, QStringLiteral("White"), tr("Export White Model"));
    createRow(m_black, QStringLiteral("Black"), tr("Export Black Model"));
    m_black.exportModel->setMinimumWidth(120);
    m_black.exportModel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_white.exportModel->setMinimumWidth(100);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(10, 10, 10, 10);
    grid->setSpacing(15);
    grid->addWidget(createGroup(m_white, QStringLiteral("White"), tr("White List"), 11), 0, 0);
    grid->addWidget(LprForm::line("line", this), 1, 0);
    grid->addWidget(createGroup(m_black, QStringLiteral("Black"), tr("Black List"), 20), 2, 0);
    grid->setRowStretch(3, 1);
    connectSignals();
}

void CLPRBlackWhiteListImportOrExportWidget::setDevice(long deviceId, int channel)
{
    m_device.set(deviceId, channel);
}

void CLPRBlackWhiteListImportOrExportWidget::createRow(ListRow &row, const QString &suffix, const QString &modelText)
{
    row.importPath = pathEdit("lineEditImportPath" + suffix, this);
    row.exportPath = pathEdit("lineEditExportPath" + suffix, this);
    row.importBrowse = LprForm::toolButton("toolButtonImportBrowse" + suffix, tr("Browse"), this);
    row.importBrowse->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    row.importButton = LprForm::toolButton("toolButtonImport" + suffix, tr("Import"), this);
    row.exportBrowse = LprForm::toolButton("toolButtonExportBrowse" + suffix, tr("Browse"), this);
    row.exportButton = LprForm::toolButton("toolButtonExport" + suffix, tr("Export"), this);
    row.exportModel = LprForm::toolButton("toolButtonExportModel" + suffix, modelText, this);
}

// Import row, export row, and the template button under the export buttons.
QWidget *CLPRBlackWhiteListImportOrExportWidget::createGroup(ListRow &row, const QString &suffix,
                                                              const QString &title, int margin)
{
    auto *group = new QGroupBox(title, this);
    group->setObjectName("groupBox" + suffix + "List");
    group->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *grid = new QGridLayout(group);
    grid->setContentsMargins(margin, margin, margin, margin);
    grid->setSpacing(15);
    grid->addWidget(label("labelImport" + suffix, tr("Import"), group), 0, 0);
    grid->addWidget(row.importPath, 0, 1);
    grid->addWidget(row.importBrowse, 0, 2);
    grid->addWidget(row.importButton, 0, 3);
    grid->addWidget(label("labelExport" + suffix, tr("Export"), group), 1, 0);
    grid->addWidget(row.exportPath, 1, 1);
    grid->addWidget(row.exportBrowse, 1, 2);
    grid->addWidget(row.exportButton, 1, 3);
    grid->addWidget(row.exportModel, 2, 2, 1, 2);
    return group;
}

void CLPRBlackWhiteListImportOrExportWidget::connectSignals()
{
    using Self = CLPRBlackWhiteListImportOrExportWidget;
    connect(m_white.importBrowse, &QToolButton::clicked, this, &Self::onBtnImportBrowseWhite);
    connect(m_white.exportBrowse, &QToolButton::clicked, this, &Self::onBtnExportBrowseWhite);
    connect(m_black.importBrowse, &QToolButton::clicked, this, &Self::onBtnImportBrowseBlack);
    connect(m_black.exportBrowse, &QToolButton::clicked, this, &Self::onBtnExportBrowseBlack);
    connect(m_white.importButton, &QToolButton::clicked, this, &Self::onBtnImportWhite);
    connect(m_white.exportButton, &QToolButton::clicked, this, &Self::onBtnExportWhite);
    connect(m_black.importButton, &QToolButton::clicked, this, &Self::onBtnImportBlack);
    connect(m_black.exportButton, &QToolButton::clicked, this, &Self::onBtnExportBlack);
    connect(m_white.exportModel, &QToolButton::clicked, this, &Self::onBtnExportModelWhite);
    connect(m_black.exportModel, &QToolButton::clicked, this, &Self::onBtnExportModelBlack);
    connect(CGlobalLogic::Instance(), &CGlobalLogic::updateGetDeviceConfigByFunction_LPRBlackWhiteImportExportConfig,
            this, &Self::onUpdateBlackWhiteImportExportConfig);
}

void CLPRBlackWhiteListImportOrExportWidget::onBtnImportBrowseWhite() { browseImport(m_white); }
void CLPRBlackWhiteListImportOrExportWidget::onBtnExportBrowseWhite() { browseExport(m_white); }
void CLPRBlackWhiteListImportOrExportWidget::onBtnImportBrowseBlack() { browseImport(m_black); }
void CLPRBlackWhiteListImportOrExportWidget::onBtnExportBrowseBlack() { browseExport(m_black); }
void CLPRBlackWhiteListImportOrExportWidget::onBtnImportWhite() { importList(m_white); }
void CLPRBlackWhiteListImportOrExportWidget::onBtnExportWhite() { exportList(m_white); }
void CLPRBlackWhiteListImportOrExportWidget::onBtnImportBlack() { importList(m_black); }
void CLPRBlackWhiteListImportOrExportWidget::onBtnExportBlack() { exportList(m_black); }
void CLPRBlackWhiteListImportOrExportWidget::onBtnExportModelWhite() { exportModel(m_white); }
void CLPRBlackWhiteListImportOrExportWidget::onBtnExportModelBlack() { exportModel(m_black); }

void CLPRBlackWhiteListImportOrExportWidget::browseImport(ListRow &row)
{
    const QString file = CFileChooser::openFile(this, tr("Open File"), QString(),
                                                tr(listName(row.list)) + QStringLiteral("(*.csv)"));
    if (!file.isEmpty())
        row.importPath->setText(file);
}

void CLPRBlackWhiteListImportOrExportWidget::browseExport(ListRow &row)
{
    const QString folder = CFileChooser::existingFolder(this, tr("Open Directory"), row.exportPath->text());
    if (!folder.isEmpty())
        row.exportPath->setText(folder);
}

// The path goes to the camera unchanged; the core library reads the file.
void CLPRBlackWhiteListImportOrExportWidget::importList(const ListRow &row)
{
    const QString path = row.importPath->text();
    if (path.isEmpty()) {
        FancyMessageBox::showMessage(tr("Please select a file."));
        return;
    }
    send(LprListOperation::Import, row, path);
}

void CLPRBlackWhiteListImportOrExportWidget::exportList(const ListRow &row)
{
    const QString folder = row.exportPath->text();
    if (folder.isEmpty()) {
        FancyMessageBox::showMessage(tr("Please select a path."));
        return;
    }
    send(LprListOperation::Export, row, folder + QLatin1Char('/') + listFileName(row.list));
}

// A request carries at most 515 bytes of path: a longer one is refused,
// since a cut path would name another file.
void CLPRBlackWhiteListImportOrExportWidget::send(LprListOperation operation, const ListRow &row,
                                                  const QString &path)
{
    if (!m_device.listRequest(lprListCommand(row.list, operation), nullptr, 0, QFile::encodeName(path)))
        FancyMessageBox::showMessage(tr("The file path is longer than %1 bytes: choose a shorter one.")
                                         .arg(kLprRequestTextMax));
}

// QFile::copy never overwrites: a file already in the folder stays as it was.
void CLPRBlackWhiteListImportOrExportWidget::exportModel(const ListRow &row)
{
    const QString folder = row.exportPath->text();
    if (folder.isEmpty()) {
        FancyMessageBox::showMessage(tr("Please select a path."));
        return;
    }
    const QString source = AppPaths::appDir() + QStringLiteral("/PlateModel/") + listFileName(row.list);
    const bool copied = QFile::copy(source, folder + QLatin1Char('/') + listFileName(row.list));
    FancyMessageBox::showMessage(copied ? tr("Export model success.") : tr("Export model failed."));
}

QString CLPRBlackWhiteListImportOrExportWidget::resultText(int subCommand, int result)
{
    static const char *const operations[kLprListOperations] = {
        QT_TR_NOOP("Add"), QT_TR_NOOP("Delete"), QT_TR_NOOP("Update"),
        QT_TR_NOOP("Seek"), QT_TR_NOOP("Import "), QT_TR_NOOP("Export ")};
    const LprList list = subCommand / kLprListOperations == 0 ? LprList::White : LprList::Black;
    return tr(operations[subCommand % kLprListOperations]) + tr(listName(list))
           + (LprDevice::succeeded(result) ? tr("Success") : tr("Failed"));
}

// Only answers to this tab's own camera and operations: the list editor's
// searches and other cameras' transfers are not this tab's to report.
void CLPRBlackWhiteListImportOrExportWidget::onUpdateBlackWhiteImportExportConfig(long device, int subCommand,
                                                                                  int function, int result,
                                                                                  QByteArray)
{
    for (LprList list : {LprList::White, LprList::Black})
        for (LprListOperation operation : {LprListOperation::Import, LprListOperation::Export})
            if (m_device.ownsListAnswer(device, subCommand, function, lprListCommand(list, operation))) {
                FancyMessageBox::showMessage(resultText(subCommand, result));
                return;
            }
}
