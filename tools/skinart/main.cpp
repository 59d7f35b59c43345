// Draws the pictures of the shipped default skin: symbolic icons of the
// Adwaita icon theme (LGPL-3 / CC-BY-SA-3.0, Debian package
// adwaita-icon-theme) recoloured for the dark theme, plus tiles, logo and
// busy animations drawn here. Run it by hand after changing a picture:
//   skinart <repository root>
// The busy animations are assembled with the ffmpeg program.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QProcess>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTextStream>

#include <cmath>
#include <cstdio>

namespace {

const QString kIconRoot = "/usr/share/icons/Adwaita/scalable/";
const QColor kIconColour(0xcf, 0xd6, 0xdf);
const QColor kAccent(0x3d, 0x9b, 0xe9);

QString g_skin;
int g_failures = 0;

QImage renderSymbolic(const QString &name, int size, const QColor &colour)
{
    QSvgRenderer svg(kIconRoot + name + "-symbolic.svg");
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (!svg.isValid()) {
        std::fprintf(stderr, "missing icon %s\n", qPrintable(name));
        ++g_failures;
        return image;
    }
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    svg.render(&p, QRectF(0, 0, size, size));
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(image.rect(), colour);
    return image;
}

void save(const QImage &image, const QString &relative)
{
    const QString path = g_skin + "/" + relative;
    QDir().mkpath(QFileInfo(path).path());
    if (!image.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        ++g_failures;
    }
}

void icon(const QString &file, const QString &name, int size, const QColor &colour = kIconColour)
{
    save(renderSymbolic(name, size, colour), file);
}

enum TileState { Normal, Pressed, Disabled };

QImage homeTile(const QString &iconName, TileState state)
{
    const QSize size(140, 100);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient back(0, 0, 0, size.height());
    QColor border;
    QColor glyph;
    switch (state) {
    case Normal:
        back.setColorAt(0, QColor(0x2c, 0x33, 0x3d));
        back.setColorAt(1, QColor(0x21, 0x26, 0x2e));
        border = QColor(0x3b, 0x44, 0x50);
        glyph = kIconColour;
        break;
    case Pressed:
        back.setColorAt(0, QColor(0x2b, 0x6c, 0xa8));
        back.setColorAt(1, QColor(0x1f, 0x52, 0x84));
        border = QColor(0x5a, 0xae, 0xf2);
        glyph = Qt::white;
        break;
    case Disabled:
        back.setColorAt(0, QColor(0x22, 0x26, 0x2c));
        back.setColorAt(1, QColor(0x1c, 0x1f, 0x24));
        border = QColor(0x2c, 0x31, 0x38);
        glyph = QColor(0x58, 0x5f, 0x69);
        break;
    }
    QPainterPath tile;
    tile.addRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), 8, 8);
    p.fillPath(tile, back);
    p.setPen(QPen(border, 1));
    p.drawPath(tile);
    // The lowest 30 pixels carry the button's caption.
    const int glyphSize = 44;
    p.drawImage(QPoint((size.width() - glyphSize) / 2, 16), renderSymbolic(iconName, glyphSize, glyph));
    return image;
}

void homeButton(const QString &picture, const QString &iconName)
{
    save(homeTile(iconName, Normal), "buttons/" + picture + "_normal.png");
    save(homeTile(iconName, Pressed), "buttons/" + picture + "_press.png");
    save(homeTile(iconName, Disabled), "buttons/" + picture + "_dis.png");
}

void drawLogo()
{
    QImage image(200, 60, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // A lens: two rings and a highlight.
    p.setPen(QPen(kAccent, 4));
    p.drawEllipse(QPointF(30, 30), 18, 18);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xcf, 0xd6, 0xdf));
    p.drawEllipse(QPointF(30, 30), 8, 8);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(27, 27), 2.5, 2.5);
    QFont font("DejaVu Sans");
    font.setPixelSize(24);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(0xe6, 0xea, 0xef));
    p.drawText(QRect(58, 0, 142, 60), Qt::AlignVCenter | Qt::AlignLeft, "Bastrel");
    save(image, "logos/logo_top_main.png");
}

void drawLens(QPainter &p, QPointF centre, double radius)
{
    p.setPen(QPen(kAccent, radius * 0.22));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, radius, radius);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xcf, 0xd6, 0xdf));
    p.drawEllipse(centre, radius * 0.45, radius * 0.45);
    p.setBrush(Qt::white);
    p.drawEllipse(centre - QPointF(radius * 0.17, radius * 0.17), radius * 0.14, radius * 0.14);
}

// The application icon: the lens on a dark rounded square.
void drawAppIcon()
{
    QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1f, 0x25, 0x2d));
    p.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
    drawLens(p, QPointF(32, 32), 19);
    save(image, "icons/bastrel.png");
}

// Start and logout splash pictures.
void drawSplash(const QString &file, const QString &caption)
{
    QImage image(480, 270, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient back(0, 0, 0, 270);
    back.setColorAt(0, QColor(0x2a, 0x31, 0x3b));
    back.setColorAt(1, QColor(0x12, 0x16, 0x1b));
    p.fillRect(image.rect(), back);
    drawLens(p, QPointF(150, 115), 42);
    QFont font("DejaVu Sans");
    font.setPixelSize(40);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(0xe6, 0xea, 0xef));
    p.drawText(QRect(210, 70, 260, 90), Qt::AlignVCenter | Qt::AlignLeft, "Bastrel");
    font.setPixelSize(15);
    font.setBold(false);
    p.setFont(font);
    p.setPen(QColor(0x9a, 0xa5, 0xb3));
    p.drawText(QRect(212, 140, 260, 30), Qt::AlignVCenter | Qt::AlignLeft, caption);
    save(image, file);
}

// The login dialog's header logo (it sits on the title band).
void drawLoginLogo()
{
    QImage image(170, 55, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawLens(p, QPointF(30, 27), 15);
    QFont font("DejaVu Sans");
    font.setPixelSize(22);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(0xe6, 0xea, 0xef));
    p.drawText(QRect(54, 0, 116, 55), Qt::AlignVCenter | Qt::AlignLeft, "Bastrel");
    save(image, "logos/logo_top_login.png");
}

QImage spinnerFrame(int size, int frame, int frames)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent); // the overlay behind it shows through
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const int dots = 12;
    const double radius = size * 0.36;
    const double dot = std::max(2.0, size * 0.06);
    for (int i = 0; i < dots; ++i) {
        const double angle = 2 * M_PI * i / dots - M_PI / 2;
        // The bright dot walks round; the ones behind it fade out.
        const int age = ((frame * dots / frames) - i + dots) % dots;
        // GIF has no partial transparency: fade towards a dark grey instead.
        const double fade = age / double(dots) * 0.85;
        const QColor dim(0x2a, 0x30, 0x38);
        const QColor colour(int(kAccent.red() + (dim.red() - kAccent.red()) * fade),
                            int(kAccent.green() + (dim.green() - kAccent.green()) * fade),
                            int(kAccent.blue() + (dim.blue() - kAccent.blue()) * fade));
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawEllipse(QPointF(size / 2.0 + radius * std::cos(angle), size / 2.0 + radius * std::sin(angle)), dot,
                      dot);
    }
    return image;
}

void spinner(int size, const QString &relative)
{
    QTemporaryDir frames;
    const int count = 24;
    for (int i = 0; i < count; ++i)
        spinnerFrame(size, i, count).save(frames.filePath(QString::asprintf("f%02d.png", i)));
    const QString target = g_skin + "/" + relative;
    QDir().mkpath(QFileInfo(target).path());
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", {"-y", "-loglevel", "error", "-framerate", "24", "-i", frames.filePath("f%02d.png"),
                            "-filter_complex", "split[a][b];[a]palettegen=reserve_transparent=1[p];[b][p]paletteuse=alpha_threshold=96",
                            "-loop", "0", target});
    if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitCode() != 0) {
        std::fprintf(stderr, "ffmpeg failed for %s: %s\n", qPrintable(target),
                     ffmpeg.readAllStandardError().constData());
        ++g_failures;
    }
}

// The desktop alarm tip's animation: a bell that swings.
QImage bellFrame(int frame, int frames)
{
    const int size = 45;
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(QColor(0xe8, 0xec, 0xf0)); // the tip's own light background
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(size / 2.0, 8);
    p.rotate(18 * std::sin(2 * M_PI * frame / frames));
    p.translate(-size / 2.0, -8);
    p.drawImage(QPoint(6, 6), renderSymbolic("status/alarm", 33, QColor(0xd0, 0x3a, 0x2a)));
    return image;
}

void alarmTip(const QString &relative)
{
    QTemporaryDir frames;
    const int count = 12;
    for (int i = 0; i < count; ++i)
        bellFrame(i, count).save(frames.filePath(QString::asprintf("f%02d.png", i)));
    const QString target = g_skin + "/" + relative;
    QDir().mkpath(QFileInfo(target).path());
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", {"-y", "-loglevel", "error", "-framerate", "12", "-i", frames.filePath("f%02d.png"),
                            "-filter_complex", "split[a][b];[a]palettegen[p];[b][p]paletteuse", "-loop", "0",
                            target});
    if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitCode() != 0) {
        std::fprintf(stderr, "ffmpeg failed for %s\n", qPrintable(target));
        ++g_failures;
    }
}

void indicator(const QString &file, bool box, int state)
{
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor frame(0x6b, 0x75, 0x82);
    p.setPen(QPen(state ? kAccent : frame, 1.2));
    p.setBrush(state ? kAccent : QColor(0x1b, 0x1f, 0x24));
    if (box)
        p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 2.5, 2.5);
    else
        p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (box && state == 2)
        p.drawPolyline(QPolygonF({QPointF(4.5, 8.2), QPointF(7, 10.8), QPointF(11.5, 5.2)}));
    else if (box && state == 1)
        p.drawLine(QPointF(4.5, 8), QPointF(11.5, 8));
    else if (!box && state) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(8, 8), 3, 3);
    }
    save(image, file);
}


// ---- live view: cell buttons, PTZ cursors, panel icons, fisheye palette --------

QImage canvas(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// A compiled-in picture of the live-view cells (":/resources/images/...").
void cellPicture(const QString &root, const QString &name, const QImage &image)
{
    const QString path = root + "/gui/liveview/images/" + name + ".png";
    QDir().mkpath(QFileInfo(path).path());
    if (!image.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        ++g_failures;
    }
}

// An arrow pointing at angle degrees (0 = up, clockwise), for the PTZ cursors.
QImage arrowCursor(double degrees, bool centre)
{
    QImage image = canvas(32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(16, 16);
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(Qt::white);
    if (centre) {
        p.drawEllipse(QPointF(0, 0), 6, 6);
        p.setBrush(kAccent);
        p.drawEllipse(QPointF(0, 0), 2.5, 2.5);
        return image;
    }
    p.rotate(degrees);
    p.drawPolygon(QPolygonF({QPointF(0, -14), QPointF(9, -2), QPointF(3, -2), QPointF(3, 10), QPointF(-3, 10),
                             QPointF(-3, -2), QPointF(-9, -2)}));
    return image;
}

// Fisheye view glyphs: a line drawing of each dewarping shape.
QImage fisheyeGlyph(const QString &name, const QColor &colour)
{
    QImage image = canvas(20);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour, 1.4));
    p.setBrush(Qt::NoBrush);
    const QRectF box(3, 4, 14, 12);
    if (name == "Tool") {
        p.drawEllipse(QPointF(10, 10), 7, 7);
        p.drawEllipse(QPointF(10, 10), 3, 3);
    } else if (name == "Ceiling") {
        p.drawLine(QPointF(3, 4), QPointF(17, 4));
        p.drawArc(QRectF(4, -2, 12, 14), 180 * 16, 180 * 16);
    } else if (name == "Wall") {
        p.drawLine(QPointF(4, 3), QPointF(4, 17));
        p.drawArc(QRectF(-2, 4, 14, 12), 270 * 16, 180 * 16);
    } else if (name == "Ball") {
        p.drawEllipse(QPointF(10, 10), 7, 7);
    } else if (name == "Ball_Hat") {
        p.drawArc(QRectF(3, 3, 14, 14), 0, 180 * 16);
        p.drawLine(QPointF(3, 10), QPointF(17, 10));
    } else if (name == "Ball_Bowl") {
        p.drawArc(QRectF(3, 3, 14, 14), 180 * 16, 180 * 16);
        p.drawLine(QPointF(3, 10), QPointF(17, 10));
    } else if (name == "Cylinder") {
        p.drawEllipse(QRectF(4, 3, 12, 4));
        p.drawLine(QPointF(4, 5), QPointF(4, 15));
        p.drawLine(QPointF(16, 5), QPointF(16, 15));
        p.drawArc(QRectF(4, 13, 12, 4), 180 * 16, 180 * 16);
    } else if (name == "Cylinders") {
        p.drawRect(QRectF(3, 4, 6, 12));
        p.drawRect(QRectF(11, 4, 6, 12));
    } else if (name == "Rectangle") {
        p.drawRect(box);
    } else if (name == "Rectangle_2R") {
        p.drawRect(QRectF(3, 3, 14, 6));
        p.drawRect(QRectF(3, 11, 14, 6));
    } else if (name == "Grid_4R") {
        p.drawRect(box);
        p.drawLine(QPointF(10, 4), QPointF(10, 16));
        p.drawLine(QPointF(3, 10), QPointF(17, 10));
    } else if (name == "Grid_1O_5R") {
        p.drawRect(box);
        p.drawEllipse(QPointF(7.5, 8.5), 3.5, 3.5);
        p.drawLine(QPointF(12, 4), QPointF(12, 16));
        p.drawLine(QPointF(3, 13), QPointF(17, 13));
    } else if (name == "Grid_1L_2R") {
        p.drawRect(box);
        p.drawLine(QPointF(10, 4), QPointF(10, 16));
        p.drawLine(QPointF(10, 10), QPointF(17, 10));
    } else if (name == "Grid_3R") {
        p.drawRect(box);
        p.drawLine(QPointF(3, 10), QPointF(17, 10));
        p.drawLine(QPointF(10, 10), QPointF(10, 16));
    }
    return image;
}

// The idle cell's picture: a dark field with a faint camera in the middle.
QImage idleBackground()
{
    QImage image(320, 240, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    QLinearGradient back(0, 0, 0, 240);
    back.setColorAt(0, QColor(0x23, 0x28, 0x30));
    back.setColorAt(1, QColor(0x16, 0x19, 0x1e));
    p.fillRect(image.rect(), back);
    p.drawImage(QPoint(128, 88), renderSymbolic("devices/camera-video", 64, QColor(0x3a, 0x42, 0x4e)));
    return image;
}


// The PTZ pad: a ring split into eight sectors, an arrow in each.
QImage ptzPad()
{
    QImage image(94, 91, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(46, 46);
    QRadialGradient ring(centre, 46);
    ring.setColorAt(0.4, QColor(0x2c, 0x33, 0x3d));
    ring.setColorAt(1, QColor(0x1e, 0x23, 0x2a));
    p.setPen(QPen(QColor(0x3b, 0x44, 0x50), 1));
    p.setBrush(ring);
    p.drawEllipse(centre, 45.5, 45.5);
    p.setBrush(QColor(0x17, 0x1b, 0x20));
    p.drawEllipse(centre, 20, 20);
    p.setPen(QPen(QColor(0x3b, 0x44, 0x50), 1));
    for (int i = 0; i < 8; ++i) {
        const double a = (22.5 + 45 * i) * M_PI / 180;
        p.drawLine(centre + QPointF(20 * std::sin(a), -20 * std::cos(a)),
                   centre + QPointF(45 * std::sin(a), -45 * std::cos(a)));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(kIconColour);
    for (int i = 0; i < 8; ++i) {
        p.save();
        p.translate(centre);
        p.rotate(45 * i);
        p.drawPolygon(QPolygonF({QPointF(0, -39), QPointF(6, -30), QPointF(-6, -30)}));
        p.restore();
    }
    p.setBrush(kAccent);
    p.drawEllipse(centre, 5, 5);
    return image;
}

// The switch of a channel-mode tile: an arrow towards the kind the channel
// would become, "A" analog or "D" digital.
QImage kindSwitch(const QString &kind)
{
    QImage image(40, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2b, 0x33, 0x3d));
    p.drawRoundedRect(QRectF(0.5, 0.5, 39, 15), 7, 7);
    p.setPen(QPen(kAccent, 2));
    p.drawLine(QPointF(6, 8), QPointF(20, 8));
    p.drawLine(QPointF(16, 4), QPointF(20, 8));
    p.drawLine(QPointF(16, 12), QPointF(20, 8));
    QFont font;
    font.setPixelSize(12);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(0xe6, 0xea, 0xef));
    p.drawText(QRect(22, 0, 16, 16), Qt::AlignCenter, kind);
    return image;
}

void drawLiveViewPictures(const QString &root)
{
    const QColor red(0xe0, 0x3c, 0x31);
    const QColor green(0x3f, 0xc5, 0x6b);
    auto symbolic = [](const char *name, const QColor &colour) { return renderSymbolic(name, 16, colour); };
    cellPicture(root, "unrecord", symbolic("actions/media-record", kIconColour));
    cellPicture(root, "record", symbolic("actions/media-record", red));
    cellPicture(root, "snapshot", symbolic("devices/camera-photo", kIconColour));
    cellPicture(root, "snapshot2", symbolic("devices/camera-photo", kAccent));
    cellPicture(root, "unaudio", symbolic("status/audio-volume-muted", kIconColour));
    cellPicture(root, "audio", symbolic("status/audio-volume-high", green));
    cellPicture(root, "ptz", symbolic("actions/view-fullscreen", kIconColour));
    cellPicture(root, "ptz2", symbolic("actions/view-fullscreen", kAccent));
    cellPicture(root, "color", symbolic("actions/color-select", kIconColour));
    cellPicture(root, "color2", symbolic("actions/color-select", kAccent));
    cellPicture(root, "close", symbolic("ui/window-close", kIconColour));
    cellPicture(root, "stop", symbolic("actions/media-playback-stop", kIconColour));
    const struct {
        const char *name;
        double degrees;
    } cursors[] = {{"ptzup", 0},      {"ptzrightup", 45},  {"ptzright", 90}, {"ptzrightdown", 135},
                   {"ptzdown", 180},  {"ptzleftdown", 225}, {"ptzleft", 270}, {"ptzleftup", 315}};
    for (const auto &cursor : cursors)
        cellPicture(root, cursor.name, arrowCursor(cursor.degrees, false));
    cellPicture(root, "ptzcenter", arrowCursor(0, true));

    save(idleBackground(), "icons/wnd_backgroud.png");
    save(ptzPad(), "icons/ptz_pad.png");
    icon("icons/image_narrow.png", "actions/zoom-out", 16);
    icon("icons/image_enlarg.png", "actions/zoom-in", 16);
    icon("icons/iris_narrow.png", "status/display-brightness", 16, QColor(0x8a, 0x93, 0x9f));
    icon("icons/iris_enlarg.png", "status/display-brightness", 16);
    icon("icons/focus_narrow.png", "actions/list-remove", 16);
    icon("icons/focus_enlarg.png", "actions/list-add", 16);
    icon("icons/extend.png", "ui/pan-down", 16);
    icon("buttons/preset_jump.png", "actions/go-jump", 16);
    icon("buttons/plus.png", "actions/list-add", 16);
    icon("buttons/reduce.png", "actions/list-remove", 16);
    icon("buttons/ptz_start.png", "actions/media-playback-start", 16);
    icon("buttons/ptz_stop.png", "actions/media-playback-stop", 16);
    icon("buttons/config.png", "categories/preferences-system", 16);
    save(kindSwitch("A"), "icons/toA.png");
    save(kindSwitch("D"), "icons/toD.png");
    const char *const glyphs[] = {"Tool",      "Ceiling",      "Wall",    "Ball",       "Ball_Hat",
                                  "Ball_Bowl", "Cylinder",     "Cylinders", "Rectangle", "Rectangle_2R",
                                  "Grid_4R",   "Grid_1O_5R",   "Grid_1L_2R", "Grid_3R"};
    for (const char *glyph : glyphs) {
        save(fisheyeGlyph(glyph, kIconColour), QString("icons/VRSoft/VR_%1_Normal.png").arg(glyph));
        save(fisheyeGlyph(glyph, kAccent), QString("icons/VRSoft/VR_%1_Select.png").arg(glyph));
    }
}

// One layout of the live tool panel: the cells of that many windows, the
// 6- and 8-window layouts with their large first cell.
QImage splitGlyph(int windows)
{
    const QSize size(30, 26);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    const QRectF area(4.5, 3.5, 21, 19);
    const int side = windows == 6 ? 3 : windows == 8 ? 4 : int(std::lround(std::sqrt(double(windows))));
    const int large = windows == 6 ? 2 : windows == 8 ? 3 : 1;
    p.setPen(QPen(kIconColour, 1));
    p.setBrush(QColor(0x2c, 0x33, 0x3d));
    p.drawRect(area);
    const double w = area.width() / side;
    const double h = area.height() / side;
    for (int i = 1; i < side; ++i) {
        const double x = area.left() + i * w;
        const double y = area.top() + i * h;
        p.drawLine(QPointF(x, i < large ? area.top() + large * h : area.top()), QPointF(x, area.bottom()));
        p.drawLine(QPointF(i < large ? area.left() + large * w : area.left(), y), QPointF(area.right(), y));
    }
    return image;
}

void drawLiveToolPictures()
{
    for (int windows : {1, 4, 6, 8, 9, 16, 25, 36, 64})
        save(splitGlyph(windows), QString("buttons/split%1.png").arg(windows));
    icon("buttons/MaximazeWindow.png", "actions/view-fullscreen", 30);
    icon("buttons/SaveView.png", "actions/document-save", 30);
    icon("buttons/StartTour.png", "status/media-playlist-repeat", 30);
    icon("buttons/StopTour.png", "actions/media-playback-stop", 30, QColor(0xe0, 0x3c, 0x31));
    icon("icons/sound.png", "status/audio-volume-high", 20);
}

} // namespace

// ---- Playback page -------------------------------------------------------------------------------

// A 48-pixel control button: dark tile, glyph in the icon colour (grey when disabled).
QImage playbackTile(const QString &iconName, bool enabled)
{
    QImage image(48, 48, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath tile;
    tile.addRoundedRect(QRectF(2.5, 2.5, 43, 43), 8, 8);
    p.fillPath(tile, enabled ? QColor(0x2c, 0x33, 0x3d) : QColor(0x22, 0x26, 0x2c));
    p.setPen(QPen(enabled ? QColor(0x3b, 0x44, 0x50) : QColor(0x2c, 0x31, 0x38), 1));
    p.drawPath(tile);
    const QColor glyph = enabled ? kIconColour : QColor(0x58, 0x5f, 0x69);
    p.drawImage(QPoint(12, 12), renderSymbolic(iconName, 24, glyph));
    return image;
}

void playbackButton(const QString &name, const QString &iconName)
{
    save(playbackTile(iconName, true), "buttons/" + name + "Normal.png");
    save(playbackTile(iconName, false), "buttons/" + name + "Disabled.png");
}

// A thin strip with an arrow in its middle: the panel toggles of the playback page.
void panelArrow(const QString &file, const QString &iconName, const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    const int side = std::min(size.width(), size.height());
    p.drawImage(QPoint((size.width() - side) / 2, (size.height() - side) / 2),
                renderSymbolic(iconName, side, kIconColour));
    save(image, "icons/" + file);
}

// The download-by-time button: a ring filling up in 16 steps.
void timeDownloadStep(int step)
{
    QImage image(18, 18, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF ring(2, 2, 14, 14);
    p.setPen(QPen(kIconColour, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(ring);
    p.setPen(Qt::NoPen);
    p.setBrush(kAccent);
    p.drawPie(ring.adjusted(1, 1, -1, -1), 90 * 16, -step * 360 * 16 / 16);
    save(image, QString("icons/TimeDownload%1.png").arg(step));
}

void drawPlaybackPictures()
{
    save(playbackTile("actions/document-open", true), "buttons/OpenFile.png");
    playbackButton("Slow", "actions/media-seek-backward");
    playbackButton("PreFrame", "actions/media-skip-backward");
    playbackButton("NextFrame", "actions/media-skip-forward");
    playbackButton("Fast", "actions/media-seek-forward");
    playbackButton("Stop", "actions/media-playback-stop");
    save(playbackTile("actions/media-playback-start", true), "buttons/PlayNormal.png");
    save(playbackTile("actions/media-playback-pause", true), "buttons/PauseNormal.png");
    panelArrow("PanelLeftArrow.png", "ui/pan-end", QSize(9, 192));
    panelArrow("PanelRightArrow.png", "ui/pan-start", QSize(9, 192));
    panelArrow("PanelDownArrow.png", "ui/pan-down", QSize(192, 9));
    panelArrow("PanelUpArrow.png", "ui/pan-up", QSize(192, 9));
    icon("icons/download.png", "places/folder-download", 18);
    icon("icons/TimeDownload.png", "actions/document-open-recent", 18);
    icon("icons/flag.png", "actions/go-jump", 18, kAccent);
    icon("icons/delete.png", "actions/edit-delete", 18, QColor(0xe0, 0x6c, 0x5c));
    for (int step = 1; step <= 16; ++step)
        timeDownloadStep(step);
}


// ---- recording schedule: start/stop, channel tiles, legend, period buttons --

// A schedule channel's tile: the 175-pixel tile less its 20-pixel caption row.
QImage scheduleChannelTile()
{
    const QSize size(175, 120);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient back(0, 0, 0, size.height());
    back.setColorAt(0, QColor(0x2c, 0x33, 0x3d));
    back.setColorAt(1, QColor(0x21, 0x26, 0x2e));
    QPainterPath tile;
    tile.addRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), 8, 8);
    p.fillPath(tile, back);
    p.setPen(QPen(QColor(0x3b, 0x44, 0x50), 1));
    p.drawPath(tile);
    const int glyphSize = 56;
    p.drawImage(QPoint((size.width() - glyphSize) / 2, (size.height() - glyphSize) / 2),
                renderSymbolic("devices/camera-video", glyphSize, kIconColour));
    return image;
}

// The legend squares of the week plan, in the skin's record colours.
void legendSquare(const QString &file, const QColor &colour)
{
    QImage image = canvas(15);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour.lighter(130), 1));
    p.setBrush(colour);
    p.drawRoundedRect(QRectF(0.5, 0.5, 14, 14), 2, 2);
    save(image, file);
}

void drawSchedulePictures()
{
    icon("icons/Status_On.png", "actions/media-playback-start", 20, QColor(0x5c, 0xc2, 0x6e));
    icon("icons/Status_Off.png", "actions/media-playback-stop", 20, QColor(0x8a, 0x93, 0x9f));
    save(scheduleChannelTile(), "icons/recordchannel.png");
    indicator("icons/check.png", true, 2);
    indicator("icons/uncheck.png", true, 0);
    legendSquare("icons/normal.png", QColor(0x3f, 0xb3, 0x7f));
    legendSquare("icons/motion.png", QColor(0xe8, 0x83, 0x3a));
    legendSquare("icons/alarm.png", QColor(0xe0, 0x52, 0x52));
    icon("icons/periodset_normal.png", "actions/document-edit", 20);
    icon("icons/periodset_over.png", "actions/document-edit", 20, kAccent);
}

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: skinart <repository root>\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    g_skin = root + "/resources/app/skin/default";

    // Window buttons of the title bars and the main tab bar.
    icon("buttons/sys_min.png", "ui/window-minimize", 20);
    icon("buttons/sys_max.png", "ui/window-maximize", 20);
    icon("buttons/sys_normal.png", "ui/window-restore", 20);
    icon("buttons/sys_cls.png", "ui/window-close", 20);
    icon("buttons/sys_help.png", "apps/help-contents", 20);
    icon("buttons/skin.png", "actions/color-select", 20);
    icon("buttons/update.png", "status/software-update-available", 20, kAccent);
    icon("buttons/arrowdown.png", "ui/pan-down", 20);

    // Functions: tab icon and home-page tiles.
    struct Function {
        const char *tabIcon;
        const char *picture;
        const char *iconName;
    };
    const Function functions[] = {
        {"Home", nullptr, "actions/go-home"},
        {"Monitor", "Monitor", "devices/camera-video"},
        {"DeviceManager", "DeviceManager", "places/network-server"},
        {"PlayBack", "PlayBack", "actions/media-playback-start"},
        {"RecordSettings", "RecordSettings", "actions/media-record"},
        {"Log", "Log", "actions/view-list"},
        {"AlarmInfo", "AlarmInfo", "status/dialog-warning"},
        {"DeviceConfig", "DeviceConfig", "categories/preferences-system"},
        {"AlarmConfig", "AlarmConfig", "status/alarm"},
        {"TourConfig", "TourConfig", "status/media-playlist-repeat"},
        {"UserManager", "UserManager", "legacy/system-users"},
        {"SystemConfig", "SystemConfig", "emblems/emblem-system"},
        {"Map", "Map", "actions/mark-location"},
        {"decoder", "Decoder", "devices/video-display"},
        {"Backup", "Backup", "devices/media-floppy"},
        {"BatchUpgrade", "BatchUpgrade", "mimetypes/application-x-firmware"},
        {"Chronotab", "Chronotab", "mimetypes/x-office-calendar"},
    };
    for (const Function &f : functions) {
        icon(QString("buttons/%1.png").arg(f.tabIcon), f.iconName, 48);
        if (f.picture)
            homeButton(f.picture, f.iconName);
    }

    // Device configuration panel: button icon and tiles ("UART Config" uses
    // the network pictures, "Record Config" and "System Config" the home page's).
    struct PanelFunction {
        const char *icon;
        const char *picture;
        const char *iconName;
    };
    const PanelFunction panelFunctions[] = {
        {"Network", "Network", "devices/network-wired"},
        {"EncodeConfig", "EncodeConfig", "mimetypes/video-x-generic"},
        {"CameraParam", "CameraParam", "devices/camera-photo"},
        {"OutputMode", "OutputMode", "actions/insert-text"},
        {"PTZConfig", "PTZConfig", "devices/input-dialpad"},
        {"VersionInfo", "VersionInfo", "status/dialog-information"},
        {"VideoDetect", "VideoDetect", "devices/camera-video"},
        {"ExceptionHandling", "ExceptionHandling", "status/dialog-warning"},
        {"AlarmInfoVideoAnalyse", "AlarmInfoVideoAnalyse", "actions/edit-find"},
        {"FaceMotionDetect", "FaceMotionDetect", "emotes/face-smile-big"},
        {"LicensePlateDetect", "LicensePlateDetect", "actions/format-text-plaintext"},
        {"AlarmIn", "AlarmIn", "status/alarm"},
        {"AlarmOut", "AlarmOut", "emblems/emblem-important"},
        {"LicensePlateRecognition", "IntelligentAlarm", "actions/edit-find-replace"},
        {"DiskManager", "DiskManager", "devices/drive-harddisk"},
        {"Pictures", "Pictures", "mimetypes/image-x-generic"},
        {"DigitalChannel", "DigitalChannel", "places/network-server"},
        {"ChannelMode", "ChannelMode", "actions/view-grid"},
        {"ChannelStatus", "ChannelStatus", "actions/view-list"},
        {"DeviceUserManager", "DeviceUserManager", "legacy/system-users"},
        {"Default", "Default", "actions/edit-undo"},
        {"MoreFunction", "MoreFunction", "actions/view-more"},
    };
    for (const PanelFunction &f : panelFunctions) {
        icon(QString("buttons/%1.png").arg(f.icon), f.iconName, 48);
        homeButton(f.picture, f.iconName);
    }

    drawLogo();
    drawAppIcon();
    drawSplash("logos/logo.png", "Video surveillance client");
    drawSplash("logos/logoout.png", "Video surveillance client");
    drawLoginLogo();
    alarmTip("image/alarmtip.gif");
    spinner(124, "image/loading_124_124.gif");
    spinner(64, "image/loading_64_64.gif");

    // Pictures the style sheet uses.
    icon("icons/arrow_down.png", "ui/pan-down", 12);
    icon("icons/arrow_up.png", "ui/pan-up", 12);
    icon("icons/arrow_left.png", "ui/pan-start", 12);
    icon("icons/arrow_right.png", "ui/pan-end", 12);
    icon("icons/branch_open.png", "ui/pan-down", 12);
    icon("icons/branch_closed.png", "ui/pan-end", 12);
    indicator("icons/check_off.png", true, 0);
    indicator("icons/check_partial.png", true, 1);
    indicator("icons/check_on.png", true, 2);
    indicator("icons/radio_off.png", false, 0);
    indicator("icons/radio_on.png", false, 2);

    // Device-tree items: grey while not connected, green while connected,
    // blue while their video plays.
    const QColor offline(0x7a, 0x82, 0x8e);
    const QColor online(0x5c, 0xc2, 0x6e);
    icon("icons/Group.png", "places/folder", 16);
    icon("icons/DVR_Disconnected.png", "places/network-server", 16, offline);
    icon("icons/DVR_Connected.png", "places/network-server", 16, online);
    icon("icons/IPC_Disconnected.png", "devices/camera-photo", 16, offline);
    icon("icons/IPC_Connected.png", "devices/camera-photo", 16, online);
    icon("icons/IPC_RealPlayed.png", "devices/camera-photo", 16, kAccent);
    icon("icons/Channel_Disconnected.png", "devices/camera-video", 16, offline);
    icon("icons/Channel_Connected.png", "devices/camera-video", 16, kAccent);
    icon("icons/Channel_NoSource.png", "status/camera-disabled", 16, QColor(0xe0, 0x8a, 0x3c));
    icon("icons/View.png", "actions/view-grid", 16);

    // Device manager rows: status and operation buttons.
    icon("icons/disk_online.png", "devices/drive-harddisk", 20);
    icon("icons/record_online.png", "actions/media-record", 20, QColor(0xe0, 0x4f, 0x4f));
    icon("icons/edit.png", "actions/document-edit", 20);
    icon("icons/DimenCodeImage.png", "actions/view-app-grid", 20);
    icon("icons/modifyip.png", "devices/network-wired", 20);
    icon("icons/refresh.png", "actions/view-refresh", 20);
    icon("icons/cloud.png", "status/weather-overcast", 22, kAccent);

    // The user page: account pictures, the logged-in mark and the Add tile.
    icon("buttons/user_admin.png", "status/avatar-default", 80, kAccent);
    icon("buttons/user_operator.png", "status/avatar-default", 80);
    icon("buttons/checked.png", "actions/object-select", 25, QColor(0x5c, 0xc2, 0x6e));
    icon("buttons/add_user.png", "actions/contact-new", 48);

    // The decoder page's scheme tool bar: save, save as, add a tour plan.
    icon("icon/PreProgramSave.png", "actions/document-save", 42);
    icon("icon/PreProgramResave.png", "actions/document-save-as", 42);
    icon("icon/AddTourPlan.png", "status/media-playlist-repeat", 42, kAccent);

    // The filter box's own clear picture, compiled into the program.
    const QString clear = root + "/gui/widgets/images/cleartext.png";
    QDir().mkpath(QFileInfo(clear).path());
    if (!renderSymbolic("actions/edit-clear", 16, kIconColour).save(clear))
        ++g_failures;

    drawLiveViewPictures(root);
    drawLiveToolPictures();
    drawPlaybackPictures();
    drawSchedulePictures();

    return g_failures == 0 ? 0 : 1;
}
