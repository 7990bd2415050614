// tavlo-icon-png SVG PNG SIZE: draws an edition icon as a square PNG for
// the icon theme's fixed sizes (menus that take no SVG use them).

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char** argv) {
    // Drawing into an image needs no display and no window system.
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    bool sizeRead = false;
    const int size = arguments.value(3).toInt(&sizeRead);
    if (arguments.size() != 4 || !sizeRead || size <= 0) {
        std::fprintf(stderr, "usage: tavlo-icon-png SVG PNG SIZE\n");
        return 2;
    }
    QSvgRenderer renderer(arguments.at(1));
    if (!renderer.isValid()) {
        std::fprintf(stderr, "tavlo-icon-png: %s is no readable SVG picture\n", qPrintable(arguments.at(1)));
        return 1;
    }
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    if (!image.save(arguments.at(2), "PNG")) {
        std::fprintf(stderr, "tavlo-icon-png: cannot write %s\n", qPrintable(arguments.at(2)));
        return 1;
    }
    return 0;
}
