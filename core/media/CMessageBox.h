#pragma once

#include <QDialog>
#include <QString>
#include <functional>

class QFrame;
class QDialogButtonBox;

namespace tavrin {

// The core library's own message box: a modal dialog that darkens its
// parent window, with a rounded panel in front holding icon, text and
// buttons. Only the GUI thread shows it: from any other thread, or in a
// process without widgets, the prompt goes to the error log instead, so a
// library thread never blocks on a dialog.
class CMessageBox : public QDialog
{
    Q_OBJECT

public:
    enum IconKind { NoIcon = 0, Information = 1, Warning = 2, Critical = 3, Question = 4 };

    CMessageBox(int icon, const QString &title, const QString &text, QWidget *parent = nullptr);
    ~CMessageBox() override;

    // Runs the box and answers the index (0-2) of the clicked button; -1
    // when it was not shown. An empty first text gives an "OK" button.
    static int showMessageBox(QWidget *parent, int icon, const QString &title, const QString &text,
                              const QString &button0, const QString &button1 = QString(),
                              const QString &button2 = QString());
    static int information(QWidget *parent, const QString &title, const QString &text,
                           const QString &button0 = QString(), const QString &button1 = QString(),
                           const QString &button2 = QString(), int defaultButton = 0, int escapeButton = -1);
    static int warning(QWidget *parent, const QString &title, const QString &text,
                       const QString &button0 = QString(), const QString &button1 = QString(),
                       const QString &button2 = QString(), int defaultButton = 0, int escapeButton = -1);
    static int critical(QWidget *parent, const QString &title, const QString &text,
                        const QString &button0 = QString(), const QString &button1 = QString(),
                        const QString &button2 = QString(), int defaultButton = 0, int escapeButton = -1);
    static int question(QWidget *parent, const QString &title, const QString &text,
                        const QString &button0 = QString(), const QString &button1 = QString(),
                        const QString &button2 = QString(), int defaultButton = 0, int escapeButton = -1);

    // Where prompts go in place of a dialog while set (tests; hosts that show
    // prompts their own way): icon, title, text.
    using Sink = std::function<void(int icon, const QString &title, const QString &text)>;
    static void setSink(Sink sink);

    // Escape and the close button answer what the second ("No") button would.
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void addButton(const QString &text, int index);
    void centrePanel();

    QFrame *m_panel = nullptr;           // a top-level window of its own
    QDialogButtonBox *m_buttons = nullptr;
};

} // namespace tavrin
