#pragma once

#include <QDialog>
#include <QDialogButtonBox>
#include <QList>
#include <QStringList>
#include <functional>

class QAbstractButton;
class QFrame;
class QLabel;
class QPushButton;

// Modal box for questions, warnings and information: a dimming backdrop with
// a rounded panel holding icon, text and up to three buttons. The statics
// return the index of the clicked button (0 = the first). Closing the box
// without a button (Escape, window close) answers what the last button
// answers: "No" for a question, "OK" for a single-button box; a caller that
// gives escapeNumber (0 or more) names the button it answers instead.
// Enter answers as the focused button, or as the first one (Yes, OK).
class CMessageBox : public QDialog
{
    Q_OBJECT
public:
    CMessageBox(int icon, const QString &title, const QString &text,
                QDialogButtonBox::StandardButtons buttons, QWidget *parent, bool centre);
    explicit CMessageBox(QWidget *parent);

    static int information(QWidget *parent, const QString &title, const QString &text,
                           const QString &button0 = QString(), const QString &button1 = QString(),
                           const QString &button2 = QString(), int defaultNumber = 0,
                           int escapeNumber = -1, bool centre = false);
    static int warning(QWidget *parent, const QString &title, const QString &text,
                       const QString &button0 = QString(), const QString &button1 = QString(),
                       const QString &button2 = QString(), int defaultNumber = 0,
                       int escapeNumber = -1, bool centre = false);
    static int question(QWidget *parent, const QString &title, const QString &text,
                        const QString &button0 = QString(), const QString &button1 = QString(),
                        const QString &button2 = QString(), int defaultNumber = 0,
                        int escapeNumber = -1, bool centre = false);

    // Answers the static boxes without showing them (tests); the hook gets
    // the title, the text and the button labels. An empty hook shows boxes again.
    using AnswerHook = std::function<int(const QString &title, const QString &text, const QStringList &buttons)>;
    static void setAnswerHook(AnswerHook hook);

    void setText(const QString &text);
    void setIcon(int icon);
    void setIconPixmap(const QPixmap &pixmap);
    void addButton(QAbstractButton *button, QDialogButtonBox::ButtonRole role);
    QPushButton *addButton(const QString &text, QDialogButtonBox::ButtonRole role);
    void removeButton(QAbstractButton *button);
    QAbstractButton *clickedButton() const { return m_clickedButton; }
    int execReturnCode(QAbstractButton *button) const;

    QFrame *panel() const { return m_panel; }
    QLabel *textLabel() const { return m_textLabel; }

public slots:
    void reject() override;

private slots:
    void _q_buttonClicked(QAbstractButton *button);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    static int showMessageBox(QWidget *parent, int icon, const QString &title, const QString &text,
                              const QString &button0, const QString &button1, const QString &button2,
                              int defaultNumber, int escapeNumber, bool centre);
    void buildPanel();
    bool answerEnter(int key);
    void fitPanel();
    void place(QWidget *parent, bool centre);
    void centrePanel();
    void showPanel();
    void takePictureBehind();

    QFrame *m_panel = nullptr;
    QLabel *m_textLabel = nullptr;
    QLabel *m_iconLabel = nullptr;
    QDialogButtonBox *m_buttonBox = nullptr;
    QList<QAbstractButton *> m_buttons;
    QAbstractButton *m_clickedButton = nullptr;
    QPixmap m_behind;
    int m_escapeIndex = -1; // the button Escape answers; -1: the last
    // Where the box opens: over its parent, centred on it (the backdrop only
    // as large as the panel), or where the caller put it.
    enum class Placement { ByCaller, OverParent, Centred };
    Placement m_placement = Placement::ByCaller;
    bool m_panelAwaitsBackdrop = false; // shown, the panel waits for the backdrop's first picture
};
