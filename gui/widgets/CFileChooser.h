#pragma once

#include <QString>
#include <functional>

class QWidget;

// The file and folder choosers of the pages. By default they are the
// toolkit's dialogs; tests install a hook that answers instead, since a
// modal dialog cannot be driven offscreen. An empty answer is a cancelled
// dialog.
class CFileChooser
{
public:
    enum class Kind { Folder, OpenFile };

    struct Request
    {
        Kind kind;
        QString caption;
        QString folder; // where the dialog starts
        QString filter; // files only
    };
    using Hook = std::function<QString(QWidget *parent, const Request &request)>;

    static QString existingFolder(QWidget *parent, const QString &caption, const QString &folder);
    static QString openFile(QWidget *parent, const QString &caption, const QString &folder, const QString &filter);

    // An empty hook shows the dialogs again.
    static void setHook(Hook hook);

private:
    static QString choose(QWidget *parent, const Request &request);
};
