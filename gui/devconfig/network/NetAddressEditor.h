#pragma once

class CMyIpAddrEdit;
class QWidget;

namespace NetAddressEditor {

// An IPv4 address editor of a network page, named for the skin and the
// tests. It has no size of its own to offer a layout: it is made at least
// 150 wide, and at least 20 and as high as one of its parts wants, so that
// the skin's frame of a part is not cut.
CMyIpAddrEdit *make(QWidget *parent, const char *name);

} // namespace NetAddressEditor
