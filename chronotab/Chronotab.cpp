#include "Chronotab.h"

#include "AppPaths.h"
#include "CAutoStart.h"
#include "CGlobalLogic.h"
#include "CIniFile.h"
#include "CMainIni.h"
#include "CMessageBox.h"
#include "CMyThread.h"
#include "CTrayMenu.h"
#include "PasswordCipher.h"
#include "RunStatus.h"
#include "SkinColor.h"
#include "TextField.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QShowEvent>
#include <QSystemTrayIcon>
#include <QToolButton>
#include <QWindow>

namespace {
constexpr int kPlayWindows = 36;
constexpr int kTitleBandHeight = 55;
constexpr int kRecordRight = 9;
constexpr int kLoginStateNoRight = -15;
// As in Bastrel's login dialog: the enciphered text of a longer password
// would not fit its 256-byte buffer and would be saved as nothing.
constexpr int kPasswordLength = 32;

QString appTitle() { return QCoreApplication::translate("Chronotab", "Bastrel-Chronotab"); }

QLabel *fixedLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFixedSize(90, 30);
    return label;
}

QToolButton *dialogButton(const QString &text, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setText(text);
    button->setFixedSize(80, 30);
    button->setObjectName(QStringLiteral("CommonToolButton"));
    return button;
}

QString encipheredPassword(const QString &password)
{
    char hex[kPasswordBufferSize] = {};
    encryptPassword(password.toLocal8Bit().constData(), hex, sizeof hex);
    return QString::fromLatin1(hex);
}

void pollEntry(intptr_t window) { Chronotab::pollRunStatus(reinterpret_cast<Chronotab *>(window)); }

std::function<bool()> &trayCheck()
{
    static std::function<bool()> check;
    return check;
}

bool trayAvailable()
{
    return trayCheck() ? trayCheck()() : QSystemTrayIcon::isSystemTrayAvailable();
}
} // namespace

void Chronotab::setTrayCheck(std::function<bool()> check) { trayCheck() = std::move(check); }

Chronotab::Chronotab(QWidget *parent)
    : QDialog(parent), m_pollThread(new CMyThread()), m_settingsPath(AppPaths::globalConfigPath()),
      m_hasTray(trayAvailable())
{
    if (m_hasTray) {
        setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
        setWindowTitle(QCoreApplication::applicationName());
    } else {
        // A desktop without a tray (GNOME as shipped): the window stands in
        // for the tray icon, with a frame whose close button is the Exit and
        // a title that tells what the icon's tooltip would.
        setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
        setWindowTitle(appTitle());
    }
    resize(480, 320);
    buildLayout();
    setUpTray();
    for (int window = 0; window < kPlayWindows; ++window)
        CGlobalLogic::Instance()->createPlayWindow(window, 0, 0);
}

Chronotab::~Chronotab()
{
    m_stop = true;
    m_pollThread->wait();
    delete m_pollThread;
}

void Chronotab::buildLayout()
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(80, 85, 80, 40);
    grid->setSpacing(10);
    m_autoStart = new QCheckBox(tr("Auto Run with Window Start"), this);
    m_autoStart->setFixedHeight(30);
    grid->addWidget(m_autoStart, 0, 0, 1, 2);
    m_userEdit = new QLineEdit(this);
    m_userEdit->setFixedSize(150, 30);
    grid->addWidget(fixedLabel(tr("User Name"), this), 1, 0);
    grid->addWidget(m_userEdit, 1, 1, 1, 2);
    m_passwordEdit = new QLineEdit(this);
    m_passwordEdit->setEchoMode(QLineEdit::Password);
    m_passwordEdit->setMaxLength(kPasswordLength);
    m_passwordEdit->setFixedSize(150, 30);
    grid->addWidget(fixedLabel(tr("Password"), this), 2, 0);
    grid->addWidget(m_passwordEdit, 2, 1, 1, 2);
    auto *filler = new QWidget(this);
    filler->setAttribute(Qt::WA_NoSystemBackground);
    filler->setStyleSheet(QStringLiteral("background: transparent;"));
    filler->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    grid->addWidget(filler, 3, 0, 1, 3);
    auto *row = new QHBoxLayout();
    auto *spacer = new QWidget(this);
    spacer->setStyleSheet(QStringLiteral("background: transparent;"));
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    spacer->setFixedHeight(30);
    QToolButton *ok = dialogButton(tr("OK"), this);
    QToolButton *cancel = dialogButton(tr("Cancel"), this);
    row->addWidget(spacer);
    row->addWidget(ok);
    row->addWidget(cancel);
    grid->addLayout(row, 4, 0, 1, 3);
    connect(ok, &QToolButton::clicked, this, &Chronotab::onBtnOk);
    connect(cancel, &QToolButton::clicked, this, &Chronotab::onBtnCancel);

    const QPixmap logo(AppPaths::appDir() + QStringLiteral("/skin/default/logos/logo_top_login.png"));
    if (!logo.isNull()) {
        auto *frame = new QLabel(this);
        frame->setPixmap(logo);
        frame->setGeometry(0, 0, logo.width(), logo.height());
        frame->setMask(logo.mask());
        // The title keeps clear of the logo's drawn part, not of its
        // transparent margin.
        const QRect drawn = QRegion(logo.mask()).boundingRect();
        m_titleLeft = drawn.isEmpty() ? logo.width() : drawn.right() + 1;
    }
}

void Chronotab::setUpTray()
{
    const QIcon icon(QStringLiteral(":/Chronotab/Chronotab.png"));
    setWindowIcon(icon);
    m_tray = new QSystemTrayIcon(icon, this);
    m_tray->setToolTip(appTitle());
    m_tray->show();
    m_trayMenu = new CTrayMenu(this);
    m_tray->setContextMenu(m_trayMenu);
    connect(m_trayMenu, &CTrayMenu::appShow, this, &Chronotab::onShowSetWidget);
    connect(m_trayMenu, &CTrayMenu::appQuit, this, &Chronotab::onExitChronotab);
    connect(this, &Chronotab::closeAllWindows, this, &Chronotab::onCloseAllWindows);
    m_pollThread->setCallback(&pollEntry, reinterpret_cast<intptr_t>(this));
    m_stop = false;
    m_pollThread->start(QThread::InheritPriority);
}

// A saved or handed-over password text that does not decipher gives the
// empty password.
QString Chronotab::decipheredPassword(const QString &hex)
{
    if (hex.isEmpty())
        return QString();
    char clear[kPasswordBufferSize] = {};
    if (!decryptPassword(hex.toLocal8Bit().constData(), clear, sizeof clear))
        return QString();
    return QString::fromLocal8Bit(clear);
}

int Chronotab::setLoginFields(const QString &user, const QString &password)
{
    m_userEdit->setText(user);
    m_passwordEdit->setText(password);
    return 1;
}

int Chronotab::login()
{
    QString result = tr("Login Failed");
    int status = RunStatus::LoginFailed;
    const int code = CGlobalLogic::Instance()->userLogin(m_userEdit->text(), m_passwordEdit->text(), 0, QString());
    if (code == 1) {
        result = tr("Login Success");
        if (CGlobalLogic::Instance()->getUserPower(kRecordRight) == 1) {
            m_loginState = 1;
            status = RunStatus::Running;
        } else {
            result += QStringLiteral("(%1)").arg(tr("No Power"));
            m_loginState = kLoginStateNoRight;
            status = RunStatus::NoRecordRight;
        }
    }
    // Whoever reads the status (Bastrel, a restarted instance) finds the
    // login it answers already saved.
    saveLogin(m_userEdit->text(), m_passwordEdit->text());
    RunStatus::write(m_settingsPath, status);
    showLoginResult(result);
    return code;
}

void Chronotab::showLoginResult(const QString &result)
{
    const QString text = QStringLiteral("%1:%2").arg(appTitle(), result);
    m_tray->setToolTip(text);
    if (!m_hasTray)
        setWindowTitle(text);
}

void Chronotab::dismiss()
{
    if (m_hasTray)
        hide();
}

QString Chronotab::trayToolTip() const { return m_tray->toolTip(); }

void Chronotab::saveLogin(const QString &user, const QString &password)
{
    CIniFile ini(m_settingsPath);
    ini.setValue(QStringLiteral("Chronotab/UserName"), user);
    ini.setValue(QStringLiteral("Chronotab/Password"), encipheredPassword(password));
    ini.sync();
}

void Chronotab::loadSavedLogin()
{
    m_autoStart->setChecked(CAutoStart(QCoreApplication::applicationFilePath()).isEnabled());
    CIniFile ini(m_settingsPath);
    setLoginFields(ini.value(QStringLiteral("Chronotab/UserName"), QStringLiteral("admin")),
                   decipheredPassword(ini.value(QStringLiteral("Chronotab/Password"))));
}

int Chronotab::pollRunStatus(Chronotab *window)
{
    if (!window)
        return 0;
    while (!window->m_stop) {
        if (RunStatus::read(window->m_settingsPath) == RunStatus::QuitRequest) {
            window->m_stop = true;
            emit window->closeAllWindows();
        }
        CMyThread::msleep(20);
    }
    return 0;
}

bool Chronotab::sameAsLoggedInUser()
{
    Tavrin_UserInfo user{};
    CGlobalLogic::Instance()->getLoginedUser(&user);
    return m_userEdit->text() == fieldText(user.Name) && m_passwordEdit->text() == fieldText(user.Password);
}

void Chronotab::onBtnOk()
{
    CAutoStart(QCoreApplication::applicationFilePath()).apply(m_autoStart->isChecked());
    if (m_loginState != 1) {
        login();
        dismiss();
        return;
    }
    if (sameAsLoggedInUser()) {
        dismiss();
        return;
    }
    const int answer = CMessageBox::question(
        QApplication::activeWindow(), tr("Prompt"),
        tr("Switch account need to restart the software, do you want to restart?"), tr("Yes"), tr("No"));
    if (answer != 0) {
        dismiss();
        return;
    }
    saveLogin(m_userEdit->text(), m_passwordEdit->text());
    stopPollAndExit(kRestartCode);
}

// Without a tray the window stays; Cancel then drops what was typed.
void Chronotab::onBtnCancel()
{
    if (m_hasTray)
        hide();
    else
        loadSavedLogin();
}

// Escape cancels, as the Cancel button does.
void Chronotab::reject() { onBtnCancel(); }

// Without a tray, closing the window is the Exit the tray menu would offer.
void Chronotab::closeEvent(QCloseEvent *event)
{
    if (m_hasTray) {
        QDialog::closeEvent(event);
        return;
    }
    event->accept();
    onExitChronotab();
}

void Chronotab::onShowSetWidget() { show(); }
void Chronotab::onExitChronotab() { stopPollAndExit(0); }
void Chronotab::onCloseAllWindows() { stopPollAndExit(0); }

void Chronotab::stopPollAndExit(int code)
{
    m_stop = true;
    m_pollThread->wait(200);
    QCoreApplication::exit(code);
}

void Chronotab::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    QLinearGradient gradient(0, 0, 0, 65);
    gradient.setColorAt(0, getSkinColor(SkinColor_LoginTitleBackBegin));
    gradient.setColorAt(1, getSkinColor(SkinColor_LoginTitleBackEnd));
    painter.fillRect(QRect(0, 0, width(), kTitleBandHeight), gradient);
    painter.fillRect(QRect(0, kTitleBandHeight, width(), 3), getSkinColor(SkinColor_LoginTitlePartBack));
    QFont font = painter.font();
    font.setBold(true);
    font.setPointSize(11);
    const QRect area = titleArea(QFontMetrics(font).horizontalAdvance(windowTitle()));
    // A title that has only the room beside the logo gets a smaller font to fit.
    while (font.pointSize() > 8 && QFontMetrics(font).horizontalAdvance(windowTitle()) > area.width() - 8)
        font.setPointSize(font.pointSize() - 1);
    painter.setFont(font);
    painter.setPen(getTitleTextColor()); // readable on the skin's title band
    painter.drawText(area, Qt::AlignCenter, windowTitle());
    QDialog::paintEvent(event);
}

// The title is centred on the whole band; a title so long that it would run
// over the logo (the login result without a tray) is centred in the room
// beside it.
QRect Chronotab::titleArea(int textWidth) const
{
    const QRect band(0, 0, width(), kTitleBandHeight);
    if ((band.width() - textWidth) / 2 >= m_titleLeft)
        return band;
    return QRect(m_titleLeft, 0, width() - m_titleLeft, kTitleBandHeight);
}

void Chronotab::resizeEvent(QResizeEvent *event)
{
    // A framed window keeps its square client area.
    if (!m_hasTray) {
        QDialog::resizeEvent(event);
        return;
    }
    const int radius = CMainIni::getMainWidgetArcR();
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), radius, radius);
    setMask(QRegion(path.toFillPolygon().toPolygon()));
    QDialog::resizeEvent(event);
}

// Only the show that "Set" asks for reloads: the window system's own show
// (mapping, restore) must not undo what the operator typed.
void Chronotab::showEvent(QShowEvent *event)
{
    if (!event->spontaneous())
        loadSavedLogin();
    QDialog::showEvent(event);
}

// Any empty spot drags the frameless window.
void Chronotab::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && !childAt(event->position().toPoint()) && windowHandle()) {
        windowHandle()->startSystemMove();
        return;
    }
    QDialog::mousePressEvent(event);
}
