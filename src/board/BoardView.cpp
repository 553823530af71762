/*
 * Converts points and areas between table coordinates, control coordinates (table times zoom plus
 * offset) and device pixels (control times the device pixel ratio). It also keeps the zoom and
 * offset within bounds. Fit, ZoomAbout and ScrollBy each end in Clamp, which bounds the zoom
 * between the fit zoom and MaxZoom and centres or pins the offset on each axis, rounded to whole
 * control pixels.
 */
#include "board/BoardView.h"

#include <algorithm>
#include <cmath>

namespace jigsaws {

namespace {

// Control pixels within this of a whole pixel count as that pixel, so that
// rounding in the mapping never widens a rectangle by a pixel.
constexpr double Slack = 1e-4;

// A value a hair off a whole number counts as that number: FloorOf(2.99995) is 3, and
// CeilOf(3.00005) is 3.
int FloorOf(double v) { return static_cast<int>(std::floor(v + Slack)); }
int CeilOf(double v) { return static_cast<int>(std::ceil(v - Slack)); }

// Along one axis: centred when the table is shown smaller than the control,
// otherwise covering the control.
float ClampAxis(float offset, double shown, int control) {
    // Example: a table shown 600 wide in an 800-wide control gets offset 100. A table shown 1200
    // wide keeps its offset within [-400, 0], so no gap opens at either side.
    if (shown <= control)
        return static_cast<float>((control - shown) / 2);
    return static_cast<float>(std::clamp(static_cast<double>(offset), control - shown, 0.0));
}

} // namespace

TFloatPoint TBoardView::TableToControl(TFloatPoint p) const {
    return {static_cast<float>(p.X * FZoom + FOffset.X), static_cast<float>(p.Y * FZoom + FOffset.Y)};
}

TFloatPoint TBoardView::ControlToTable(TFloatPoint p) const {
    return {static_cast<float>((p.X - FOffset.X) / FZoom),
            static_cast<float>((p.Y - FOffset.Y) / FZoom)};
}

// The area is rounded outwards to cover every control pixel it touches. At zoom 0.5 and offset 0,
// table [3, 7) becomes control [1, 4).
TRect TBoardView::TableAreaToControl(const TRect& r) const {
    return {FloorOf(r.Left * FZoom + FOffset.X), FloorOf(r.Top * FZoom + FOffset.Y),
            CeilOf(r.Right * FZoom + FOffset.X), CeilOf(r.Bottom * FZoom + FOffset.Y)};
}

TRect TBoardView::ControlAreaToTable(const TRect& r) const {
    return {FloorOf((r.Left - FOffset.X) / FZoom), FloorOf((r.Top - FOffset.Y) / FZoom),
            CeilOf((r.Right - FOffset.X) / FZoom), CeilOf((r.Bottom - FOffset.Y) / FZoom)};
}

TFloatPoint TBoardView::TableToDevice(TFloatPoint p) const {
    const TFloatPoint c = TableToControl(p);
    return {static_cast<float>(c.X * FDevicePixelRatio), static_cast<float>(c.Y * FDevicePixelRatio)};
}

TFloatPoint TBoardView::DeviceToTable(TFloatPoint p) const {
    return ControlToTable({static_cast<float>(p.X / FDevicePixelRatio),
                           static_cast<float>(p.Y / FDevicePixelRatio)});
}

// The zoom that shows the whole table, never above one, so a small table is shown at its own size.
// Example: a 2000x1000 table in an 800x600 control gives min(1, 0.4, 0.6) = 0.4. Empty sizes give
// one.
double TBoardView::FitZoom(int tableWidth, int tableHeight, int controlWidth, int controlHeight) {
    if (tableWidth <= 0 || tableHeight <= 0 || controlWidth <= 0 || controlHeight <= 0)
        return 1.0;
    return std::min({1.0, static_cast<double>(controlWidth) / tableWidth,
                     static_cast<double>(controlHeight) / tableHeight});
}

// A step that would cross one in either direction stops at one, so stepping through the zooms
// always lands on the table's own size. From exactly one, it steps away freely.
double TBoardView::SteppedZoom(double zoom, double steps) {
    const double stepped = zoom * std::pow(ZoomStep, steps);
    if ((zoom < 1.0 && stepped > 1.0) || (zoom > 1.0 && stepped < 1.0))
        return 1.0;
    return stepped;
}

void TBoardView::Fit(int tableWidth, int tableHeight, int controlWidth, int controlHeight) {
    FZoom = FitZoom(tableWidth, tableHeight, controlWidth, controlHeight);
    FOffset = {};
    Clamp(tableWidth, tableHeight, controlWidth, controlHeight);
}

void TBoardView::ZoomAbout(double factor, TFloatPoint controlPoint, int tableWidth,
                           int tableHeight, int controlWidth, int controlHeight) {
    // The table point under controlPoint is taken before zooming, and the new offset puts that
    // same point back under it. Clamp may still shift it at the table's edges.
    const TFloatPoint fixed = ControlToTable(controlPoint);
    const double fit = FitZoom(tableWidth, tableHeight, controlWidth, controlHeight);
    // The upper bound max(fit, MaxZoom) keeps std::clamp's bounds ordered even when the fit zoom
    // exceeds MaxZoom.
    FZoom = std::clamp(FZoom * factor, fit, std::max(fit, MaxZoom));
    // Within a hair of one, one it is: the pixels are then the table's own.
    if (std::abs(FZoom - 1.0) < 1e-6)
        FZoom = 1.0;
    FOffset = {static_cast<float>(controlPoint.X - fixed.X * FZoom),
               static_cast<float>(controlPoint.Y - fixed.Y * FZoom)};
    Clamp(tableWidth, tableHeight, controlWidth, controlHeight);
}

void TBoardView::ScrollBy(float dx, float dy, int tableWidth, int tableHeight, int controlWidth,
                          int controlHeight) {
    // Scrolling past an edge is undone by Clamp, so the view stays unchanged there. The board
    // compares views before and after to detect this.
    FOffset = {FOffset.X + dx, FOffset.Y + dy};
    Clamp(tableWidth, tableHeight, controlWidth, controlHeight);
}

void TBoardView::Clamp(int tableWidth, int tableHeight, int controlWidth, int controlHeight) {
    const double fit = FitZoom(tableWidth, tableHeight, controlWidth, controlHeight);
    FZoom = std::clamp(FZoom, fit, std::max(fit, MaxZoom));
    // Whole control pixels keep the table's pixel edges on the screen's.
    FOffset = {std::round(ClampAxis(FOffset.X, tableWidth * FZoom, controlWidth)),
               std::round(ClampAxis(FOffset.Y, tableHeight * FZoom, controlHeight))};
}

} // namespace jigsaws
