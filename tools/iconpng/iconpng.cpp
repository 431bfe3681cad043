// Makes a desktop icon from one of the program's XPM pictures: a square PNG of the size asked
// for. The pictures are drawn pixel by pixel, so they are enlarged by whole steps with hard
// edges; a size that is no whole multiple is reached by enlarging past it and averaging down.
//
//     twk_iconpng PICTURE.xpm SIZE OUT.png
#include <QImage>
#include <QString>

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: twk_iconpng PICTURE.xpm SIZE OUT.png\n");
        return 2;
    }
    QImage picture(QString::fromLocal8Bit(argv[1]), "XPM");
    const int size = std::atoi(argv[2]);
    if (picture.isNull() || picture.width() != picture.height()) {
        std::fprintf(stderr, "twk_iconpng: %s is not a square XPM picture\n", argv[1]);
        return 1;
    }
    if (size < 1 || size > 1024) {
        std::fprintf(stderr, "twk_iconpng: %s is not a size from 1 to 1024\n", argv[2]);
        return 2;
    }
    picture = picture.convertToFormat(QImage::Format_ARGB32);
    const int steps = (size + picture.width() - 1) / picture.width();
    QImage icon = picture.scaled(picture.width() * steps, picture.height() * steps,
                                 Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (icon.width() != size)
        icon = icon.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (!icon.save(QString::fromLocal8Bit(argv[3]), "PNG")) {
        std::fprintf(stderr, "twk_iconpng: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
