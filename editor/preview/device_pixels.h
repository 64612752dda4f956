// Qt's device-independent pixels and the desktop's device pixels: the one rounding rule
// for every conversion between them.
#ifndef OKNO_EDITOR_PREVIEW_DEVICE_PIXELS_H
#define OKNO_EDITOR_PREVIEW_DEVICE_PIXELS_H

#include <cstdint>
#include <vector>

// A position or length in device pixels from one in device-independent pixels at Ratio
// device pixels per device-independent pixel: the nearest whole pixel, a half rounded up
// (as Qt rounds its own conversions).
std::int64_t ToDevicePixels(double Independent, double Ratio);

// The device-independent length Qt reports for a device length at Ratio: the same rule
// the other way.
std::int64_t ToIndependentPixels(std::int64_t Device, double Ratio);

// A screen's side in device pixels from the side Qt reports at Ratio. Qt divides the device
// side by Ratio and rounds, so that at a fractional ratio two device lengths can give the
// same reported side. Of those, the one that makes the side end at one of Edges (where
// other screens begin on that axis) is taken, else the even one (screen modes have even
// sides), else the nearer to Side × Ratio. Start is where the side begins, in device pixels.
std::int64_t ScreenSideInDevicePixels(std::int64_t Side, double Ratio, std::int64_t Start,
                                      const std::vector<std::int64_t>& Edges = {});

#endif  // OKNO_EDITOR_PREVIEW_DEVICE_PIXELS_H
