#include "NetAddressEditor.h"

#include "CMyIpAddrEdit.h"
#include "CMyIpPartLineEdit.h"

#include <algorithm>

namespace NetAddressEditor {

namespace {
constexpr int kMinimumHeight = 20;
constexpr int kMinimumWidth = 150; // four parts of three digits
} // namespace

CMyIpAddrEdit *make(QWidget *parent, const char *name)
{
    auto *editor = new CMyIpAddrEdit(parent);
    editor->setObjectName(QLatin1String(name));
    editor->setMinimumSize(kMinimumWidth, std::max(kMinimumHeight, editor->part(0)->sizeHint().height()));
    return editor;
}

} // namespace NetAddressEditor
