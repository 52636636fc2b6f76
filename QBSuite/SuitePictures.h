// The launcher's pictures, drawn here so that no picture file is needed: the
// banner across its top and one picture per pair naming the pair.
#pragma once

#include <QImage>

namespace qb::suite {

struct SuiteMode;

// The pair's two applications side by side, with their names and the
// pair's name above them.
QImage PairPicture(const SuiteMode& mode, int width, int height);
// The suite's emblem and name.
QImage BannerPicture(int width, int height);

}  // namespace qb::suite
