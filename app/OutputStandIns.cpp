// Raster stand-ins for the scaled and vector pictures, until the controls draw at any scale and
// as vector drawing: the picture is drawn at the device size and the paper is taken to be the
// most frequent colour near its edge.

#include <algorithm>
#include <cmath>
#include <map>

#include "app/PictureExport.h"
#include "pd2c/PD2cDig.h"
#include "pd3c/Pd3cdig.h"

namespace app {

namespace {

QSize DeviceSize(QSize logical, double scale) {
    return {static_cast<int>(std::lround(logical.width() * scale)),
            static_cast<int>(std::lround(logical.height() * scale))};
}

QImage WithPaper(QImage picture, bool transparent) {
    if (picture.isNull()) {
        return picture;
    }
    picture = picture.convertToFormat(QImage::Format_ARGB32);
    // The ring a few pixels inside the edge, inside any frame.
    const int inset = std::min({3, picture.width() / 2, picture.height() / 2});
    const QRect ring = picture.rect().adjusted(inset, inset, -inset, -inset);
    std::map<QRgb, int> counts;
    for (int x = ring.left(); x <= ring.right(); ++x) {
        ++counts[picture.pixel(x, ring.top())];
        ++counts[picture.pixel(x, ring.bottom())];
    }
    for (int y = ring.top(); y <= ring.bottom(); ++y) {
        ++counts[picture.pixel(ring.left(), y)];
        ++counts[picture.pixel(ring.right(), y)];
    }
    const QRgb paper = std::max_element(counts.begin(), counts.end(), [](auto a, auto b) {
                           return a.second < b.second;
                       })->first;
    const QRgb replacement = transparent ? qRgba(0, 0, 0, 0) : qRgb(255, 255, 255);
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            if (line[x] == paper) {
                line[x] = replacement;
            }
        }
    }
    return picture;
}

}  // namespace

QImage RenderPicture(const pd2c::TPD2cDig& dig, QSize logical, double scale, bool transparent) {
    return WithPaper(RenderPicture(dig, DeviceSize(logical, scale)), transparent);
}

QImage RenderPicture(pd3c::TPD3cDig& dig, QSize logical, double scale, bool transparent) {
    return WithPaper(RenderPicture(dig, DeviceSize(logical, scale)), transparent);
}

}  // namespace app
